// discprep-defaults: writes AUDIO.CFG in the current directory with the
// settings discprep proposes, without asking anything. For demo and test
// directories, and for scripts that set up a catalogue.
#include <cstdio>
#include <string>

#include "config/config_defaults.h"
#include "config/config_file.h"
#include "platform/env.h"
#include "platform/program_stop.h"

namespace {

constexpr const char* kUsage =
    "usage: discprep-defaults [--port NAME] [DATAPATH]\n"
    "Writes AUDIO.CFG in the current directory with discprep's defaults: every\n"
    "printer code at its default, the printer port LPT1 and the built-in class\n"
    "names. --port sets another printer port, for example a file name such as\n"
    "REPORT.PRN. DATAPATH (for example C:\\MUSIC\\) is where the catalogue's data\n"
    "files live; without it they live beside AUDIO.CFG. An existing AUDIO.CFG is\n"
    "replaced.\n";

}  // namespace

int main(int argc, char** argv) {
  std::string port, dataPath;
  bool havePath = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "--port" && i + 1 < argc) {
      port = argv[++i];
    } else if (!arg.empty() && arg[0] != '-' && !havePath) {
      dataPath = arg;
      havePath = true;
    } else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  platform::ExitProcedures exits;
  return platform::RunProgram(exits, [&] {
    config::ConfigRecord rec = config::DefaultSettings(dataPath);
    if (!port.empty()) rec.printerPort = port.substr(0, config::kPrinterPortCapacity);
    config::WriteConfigFileAtomically(*platform::Env::Default(), config::Encode(rec));
  });
}
