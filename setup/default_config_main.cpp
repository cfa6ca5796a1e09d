// discprep-defaults: writes AUDIO.CFG in the current directory with the
// settings discprep proposes, without asking anything. For demo and test
// directories, and for scripts that set up a catalogue.
#include <cstdio>
#include <cstring>

#include "config/config_file.h"
#include "platform/env.h"
#include "platform/program_stop.h"
#include "setup/default_config.h"

int main(int argc, char** argv) {
  if (argc > 2 || (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || argv[1][0] == '-'))) {
    std::printf(
        "usage: discprep-defaults [DATAPATH]\n"
        "Writes AUDIO.CFG in the current directory with discprep's defaults: every\n"
        "printer code at its default, the printer port LPT1 and the built-in class\n"
        "names. DATAPATH (for example C:\\MUSIC\\) is where the catalogue's data files\n"
        "live; without it they live beside AUDIO.CFG. An existing AUDIO.CFG is\n"
        "replaced.\n");
    return argc == 2 && std::strcmp(argv[1], "--help") == 0 ? 0 : 2;
  }
  platform::ExitProcedures exits;
  return platform::RunProgram(exits, [&] {
    config::ConfigRecord rec = setup::DefaultSettings(argc == 2 ? argv[1] : "");
    config::WriteConfigFileAtomically(*platform::Env::Default(), config::Encode(rec));
  });
}
