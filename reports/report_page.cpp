// Headers, page breaks and the walk shared by the report writers: see
// report_page.h.
#include "reports/report_page.h"

#include "catalog/album_orders.h"
#include "catalog/catalog_files.h"
#include "console/text.h"
#include "reports/print_job.h"

namespace reports {

void WriteStressed(ReportRun& run, const std::vector<std::string>& pieces, size_t stressFrom,
                   size_t stressTo) {
  // Equal bounds, e.g. 0 and 0, mean the line carries no emphasis codes.
  bool stressed = stressFrom != stressTo;
  for (size_t i = 0; i < pieces.size(); ++i) {
    // With pieces {number, title, rest} and bounds 1..2, EmphasizedOn goes before the title and
    // EmphasizedOff before the rest.
    if (stressed && i == stressFrom) run.Code(config::EmphasizedOnCode);
    if (stressed && i == stressTo) run.Code(config::EmphasizedOffCode);
    run.out.Write(pieces[i]);
  }
  // The loop never reaches i == pieces.size(), so a stress running to the end is closed here after
  // the last piece.
  if (stressed && stressTo == pieces.size()) run.Code(config::EmphasizedOffCode);
}

std::string RuleLine() {
  return std::string(8, ' ') + std::string(83, '=');
}

void WriteReportHeader(ReportRun& run, std::string_view rule) {
  platform::DateTime now = run.r.con.Env().Now();
  std::string page = console::IntText(run.PageNumber);
  // A one-digit page is padded to two columns ("7" becomes " 7"); 10 and 256 are written as they
  // are.
  if (page.size() < 2) page.insert(0, 2 - page.size(), ' ');
  run.Code(config::Pitch12Code);
  run.Code(config::EmphasizedOnCode);
  run.Line("        Discaria Report, page - " + page + std::string(9, ' ') +
           console::DateText(now) + "  " + console::TimeText(now));
  run.Code(config::EmphasizedOffCode);
  run.Line("");
  run.Line(rule);
  run.Line("");
  // Each new header restarts the count that the layout's pageFull test reads.
  run.LineCount = 0;
}

void NewReportPage(ReportRun& run) {
  // CondensedOff follows the form feed so that the header prints at normal width; RunReport sends
  // CondensedOn again before the next album.
  run.Code(config::FormFeedCode);
  run.Code(config::CondensedOffCode);
  run.PageNumber += 1;
  WriteReportHeader(run, RuleLine());
}

void RunReport(ReportContext& r, ReportOutput& out, char order, const ReportLayout& layout) {
  StartPrintJob(r.con);
  ReportRun run{r, out};
  WriteReportHeader(run, layout.firstRule);
  store::IndexFile& index = *catalog::IndexOfLetter(r.files, order);
  // Without a reset, NextKey would go on from wherever the index was last left instead of from its
  // first key.
  store::Store::ResetPosition(index);
  int32_t recNo = 0;
  std::string key;
  for (;;) {
    r.store.NextKey(index, recNo, key);
    // StoreOk turns false past the last key; an empty index therefore gets only the header and the
    // closing codes.
    if (!r.store.StoreOk) break;
    // The page test comes before an album, never after one, so the last album is followed by the
    // closing codes and not by an empty page.
    if (layout.pageFull(run.LineCount)) NewReportPage(run);
    if (layout.pausable && r.con.KeyPressed()) {
      // Held-back bytes go to the port first, so the printer has everything up to the pause.
      out.Flush();
      PauseReport(r.con);
    }
    // The code is resent for each album because every page break sends CondensedOffCode.
    if (layout.condensed) run.Code(config::CondensedOnCode);
    r.store.GetRec(r.files.AlbumFile, recNo, run.album.bytes.data());
    layout.writeAlbum(run);
    run.albumNumber += 1;
  }
  if (layout.condensed) run.Code(config::CondensedOffCode);
  run.Code(config::Pitch10Code);
  run.Code(config::FormFeedCode);
  // Close flushes the remaining bytes; a failed write or close stops the program there.
  out.Close();
  EndPrintJob(r.con);
}

}  // namespace reports
