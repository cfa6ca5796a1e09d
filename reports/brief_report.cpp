// The brief report: one line per album.
//
//   by title   8 blanks, [E], title40, a blank, [/E], artist30, class13
//   by class   [E], 8 blanks, class13, [/E], title40, a blank, artist30
//   by artist  8 blanks, [E], artist30, [/E], title40, a blank, class13
//
// ([E] and [/E] are the emphasized-print codes; titleN is the field cut or
// filled with blanks to N characters.)
#include "catalog/album_orders.h"
#include "console/text.h"
#include "reports/report_page.h"
#include "reports/report_writers.h"

namespace reports {

void BriefReport(ReportContext& r, ReportOutput& out, char order) {
  ReportLayout layout;
  layout.firstRule = RuleLine();
  layout.pageFull = [](uint8_t lineCount) { return lineCount == 53; };
  const catalog::FieldSpec field = catalog::OrderOfLetter(order)->field;
  layout.writeAlbum = [field](ReportRun& run) {
    const catalog::AlbumRecord& a = run.album;
    std::string indent(8, ' ');
    std::string title = console::PadRight(a.Title(), 40);
    std::string artist = console::PadRight(a.Artist(), 30);
    std::string klass = console::PadRight(a.Class(), 13);
    if (field == catalog::kClassField) {
      WriteStressed(run, {indent, klass, title, " ", artist, "\r\n"}, 0, 2);
    } else if (field == catalog::kArtistField) {
      WriteStressed(run, {indent, artist, title, " ", klass, "\r\n"}, 1, 2);
    } else {
      WriteStressed(run, {indent, title, " ", artist, klass, "\r\n"}, 1, 3);
    }
    run.LineCount += 1;
  };
  RunReport(r, out, order, layout);
}

}  // namespace reports
