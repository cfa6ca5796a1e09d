// discaria-load: loads a CSV list of albums into the catalogue of the
// current directory.
#include <cstdio>
#include <string>

#include "catalog/album_loader.h"
#include "platform/program_stop.h"
#include "platform/tool_options.h"

namespace {

// The help text, handed to AnswerInfoOption for the info options and written to stderr with exit
// code 2 whenever the command line is wrong.
constexpr const char* kUsage =
    "Usage: discaria-load [--cp437] FILE.csv\n"
    "\n"
    "Loads the albums of FILE.csv into the DISCARIA catalogue named by AUDIO.CFG\n"
    "in the current directory (its DataPath), creating the catalogue files when\n"
    "they are missing. Each line holds one album:\n"
    "\n"
    "  title,artist,label,catalog number,date,class,medium[,comment[,songs]]\n"
    "\n"
    "where songs are up to 14 song titles, song 1 first, after the comment (which\n"
    "may be empty); an album with any gets them as a song-title record, as on the\n"
    "song-title screen. A field holding a comma is put in double quotes (a quote\n"
    "inside doubled); a first line starting with \"title\" is a header; empty lines\n"
    "and lines starting with # are passed over. Blanks around a field are dropped,\n"
    "those inside its quotes kept. Fields are upper-cased and cut to their length\n"
    "as on the entry screen (a song title to 60 characters); a class letter\n"
    "(A..Z, A1) becomes its class name, a medium letter (C, D, L, T, 4, 7) its\n"
    "medium name. The whole file is checked first: a malformed line (too few\n"
    "or too many fields, a character a field does not take) is reported with its\n"
    "number and nothing is loaded.\n"
    "\n"
    "The text is UTF-8 (discaria-dump writes it so); a character that code page\n"
    "437, the catalogue's character set, does not have is reported with its line.\n"
    "AUDIO.CFG comes from discprep (or discprep-defaults, which writes the\n"
    "default settings). Close DISCARIA while loading.\n"
    "\n"
    "  --cp437       the text is code page 437 bytes as they stand, as\n"
    "                discaria-dump --cp437 writes them\n"
    "  -h, --help    show this help\n"
    "  --version     show the version\n";

}  // namespace

int main(int argc, char** argv) {
  catalog::ListEncoding encoding = catalog::ListEncoding::kUtf8;
  std::string csvPath;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // When AnswerInfoOption takes this argument, the program ends with 0 before any later argument
    // is read and before the catalogue is touched.
    if (platform::AnswerInfoOption(arg, "discaria-load", kUsage)) return 0;
    if (arg == "--cp437") {
      encoding = catalog::ListEncoding::kCp437;
    } else if (arg.empty() || (arg.size() > 1 && arg[0] == '-') || !csvPath.empty()) {
      std::fputs(kUsage, stderr);
      return 2;
    } else {
      csvPath = arg;
    }
  }
  // With no file name there is nothing to load, so the usage goes to stderr with exit code 2.
  if (csvPath.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  platform::Env& env = *platform::Env::Default();
  platform::ExitProcedures exits;
  int result = 0;
  std::string report;
  // The load runs inside RunProgram with its exit procedures; result and report are written by the
  // lambda through its references.
  int code = platform::RunProgram(
      exits, [&] { result = catalog::LoadAlbums(env, csvPath, report, encoding); });
  // A nonzero code from RunProgram is returned as it stands, and the report is not printed.
  if (code != 0) return code;
  // The report goes to stdout when LoadAlbums returned 0 and to stderr otherwise; that same result
  // is the exit status.
  std::fprintf(result == 0 ? stdout : stderr, "discaria-load: %s\n", report.c_str());
  return result;
}
