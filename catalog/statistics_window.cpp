// Ctrl-N, the statistics of the catalogue, in a window in the style of the
// help window (blue single frame over rows 2..24, the title on row 3 red on
// green, the text magenta on black, "PRESS ANY KEY TO CONTINUE" on row 23),
// the clock stopped while it is up. Three columns from row 5:
//
//   column 4   the albums, the artists, the albums with song titles and
//              their songs; then the albums per medium
//   column 30  the albums per class, named as AUDIO.CFG names them
//   column 56  the albums per decade of the production date
//
// Counting a large catalogue shows a progress line in the window first.
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "catalog/catalogue_statistics.h"
#include "catalog/commands.h"
#include "catalog/letters.h"
#include "catalog/progress_line.h"
#include "console/colours.h"
#include "console/text.h"
#include "platform/program_stop.h"

namespace catalog {

using namespace console::colours;

namespace {

constexpr int kFirstRow = 5;
constexpr int kColumnRows = 17;  // rows 5..21
constexpr int kNumberWidth = 8;

// One line of a column: a heading (count < 0) or a name with its count.
struct Line {
  std::string name;
  int64_t count;
};
using Column = std::vector<Line>;

std::string Text(const Line& line, int width) {
  if (line.count < 0) return line.name;
  std::string number = std::to_string(line.count);
  return console::PadRight(line.name, width - kNumberWidth) +
         std::string(kNumberWidth - std::min<int>(kNumberWidth, number.size()), ' ') + number;
}

// At most `rows` lines: the first rows - 1 and one `rest` line adding up
// the others.
void Fit(Column& lines, size_t rows, const std::string& rest) {
  if (lines.size() <= rows) return;
  int64_t others = 0;
  for (size_t i = rows - 1; i < lines.size(); ++i) others += lines[i].count;
  lines.resize(rows - 1);
  lines.push_back({rest, others});
}

Column Totals(const CatalogueStatistics& stats) {
  Column c = {{"Albums", stats.albums},
              {"Artists", stats.artists},
              {"With Song Titles", stats.albumsWithSongs},
              {"Songs", stats.songs},
              {"", -1},
              {"MEDIUM", -1}};
  std::set<std::string> listed;
  for (const char letter : {'C', 'D', 'L', 'T', '4', '7'}) {
    std::string name = *MediumNameOfLetter(std::string(1, letter));
    auto it = stats.perMedium.find(name);
    c.push_back({name, it == stats.perMedium.end() ? 0 : it->second});
    listed.insert(name);
  }
  int64_t other = 0;
  for (const auto& [name, count] : stats.perMedium) {
    if (!name.empty() && listed.count(name) == 0) other += count;
  }
  if (other > 0) c.push_back({"Other", other});
  if (auto none = stats.perMedium.find(""); none != stats.perMedium.end()) {
    c.push_back({"None", none->second});
  }
  return c;
}

// The classes of AUDIO.CFG in its order (A..Z, A1), then the others typed
// in full, most albums first, then the albums without a class.
Column Classes(const CatalogueStatistics& stats, const config::ConfigRecord& config) {
  Column lines;
  std::set<std::string> named;
  for (const std::string& configured : config.classNames) {
    std::string stored = console::UpperText(configured).substr(0, kClassField.capacity);
    if (stored.empty() || !named.insert(stored).second) continue;
    auto it = stats.perClass.find(stored);
    if (it != stats.perClass.end()) lines.push_back({configured, it->second});
  }
  Column others;
  for (const auto& [name, count] : stats.perClass) {
    if (!name.empty() && named.count(name) == 0) others.push_back({name, count});
  }
  std::stable_sort(others.begin(), others.end(),
                   [](const Line& a, const Line& b) { return a.count > b.count; });
  lines.insert(lines.end(), others.begin(), others.end());
  if (auto none = stats.perClass.find(""); none != stats.perClass.end()) {
    lines.push_back({"None", none->second});
  }
  Fit(lines, kColumnRows - 1, "Other Classes");
  lines.insert(lines.begin(), {"CLASS", -1});
  return lines;
}

// The decades in order, the earliest added up when they are too many, then
// the albums whose date is no year.
Column Decades(const CatalogueStatistics& stats) {
  Column lines;
  for (const auto& [decade, count] : stats.perDecade) {
    lines.push_back({console::IntText(decade) + "s", count});
  }
  const size_t room = kColumnRows - 1 - (stats.withoutYear > 0 ? 1 : 0);
  if (lines.size() > room) {
    size_t cut = lines.size() - (room - 1);
    int64_t earlier = 0;
    for (size_t i = 0; i < cut; ++i) earlier += lines[i].count;
    std::string first = lines[cut].name.substr(0, 4);
    lines.erase(lines.begin(), lines.begin() + static_cast<long>(cut));
    lines.insert(lines.begin(), {"Before " + first, earlier});
  }
  if (stats.withoutYear > 0) lines.push_back({"No Year", stats.withoutYear});
  lines.insert(lines.begin(), {"DECADE", -1});
  return lines;
}

void DrawColumn(console::Console& con, int col, int width, const Column& lines) {
  for (size_t i = 0; i < lines.size(); ++i) {
    const bool heading = lines[i].count < 0;
    con.PutText(col, kFirstRow + static_cast<int>(i), heading ? kGreen : kMagenta, kBlack,
                Text(lines[i], width));
  }
}

}  // namespace

void ShowStatistics(Session& s) {
  console::Console& con = s.con;
  s.screen.StopClock();
  con.OpenWindow(2, 2, 80, 24, kBlue, kBlack, console::kSingleFrame);
  con.PutCentredIn(1, 80, 3, kRed, kGreen, " S T A T I S T I C S ");
  ProgressLine progress(con, 12, kGreen, kBlack, "Counting");
  CatalogueStatistics stats;
  int code = CountCatalogue(*s.files.AlbumFile.file, s.files.SongFile.file.get(), stats,
                            [&](int64_t done, int64_t total) { progress.Show(done, total); });
  if (code != 0) platform::IoErrorStop("cannot read the catalogue", code);
  con.BlankArea(3, 12, 79, 12, kMagenta, kBlack);
  DrawColumn(con, 4, 24, Totals(stats));
  DrawColumn(con, 30, 22, Classes(stats, s.ConfigRecord));
  DrawColumn(con, 56, 22, Decades(stats));
  con.PutCentredIn(1, 80, 23, kGreen, kBlack, "PRESS ANY KEY TO CONTINUE");
  con.GetKey();
  con.CloseWindow();
  s.screen.StartClock();
}

}  // namespace catalog
