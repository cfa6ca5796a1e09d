// The multiple-line full report, per album:
//
//   "   " n ". " "Album Title: " Title
//   "        Artist Name: " Artist
//   "        Label: " label21 "Catalog#: " catalog23 "Prod. Date: " ProgramDate
//   "        Program Class: " class21 "Medium: " Medium
//   "        " Comment                      (when the comment is not empty)
//   the song titles                         (when asked for: SongTitlesBlock)
//   an empty line
//
// Values without a width are printed whole. The order's field is stressed:
// the title from "Album Title: " to the end of its line; the artist's whole
// line; "        Label: " and label21; "Catalog#: " and catalog23; the
// program date from "Prod. Date: " to the end of its line; "        Program
// Class: " and class21; the medium from "Medium: " to the end of its line.
// The stress ends before the line's CR LF.
#include "catalog/album_orders.h"
#include "catalog/records.h"
#include "console/text.h"
#include "reports/report_page.h"
#include "reports/report_writers.h"

namespace reports {
namespace {

using Pieces = std::vector<std::string>;

// The line of the block (1..4) that holds each field and its pieces that
// are stressed.
struct FieldStress {
  catalog::FieldSpec field;
  int line;
  size_t from, to;
};
constexpr FieldStress kStress[] = {
    {catalog::kTitleField, 1, 1, 3},       {catalog::kArtistField, 2, 0, 1},
    {catalog::kLabelField, 3, 0, 2},       {catalog::kCatalogNoField, 3, 2, 4},
    {catalog::kProgramDateField, 3, 4, 6}, {catalog::kClassField, 4, 0, 2},
    {catalog::kMediumField, 4, 2, 4},
};

void WriteLine(ReportRun& run, catalog::FieldSpec stressed, int line, Pieces pieces) {
  size_t from = 0, to = 0;
  for (const FieldStress& s : kStress) {
    if (s.field == stressed && s.line == line) from = s.from, to = s.to;
  }
  pieces.push_back("\r\n");
  WriteStressed(run, pieces, from, to);
}

// The song titles of run.album, when it has a song-title record: a page
// break first when the block could take the count past 50 lines, then
// "*** Titles ***" (not counted) and each song that is not empty.
void SongTitlesBlock(ReportRun& run) {
  if (run.LineCount + 14 > 50) NewReportPage(run);
  ReportContext& r = run.r;
  std::string key = catalog::MakeAlbumKeys(run.album).song;
  int32_t songRecNo = 0;
  r.store.FindKey(r.files.SongIndex, songRecNo, key);
  if (!r.store.StoreOk) return;
  catalog::SongTitleRecord songs;
  r.store.GetRec(r.files.SongFile, songRecNo, songs.bytes.data());
  run.Line("        *** Titles ***");
  for (size_t i = 0; i < catalog::kSongCount; ++i) {
    std::string song = songs.Song(i);
    if (song.empty()) continue;
    run.Line(std::string(12, ' ') + song);
    run.LineCount += 1;
  }
}

}  // namespace

void MultiLineReport(ReportContext& r, ReportOutput& out, char order, bool includeTitles) {
  ReportLayout layout;
  layout.firstRule = RuleLine();
  layout.pageFull = [](uint8_t lineCount) { return lineCount >= 50; };
  layout.pausable = true;
  const catalog::FieldSpec stressed = catalog::OrderOfLetter(order)->field;
  layout.writeAlbum = [stressed, includeTitles](ReportRun& run) {
    using console::PadRight;
    const catalog::AlbumRecord& a = run.album;
    WriteLine(run, stressed, 1,
              {"   " + console::IntText(run.albumNumber) + ". ", "Album Title: ", a.Title()});
    WriteLine(run, stressed, 2, {"        Artist Name: " + a.Artist()});
    WriteLine(run, stressed, 3,
              {"        Label: ", PadRight(a.Label(), 21),
               "Catalog#: ", PadRight(a.CatalogNo(), 23), "Prod. Date: ", a.ProgramDate()});
    WriteLine(run, stressed, 4,
              {"        Program Class: ", PadRight(a.Class(), 21), "Medium: ", a.Medium()});
    if (!a.Comment().empty()) run.Line("        " + a.Comment());
    if (includeTitles) SongTitlesBlock(run);
    run.Line("");
    run.LineCount += 6;
  };
  RunReport(r, out, order, layout);
}

}  // namespace reports
