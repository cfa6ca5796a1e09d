// A catalogue program run in-process for tests: a headless console in a
// fresh directory holding AUDIO.SCR and AUDIO.CFG (discprep's defaults, the
// data files beside them), fake time, scripted keys.
#pragma once

#include <string>

#include "config/config_record.h"
#include "console/headless_rig.h"

namespace shell {

// A recognisable title picture: every cell 'T' in white on blue.
std::string TitleImageBytes();

// discprep's defaults with an empty DataPath.
config::ConfigRecord DefaultConfig();

struct AudioRig : console::HeadlessRig {
  AudioRig();
  // Runs the program until F9 or the end of the key script (exit code 129).
  int RunAudio();
  int RunAudio(console::Console& con);
};

}  // namespace shell
