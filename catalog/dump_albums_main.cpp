// discaria-dump: writes a DISCARIA catalogue as CSV, in the form that
// discaria-load reads.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "catalog/album_dump.h"
#include "catalog/album_orders.h"
#include "catalog/catalog_files.h"
#include "catalog/catalogue_place.h"
#include "platform/posix_env.h"
#include "platform/tool_options.h"

namespace {

// Text printed for -h and --help. The exit codes it promises match main below: Usage gives 2, a
// missing directory gives 2 and a missing catalogue gives 1; other codes come from DumpAlbums.
constexpr const char* kUsage =
    "Usage: discaria-dump [--order T|C|N|L|G|M|P] [--cp437] [-o FILE] [DIRECTORY]\n"
    "\n"
    "Writes the albums of the DISCARIA catalogue as CSV, in the form discaria-load\n"
    "reads: a header line, then one album a line with all 22 columns\n"
    "\n"
    "  title,artist,label,catalog number,date,class,medium,comment,song 1,...,song 14\n"
    "\n"
    "the song columns holding the album's song titles (empty without). A field\n"
    "holding a comma or a quote, or beginning or ending with a blank, is put in\n"
    "double quotes (a quote inside doubled). Loading a dump into an empty\n"
    "catalogue gives the same albums and song titles again.\n"
    "\n"
    "DIRECTORY holds the catalogue files (DISCARIA.DAT, TITLE.NDX, ...) or the\n"
    "AUDIO.CFG that names their directory; without it the AUDIO.CFG of the\n"
    "current directory says where the catalogue is. The catalogue is only read.\n"
    "\n"
    "  --order X      the order of the albums, as the browse modes and reports\n"
    "                 name it: T title (the default), C class, N name (artist),\n"
    "                 L label, G catalog number, M medium, P production date\n"
    "  --cp437        write the catalogue's code page 437 bytes as they stand\n"
    "                 instead of UTF-8 (discaria-load --cp437 reads them)\n"
    "  -o, --output FILE\n"
    "                 write to FILE (replaced as a whole once the dump is\n"
    "                 complete) instead of the standard output\n"
    "  -h, --help     show this help\n"
    "  --version      show the version\n"
    "\n"
    "Exit status: 0 done; 1 no catalogue there, the catalogue in use or not\n"
    "closed by its last run (run discaria-check --repair), or a character that\n"
    "--cp437 cannot write; 2 wrong usage or an I/O error. Quit audio (F9) first:\n"
    "while it runs, the files on the disk may lag behind what it holds.\n";

// Puts the program name before the message on stderr and hands the code back unchanged, so a
// caller can end with `return Fail(...)`.
int Fail(int code, const std::string& message) {
  std::fprintf(stderr, "discaria-dump: %s\n", message.c_str());
  return code;
}

// Wrong usage always exits with 2, and the message points to --help.
int Usage(const std::string& problem) {
  return Fail(2, problem + "; see discaria-dump --help");
}

// Whether `path` is one of the catalogue's own files (or its settings), which
// a dump written there would destroy.
bool IsCatalogueFile(const std::string& path, const catalog::CataloguePlace& place) {
  // Compares device and inode rather than path strings, so another spelling of the same file (a
  // relative path, a symlink or a hard link) is still caught. A target that does not exist yet
  // cannot be a catalogue file, so a failing stat means false.
  struct stat target;
  if (::stat(path.c_str(), &target) != 0) return false;
  // Catalogue names go through MapName from the catalogue's base, the same way the dump opens
  // them, so both checks see the same files.
  platform::PosixEnv env(place.base);
  std::vector<std::string> names = {place.dataPath + catalog::kAlbumFileName,
                                    place.dataPath + catalog::kSongFileName,
                                    place.dataPath + catalog::kSongIndexName, "AUDIO.CFG"};
  // Every order's index file is added as well as the data, song and settings files.
  for (const catalog::AlbumOrder& order : catalog::kAlbumOrders) {
    names.push_back(place.dataPath + order.fileName);
  }
  for (const std::string& name : names) {
    struct stat own;
    // A catalogue file that cannot be stat'ed is skipped rather than treated as a match.
    if (::stat(env.MapName(name).c_str(), &own) == 0 && own.st_dev == target.st_dev &&
        own.st_ino == target.st_ino) {
      return true;
    }
  }
  return false;
}

// Writes the dump into a new file beside `path`, commits it and renames it
// over `path`. The exit code, with the message on stderr.
int DumpToFile(const std::string& path, const catalog::CataloguePlace& place,
               const catalog::DumpOptions& options) {
  if (IsCatalogueFile(path, place)) {
    return Fail(2, path + " is a file of the catalogue itself; write the dump elsewhere");
  }
  // The temporary file sits beside the target, so the rename below stays on one file system and
  // swaps the whole file in one step. mkstemp replaces the six X's in place.
  std::string temporary = path + ".XXXXXX";
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) return Fail(2, path + ": cannot be written: " + std::strerror(errno));
  // umask can only be read by setting it, so it is put back at once. mkstemp creates the file with
  // mode 0600; this gives it the mode an ordinary new file would get, for example 0644 under a
  // umask of 022.
  mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  std::string report;
  int result = 2;
  {
    // The stream opens the temporary file a second time by name, while fd stays open for fsync.
    // The block closes the stream before fsync and rename.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    platform::PosixEnv env(place.base);
    result = catalog::DumpAlbums(env, place.dataPath, options, out, report);
    out.flush();
    // A stream error is reported only when DumpAlbums succeeded, so its own message is not
    // overwritten.
    if (result == 0 && !out) {
      result = 2;
      report = path + ": cannot be written (is the disk full?)";
    }
  }
  // Syncing before the rename means the name never points to a file whose data is not yet on the
  // disk.
  if (result == 0 && ::fsync(fd) != 0) {
    result = 2;
    report = path + ": cannot be written: " + std::strerror(errno);
  }
  ::close(fd);
  if (result == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) {
    result = 2;
    report = path + ": cannot be replaced: " + std::strerror(errno);
  }
  // On any failure the temporary file is removed and the file at `path`, if there was one, is left
  // as it was.
  if (result != 0) {
    ::unlink(temporary.c_str());
    return Fail(result, report);
  }
  // Here the standard output does not carry the dump, so DumpAlbums' summary is printed there.
  std::printf("discaria-dump: %s written to %s\n", report.c_str(), path.c_str());
  return 0;
}

