// discaria-check: checks a DISCARIA catalogue and, when asked, repairs it.
#include <cstdio>
#include <string>

#include "catalog/catalog_files.h"
#include "catalog/catalogue_check.h"
#include "catalog/catalogue_place.h"
#include "catalog/catalogue_repair.h"
#include "catalog/open_marker.h"
#include "platform/dos_error.h"
#include "platform/posix_env.h"
#include "platform/tool_options.h"

namespace {

// Printed for the help option, and to stderr on wrong usage.
constexpr const char* kUsage =
    "Usage: discaria-check [--repair] [DIRECTORY]\n"
    "\n"
    "Checks the DISCARIA catalogue: the album and song-title records, the free\n"
    "lists and headers of the ten files and the eight indexes, and prints every\n"
    "fault it finds with the rule it breaks.\n"
    "\n"
    "DIRECTORY holds the catalogue files (DISCARIA.DAT, TITLE.NDX, ...) or the\n"
    "AUDIO.CFG that names their directory; without it the AUDIO.CFG of the\n"
    "current directory says where the catalogue is.\n"
    "\n"
    "  --repair   when anything is wrong, first copy the files as they are into a\n"
    "             dated folder BACKUP-YYYYMMDD-HHMMSS beside them (with REPAIR.TXT,\n"
    "             the list of what was found), then rebuild the free lists and\n"
    "             the indexes from the records\n"
    "  -h, --help show this help\n"
    "  --version  show the version\n"
    "\n"
    "Exit status: 0 the catalogue is sound; 1 faults were found (repaired or not);\n"
    "2 wrong usage, no catalogue there, the catalogue in use, or an I/O error.\n"
    "audio itself checks and repairs the catalogue at its next start whenever its\n"
    "last run did not end properly. Quit audio (F9) before running this.\n";

// Prints `message` to stderr and returns exit status 2, so callers can write return Fail(...).
int Fail(const std::string& message) {
  std::fprintf(stderr, "discaria-check: %s\n", message.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool repair = false;
  std::string dir;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Info options are answered at once with exit status 0, wherever they appear among the
    // arguments.
    if (platform::AnswerInfoOption(arg, "discaria-check", kUsage)) return 0;
    if (arg == "--repair") {
      repair = true;
    } else if (arg.empty() || arg[0] == '-' || !dir.empty()) {
      std::fputs(kUsage, stderr);
      return 2;
    } else {
      dir = arg;
    }
  }
  catalog::CataloguePlace place;
  std::string problem;
  if (catalog::FindCatalogue(dir, place, problem) != catalog::PlaceResult::kFound) {
    return Fail(problem);
  }
  // Rooted at the same base as FindCatalogue used, so dataPath resolves to the same files.
  platform::PosixEnv env(place.base);
  const std::string& dataPath = place.dataPath;
  const std::string& folder = place.folder;

  std::unique_ptr<platform::FileLock> lock;
  // Only a sharing violation stops the tool; any other result carries on. The lock stays held
  // until main returns.
  if (env.LockDirectoryOf(dataPath + catalog::kAlbumFileName, &lock) == dos::kSharingViolation) {
    return Fail("the catalogue in " + folder +
                " is in use by another DISCARIA program. Quit that one (F9) and run this again.");
  }
  // Read before anything is written, so the note reflects how the last program left the catalogue.
  const bool notClosed = catalog::OpenMarkerThere(env, dataPath);

  std::printf("Checking the catalogue in %s\n", folder.c_str());
  catalog::CatalogueCheck check = catalog::CheckCatalogue(env, dataPath);
  for (const catalog::CatalogueFault& f : check.faults) std::printf("  %s\n", f.Text().c_str());
  for (const std::string& note : check.notes) std::printf("  note: %s\n", note.c_str());
  if (notClosed) {
    std::printf("  note: the last program to use the catalogue did not close it%s\n",
                repair ? "" : "; audio checks it again at its next start");
  }
  // Built from the check, so a successful repair reports the counts found before it.
  const std::string counts = std::to_string(check.albums) + " albums, " +
                             std::to_string(check.songRecords) + " song-title records";

  if (check.Sound()) {
    // With --repair, a sound catalogue also has its open marker cleared; without it, the marker is
    // left for audio.
    if (repair && notClosed) {
      if (int code = catalog::ClearOpenMarker(env, dataPath); code != 0) {
        return Fail("cannot remove " + std::string(catalog::kOpenMarkerName) + ": " +
                    dos::DescribeWithNumber(code));
      }
    }
    std::printf("Sound: %s.\n", counts.c_str());
    return 0;
  }
  std::printf("Found %zu faults.\n", check.faults.size());
  // A catalogue that cannot be repaired gives status 1 even under --repair, and nothing is
  // written.
  if (!check.repairable) {
    std::printf(
        "It cannot be repaired: a record file above is not one. Put it back from a "
        "copy.\n");
    return 1;
  }
  if (!repair) {
    std::printf(
        "Run discaria-check --repair to repair the catalogue (a copy of the files is "
        "kept first).\n");
    return 1;
  }
  // Set before the repair, so a repair that stops midway leaves the marker that signals an
  // unfinished run.
  if (int code = catalog::SetOpenMarker(env, dataPath); code != 0) {
    return Fail("cannot write in " + folder + ": " + dos::DescribeWithNumber(code));
  }
  catalog::CatalogueRepair done = catalog::RepairCatalogue(env, dataPath, check);
  // On failure the marker stays set, and the message names the copy when one was made.
  if (done.error != 0) {
    return Fail(
        "the repair stopped while " + done.failedStep + ": " + dos::DescribeWithNumber(done.error) +
        (done.backupFolder.empty()
             ? ""
             : "; a copy of the files as they were is in " + env.MapName(done.backupFolder)));
  }
  catalog::ClearOpenMarker(env, dataPath);
  std::printf(
      "Repaired: %s.\nA copy of the files as they were, and REPAIR.TXT with all that was "
      "found, are in %s\n",
      counts.c_str(), env.MapName(done.backupFolder).c_str());
  // Status 1 even after a successful repair, because faults were found.
  return 1;
}
