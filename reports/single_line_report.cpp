// The single-line full report: one line of every field per album, 157
// characters, the same characters in every order:
//
//   4 blanks, n, ".  " (n < 10) / ". " (n < 100) / "." (otherwise),
//   title45, blank, artist25, blank, label20, blank, catalog15, blank,
//   date4, blank, class21, blank, medium13, CR LF
//
// and, when the comment cut or filled to 60 does not begin with a blank, a
// second line of the order's indent and that comment60.
//
//   the order's field  stressed                                    comment indent
//   title              title45 and the blank after it              15
//   class              the blank before class21 and class21        19
//   artist             the blank before artist25 and artist25      19
//   label              the blank before label20 and label20        19
//   catalogue number   the blank before catalog15 and catalog15    19
//   medium             the blank before medium13, medium13, CR LF  18
//   program date       the blank before date4 and date4            18
#include "catalog/album_orders.h"
#include "console/text.h"
#include "reports/report_page.h"
#include "reports/report_writers.h"

namespace reports {
namespace {

struct FieldStress {
  catalog::FieldSpec field;
  size_t from, to;  // pieces of the line, as WriteStressed takes them
  int commentIndent;
};

// Pieces: 0 number, 1 title, 2 blank, 3 artist, 4 blank, 5 label, 6 blank,
// 7 catalogue number, 8 blank, 9 date, 10 blank, 11 class, 12 blank,
// 13 medium, 14 line end.
constexpr FieldStress kStress[] = {
    {catalog::kTitleField, 1, 3, 15},        {catalog::kClassField, 10, 12, 19},
    {catalog::kArtistField, 2, 4, 19},       {catalog::kLabelField, 4, 6, 19},
    {catalog::kCatalogNoField, 6, 8, 19},    {catalog::kMediumField, 12, 15, 18},
    {catalog::kProgramDateField, 8, 10, 18},
};

std::string AlbumNumber(int32_t n) {
  const char* stop = n < 10 ? ".  " : n < 100 ? ". " : ".";
  return "    " + console::IntText(n) + stop;
}

}  // namespace

void SingleLineReport(ReportContext& r, ReportOutput& out, char order) {
  const catalog::FieldSpec field = catalog::OrderOfLetter(order)->field;
  FieldStress stress = kStress[0];
  for (const FieldStress& s : kStress) {
    if (s.field == field) stress = s;
  }
  ReportLayout layout;
  layout.firstRule = std::string(4, ' ') + std::string(90, '=');
  layout.pageFull = [](uint8_t lineCount) { return lineCount > 53; };
  layout.pausable = true;
  layout.condensed = true;
  layout.writeAlbum = [stress](ReportRun& run) {
    using console::PadRight;
    const catalog::AlbumRecord& a = run.album;
    WriteStressed(run,
                  {AlbumNumber(run.albumNumber), PadRight(a.Title(), 45), " ",
                   PadRight(a.Artist(), 25), " ", PadRight(a.Label(), 20), " ",
                   PadRight(a.CatalogNo(), 15), " ", PadRight(a.ProgramDate(), 4), " ",
                   PadRight(a.Class(), 21), " ", PadRight(a.Medium(), 13), "\r\n"},
                  stress.from, stress.to);
    std::string comment = PadRight(a.Comment(), 60);
    if (comment[0] != ' ') run.Line(std::string(stress.commentIndent, ' ') + comment);
    run.LineCount += 1;
  };
  RunReport(r, out, order, layout);
}

}  // namespace reports
