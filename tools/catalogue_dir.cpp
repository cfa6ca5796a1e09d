// Making the user's catalogue directory ready: see catalogue_dir.h.
#include "tools/catalogue_dir.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "config/config_defaults.h"
#include "config/config_file.h"
#include "platform/dos_error.h"
#include "platform/posix_env.h"
#include "platform/program_stop.h"

namespace tools {

namespace {

constexpr char kTitlePictureName[] = "AUDIO.SCR";
// Added to the end of failures that concern the directory itself, telling the user how to pick
// another one.
constexpr char kElsewhere[] = "; choose another directory with --dir DIR";

// mkdir -p with mode 0700 for what it makes; "" or the failure.
std::string MakeDirectories(const std::filesystem::path& dir) {
  std::filesystem::path partial;
  for (const auto& part : dir) {
    partial /= part;
    // EEXIST is accepted, so parents that already exist are passed over. Only parts that are newly
    // made get mode 0700.
    if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
      return "cannot make the directory " + partial.string() + ": " + std::strerror(errno) +
             kElsewhere;
    }
  }
  std::error_code ec;
  // A plain file in the path makes mkdir report EEXIST, so this check is what catches it.
  if (!std::filesystem::is_directory(dir, ec)) {
    return dir.string() + " is not a directory" + kElsewhere;
  }
  return "";
}

// Copies the picture beside its place, then renames it there, so that a
// failed copy never leaves half a picture behind.
std::string CopyTitlePicture(const std::filesystem::path& from, const std::filesystem::path& dir) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(from, ec)) {
    return "cannot find the title picture " + from.string() + "; install DISCARIA again";
  }
  // The copy goes to a second name and is then renamed into place, so AUDIO.SCR only ever appears
  // whole.
  const std::filesystem::path partial = dir / "AUDIO.SCR.new";
  std::filesystem::copy_file(from, partial, std::filesystem::copy_options::overwrite_existing, ec);
  if (!ec) std::filesystem::rename(partial, dir / kTitlePictureName, ec);
  if (!ec) return "";
  std::error_code ignored;
  // On a failed copy or rename, the partial file is removed, with its own errors ignored, and the
  // first error is reported.
  std::filesystem::remove(partial, ignored);
  return "cannot copy the title picture to " + dir.string() + ": " + ec.message() + kElsewhere;
}

}  // namespace

std::string PrepareCatalogueDir(const std::filesystem::path& dir,
                                const std::filesystem::path& titlePicture) {
  if (std::string error = MakeDirectories(dir); !error.empty()) return error;
  platform::PosixEnv env(dir.string());
  if (!env.FileExists(kTitlePictureName)) {
    if (std::string error = CopyTitlePicture(titlePicture, dir); !error.empty()) return error;
  }
  if (!env.FileExists(config::kConfigFileName)) {
    config::ConfigRecord settings = config::DefaultSettings();
    // New settings send reports to a file in the catalogue directory.
    settings.printerPort = kReportFileName;
    try {
      config::WriteConfigFileAtomically(env, config::Encode(settings));
    } catch (const platform::ProgramStop& stop) {
      // Writing the settings reports failure by throwing a stop. Its exit code is described when
      // dos::Describe has a text for it, and otherwise shown as "error N".
      const char* what = dos::Describe(stop.ExitCode());
      return "cannot write " + (dir / config::kConfigFileName).string() + ": " +
             (what != nullptr ? std::string(what) : "error " + std::to_string(stop.ExitCode())) +
             kElsewhere;
    }
  }
  return "";
}

}  // namespace tools
