// discaria: the one command that opens the user's own catalogue. It makes the
// catalogue directory ready on first use and then runs `audio` there
// (`discaria setup`: `discprep`), in place of itself, so that the exit code
// is that program's.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/tool_options.h"
#include "tools/catalogue_dir.h"
#include "tools/start_command.h"

namespace {

constexpr const char* kUsage =
    "Usage: discaria [--dir DIR] [setup]\n"
    "Opens your DISCARIA catalogue: runs audio in the catalogue directory. On\n"
    "first use the directory is made with the title picture AUDIO.SCR and\n"
    "discprep's proposed settings in AUDIO.CFG; reports go to the file REPORT.PRN\n"
    "there. 'discaria setup' runs discprep there instead, to change the settings.\n"
    "\n"
    "  --dir DIR     the catalogue directory (default $XDG_DATA_HOME/discaria,\n"
    "                else ~/.local/share/discaria)\n"
    "  -h, --help    show this help\n"
    "  --version     show the version\n"
    "\n"
    "The exit code is that of audio or discprep; 2 when discaria could not start\n"
    "them. See discaria(1).\n";

// The same code 2 covers usage errors and failures to start. When the start succeeds, execv
// replaces this process, so the exit code seen by the caller is the started program's own.
constexpr int kUsageOrIoError = 2;

// Prints the message with the program prefix on stderr and returns 2, so every error path in main
// can be a single `return Fail(...)`.
int Fail(const std::string& message) {
  std::fprintf(stderr, "discaria: %s\n", message.c_str());
  return kUsageOrIoError;
}

// The directory this program was started from: bin/ of its installation.
std::filesystem::path OwnDirectory(const char* argv0) {
  // /proc/self/exe names the real executable however it was started. When it cannot be read, argv0
  // is resolved instead, but only if it holds a '/': a bare name was found through PATH and means
  // nothing relative to the working directory. For example, "./bin/discaria" started from /opt/x
  // gives /opt/x/bin. Any failure yields an empty path, which main reports.
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec && std::strchr(argv0, '/') != nullptr) self = std::filesystem::canonical(argv0, ec);
  return ec ? std::filesystem::path() : self.parent_path();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // All arguments are checked for the info options before parsing, so help or version is answered
  // with exit code 0 even next to arguments the parser would reject.
  for (const std::string& arg : args) {
    if (platform::AnswerInfoOption(arg, "discaria", kUsage)) return 0;
  }
  tools::StartRequest request;
  std::string error;
  if (!tools::ParseStartArgs(args, &request, &error)) {
    return Fail(error + "; see discaria --help");
  }
  std::string dir = request.dir;
  if (dir.empty())
    dir = tools::DefaultCatalogueDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  // An empty result means that neither --dir, an absolute XDG_DATA_HOME nor a non-empty HOME gave
  // a directory.
  if (dir.empty()) return Fail("HOME is not set: name the catalogue directory with --dir DIR");

  const std::filesystem::path binDir = OwnDirectory(argv[0]);
  if (binDir.empty())
    return Fail("cannot find where discaria is installed; run it by its full path");
  const tools::Installation installed = tools::LocateInstallation(binDir);
  const std::filesystem::path& program =
      request.action == tools::StartAction::kSetup ? installed.discprep : installed.audio;
  // The program is checked before the catalogue directory is prepared, so a broken installation
  // stops this run before anything is created.
  if (access(program.c_str(), X_OK) != 0) {
    return Fail("cannot run " + program.string() + ": " + std::strerror(errno) +
                "; install DISCARIA again");
  }
  // PrepareCatalogueDir reports success with an empty string and failure with the message to
  // print.
  if (std::string problem = tools::PrepareCatalogueDir(dir, installed.titlePicture);
      !problem.empty()) {
    return Fail(problem);
  }
  // The started program runs with the catalogue directory as its working directory, where the
  // usage text places AUDIO.CFG, AUDIO.SCR and REPORT.PRN.
  if (chdir(dir.c_str()) != 0) return Fail("cannot enter " + dir + ": " + std::strerror(errno));
  const std::string name = program.filename().string();
  // The child's argv[0] is the bare file name, such as "audio". The const_cast only fits execv's
  // char* const[] parameter type, and `name` must stay alive until execv is called.
  char* const programArgs[] = {const_cast<char*>(name.c_str()), nullptr};
  execv(program.c_str(), programArgs);
  // execv returns only when it fails, with errno set.
  return Fail("cannot run " + program.string() + ": " + std::strerror(errno));
}
