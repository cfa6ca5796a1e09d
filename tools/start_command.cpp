// discaria's arguments, default directory and installed files: see
// start_command.h.
#include "tools/start_command.h"

namespace tools {

// The request is built locally and copied to *out only on success, so *out is unchanged after an
// error. Each of setup and --dir is accepted once; a repeat fails both guards and is reported as
// an unexpected argument.
bool ParseStartArgs(const std::vector<std::string>& args, StartRequest* out, std::string* error) {
  StartRequest request;
  bool haveAction = false;
  bool haveDir = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "setup" && !haveAction) {
      request.action = StartAction::kSetup;
      haveAction = true;
    } else if ((arg == "--dir" || arg.rfind("--dir=", 0) == 0) && !haveDir) {
      if (arg != "--dir") {
        // 6 is the length of "--dir=", so "--dir=jazz" gives "jazz".
        request.dir = arg.substr(6);
      } else if (i + 1 < args.size()) {
        request.dir = args[++i];
      }
      if (request.dir.empty()) {
        *error = "--dir needs a directory";
        return false;
      }
      haveDir = true;
    } else {
      *error = "unexpected argument '" + arg + "'";
      return false;
    }
  }
  *out = request;
  return true;
}

std::string DefaultCatalogueDir(const char* xdgDataHome, const char* home) {
  // Only an absolute XDG_DATA_HOME counts: an empty or relative value falls through to HOME.
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/')
    return std::string(xdgDataHome) + "/discaria";
  if (home != nullptr && home[0] != 0) return std::string(home) + "/.local/share/discaria";
  return "";
}

Installation LocateInstallation(const std::filesystem::path& binDir) {
  // DISCARIA_DATA_FROM_BIN: the installed data directory seen from bin/.
  return {binDir / "audio", binDir / "discprep",
          (binDir / DISCARIA_DATA_FROM_BIN / "AUDIO.SCR").lexically_normal()};
}

}  // namespace tools
