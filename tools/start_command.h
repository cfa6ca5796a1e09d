// The command `discaria`: what its arguments ask for, which catalogue
// directory is the user's own, and where the installed programs and the
// title picture lie relative to the command itself.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tools {

enum class StartAction { kAudio, kSetup };

struct StartRequest {
  StartAction action = StartAction::kAudio;
  std::string dir;  // --dir; empty for the default directory
};

// Reads discaria's arguments (argv without the program name, --help and
// --version answered before): [--dir DIR | --dir=DIR] [setup], in any order.
// False, with what is wrong in `error`, on a usage error.
bool ParseStartArgs(const std::vector<std::string>& args, StartRequest* out, std::string* error);

// The default catalogue directory: $XDG_DATA_HOME/discaria when
// XDG_DATA_HOME is an absolute path, else $HOME/.local/share/discaria; ""
// when neither gives one. Either argument may be null (not set).
std::string DefaultCatalogueDir(const char* xdgDataHome, const char* home);

// The installed files discaria uses, found from the directory that holds it
// (bin/ of the installation, wherever that was put or staged).
struct Installation {
  std::filesystem::path audio;
  std::filesystem::path discprep;
  std::filesystem::path titlePicture;
};
Installation LocateInstallation(const std::filesystem::path& binDir);

}  // namespace tools
