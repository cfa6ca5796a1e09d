// discprep-defaults: writes AUDIO.CFG in the current directory with the
// settings discprep proposes, without asking anything. For demo and test
// directories, and for scripts that set up a catalogue.
#include <cstdio>
#include <string>

#include "config/config_defaults.h"
#include "config/config_file.h"
#include "platform/env.h"
#include "platform/program_stop.h"
#include "platform/tool_options.h"

namespace {

// Printed on stdout by the help option, and on stderr with exit code 2 for any argument the loop
// does not accept.
constexpr const char* kUsage =
    "Usage: discprep-defaults [--port NAME] [DATAPATH]\n"
    "Writes AUDIO.CFG in the current directory with discprep's defaults: every\n"
    "printer code at its default, the printer port LPT1 and the built-in class\n"
    "names. DATAPATH (for example C:\\MUSIC\\) is where the catalogue's data files\n"
    "live; without it they live beside AUDIO.CFG. An existing AUDIO.CFG is\n"
    "replaced.\n"
    "\n"
    "  --port NAME   another printer port, or a report file such as REPORT.PRN\n"
    "  -h, --help    show this help\n"
    "  --version     show the version\n";

}  // namespace

int main(int argc, char** argv) {
  std::string port, dataPath;
  bool havePath = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (platform::AnswerInfoOption(arg, "discprep-defaults", kUsage)) return 0;
    // "--port" as the last argument has no name after it and falls through to the usage error.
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
  // The file is written inside RunProgram with its exit procedures. WriteConfigFileAtomically puts
  // AUDIO.CFG in the default Env's current directory, replacing any file already there.
  return platform::RunProgram(exits, [&] {
    config::ConfigRecord rec = config::DefaultSettings(dataPath);
    // A port given on the command line is cut to the port field's capacity; without one the
    // default port stays.
    if (!port.empty()) rec.printerPort = port.substr(0, config::kPrinterPortCapacity);
    config::WriteConfigFileAtomically(*platform::Env::Default(), config::Encode(rec));
  });
}
