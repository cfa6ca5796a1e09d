// The in-process catalogue program for tests: see audio_rig.h.
#include "shell/audio_rig.h"

#include "config/config_defaults.h"
#include "shell/audio.h"

namespace shell {

// 2000 pairs of the character 'T' and one attribute byte make 4000 bytes, exactly one screen image
// as ShowScreenImage reads it at record 0.
std::string TitleImageBytes() {
  std::string image;
  for (int i = 0; i < 2000; ++i) image += "T\x1F";
  return image;
}

config::ConfigRecord DefaultConfig() {
  return config::DefaultSettings();
}

AudioRig::AudioRig() {
  // Both files are written before any run, so the program finds its title picture and
  // configuration in the rig's directory.
  dir.Write("AUDIO.SCR", TitleImageBytes());
  config::RecordBytes bytes = config::Encode(DefaultConfig());
  dir.Write("AUDIO.CFG", std::string(bytes.begin(), bytes.end()));
}

int AudioRig::RunAudio() {
  // Runs on the rig's own headless console.
  return RunAudio(con);
}

int AudioRig::RunAudio(console::Console& console) {
  return Run([&] { shell::RunAudio(console, exits); });
}

}  // namespace shell
