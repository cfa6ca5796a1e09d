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
//   order  stressed                                    comment indent
//   T      title45 and the blank after it              15
//   C      the blank before class21 and class21        19
//   N      the blank before artist25 and artist25      19
//   L      the blank before label20 and label20        19
//   G      the blank before catalog15 and catalog15    19
//   M      the blank before medium13, medium13, CR LF  18
//   P      the blank before date4 and date4            18
#include "console/text.h"
#include "reports/report_page.h"
#include "reports/report_writers.h"

namespace reports {
namespace {

struct OrderStress {
  char order;
  size_t from, to;  // pieces of the line, as WriteStressed takes them
  int commentIndent;
};

// Pieces: 0 number, 1 title, 2 blank, 3 artist, 4 blank, 5 label, 6 blank,
// 7 catalogue number, 8 blank, 9 date, 10 blank, 11 class, 12 blank,
// 13 medium, 14 line end.
constexpr OrderStress kStress[] = {
    {'T', 1, 3, 15}, {'C', 10, 12, 19}, {'N', 2, 4, 19},  {'L', 4, 6, 19},
    {'G', 6, 8, 19}, {'M', 12, 15, 18}, {'P', 8, 10, 18},
};

std::string AlbumNumber(int32_t n) {
  const char* stop = n < 10 ? ".  " : n < 100 ? ". " : ".";
  return "    " + console::IntText(n) + stop;
}

}  // namespace

void SingleLineReport(ReportContext& r, ReportOutput& out, char order) {
  OrderStress stress = kStress[0];
  for (const OrderStress& s : kStress) {
    if (s.order == order) stress = s;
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