int DumpToStandardOutput(const catalog::CataloguePlace& place,
                         const catalog::DumpOptions& options) {
  // Lets std::cout buffer on its own instead of in step with C stdio. Messages still go through
  // fprintf to stderr.
  std::ios::sync_with_stdio(false);
  platform::PosixEnv env(place.base);
  std::string report;
  int result = catalog::DumpAlbums(env, place.dataPath, options, std::cout, report);
  std::cout.flush();
  // A failed write shows only after the flush. It is reported only when the dump itself succeeded,
  // so DumpAlbums' own report is kept.
  if (result == 0 && !std::cout) return Fail(2, "the standard output cannot be written");
  return result == 0 ? 0 : Fail(result, report);
}

}  // namespace

int main(int argc, char** argv) {
  catalog::DumpOptions options;
  std::string dir, output;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // AnswerInfoOption handles the help and version options; when it has answered, the run ends
    // with 0.
    if (platform::AnswerInfoOption(arg, "discaria-dump", kUsage)) return 0;
    // Takes the value from "--option=value" or else from the next argument, consuming it by
    // advancing i. At the end of argv it gives "". For example, "--order=c" and "--order c" both
    // give "c".
    auto value = [&](const std::string& option) {
      if (arg.rfind(option + "=", 0) == 0) return arg.substr(option.size() + 1);
      if (i + 1 < argc) return std::string(argv[++i]);
      return std::string();
    };
    if (arg == "--order" || arg.rfind("--order=", 0) == 0) {
      std::string letter = value("--order");
      // "c" becomes 'C'. An empty or longer value becomes a blank, which meets the same
      // OrderOfLetter check as any unknown letter.
      char mode = letter.size() == 1 ? static_cast<char>(std::toupper(letter[0])) : ' ';
      if (catalog::OrderOfLetter(mode) == nullptr) {
        return Usage("--order takes one of the letters " + catalog::OrderLetterList());
      }
      options.order = mode;
    } else if (arg == "--cp437") {
      options.encoding = catalog::ListEncoding::kCp437;
    } else if (arg == "-o" || arg == "--output" || arg.rfind("--output=", 0) == 0) {
      output = value(arg == "-o" ? "-o" : "--output");
      if (output.empty()) return Usage(arg + " takes a file name");
    } else if (arg.empty() || arg[0] == '-') {
      return Usage(arg.empty() ? "an empty argument" : "unknown option " + arg);
    } else if (!dir.empty()) {
      return Usage("one directory at most");
    } else {
      dir = arg;
    }
  }
  catalog::CataloguePlace place;
  std::string problem;
  // With no DIRECTORY, dir is empty and FindCatalogue goes by the current directory's AUDIO.CFG,
  // as the help text says. A missing directory exits with 2, a missing catalogue with 1.
  switch (catalog::FindCatalogue(dir, place, problem)) {
    case catalog::PlaceResult::kFound:
      break;
    case catalog::PlaceResult::kNoDirectory:
      return Fail(2, problem);
    case catalog::PlaceResult::kNoCatalogue:
      return Fail(1, problem);
  }
  return output.empty() ? DumpToStandardOutput(place, options) : DumpToFile(output, place, options);
}
