// What discprep keeps for the whole run: the working record that Quit
// writes, whether AUDIO.CFG had to be made anew, and the drive and directory
// texts that D)rive/path keeps between its runs.
#pragma once

#include <string>

#include "config/config_record.h"
#include "console/console.h"

namespace setup {

struct DiscprepState {
  explicit DiscprepState(console::Console& c) : con(c) {}

  console::Console& con;
  // The record as read from AUDIO.CFG (all zero for a new file); each command
  // overwrites only the fields it sets, so every other byte is written back
  // exactly as it was read.
  config::RecordBytes working{};
  // True when AUDIO.CFG held no record at start; stays set for the run.
  bool fileCreated = false;
  std::string driveText;
  std::string directoryText;
};

}  // namespace setup
