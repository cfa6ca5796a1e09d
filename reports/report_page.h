// What the three report writers share: the state of one report, its page
// headers, the walk over one album index with the page-break test, and the
// closing codes.
//
// Every page begins with Pitch12Code, EmphasizedOnCode, the header line,
// EmphasizedOffCode, an empty line, a rule line and an empty line. The header
// line is 8 blanks, "Discaria Report, page - ", the page number right-aligned
// in 2 columns, 9 blanks, the date, 2 blanks and the time. The page count is
// not kept to 8 bits: page 256 prints as 256, not as 0. Printer codes are
// written as the raw bytes the settings hold; an empty code writes nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/records.h"
#include "config/config_record.h"
#include "reports/report_command.h"
#include "reports/report_output.h"

namespace reports {

// The state of one report while it is written.
struct ReportRun {
  ReportContext& r;
  ReportOutput& out;
  uint8_t LineCount = 0;    // lines counted on the current page
  int PageNumber = 1;       // widened: it does not wrap after 255
  int32_t albumNumber = 1;  // 1 for the first album printed, never restarted
  catalog::AlbumRecord album;

  // The printer code `id` of the settings.
  void Code(config::PrinterCodeId id) { out.Write(r.config.printerCodes[id]); }
  void Line(std::string_view text) { out.Line(text); }
};

// A line of a report as pieces, some of them stressed: EmphasizedOnCode goes
// before piece `stressFrom` and EmphasizedOffCode before piece `stressTo` (or
// after the last piece when `stressTo` is the count of pieces); nothing when
// `stressFrom` = `stressTo`. The pieces carry their own line end.
void WriteStressed(ReportRun& run, const std::vector<std::string>& pieces, size_t stressFrom,
                   size_t stressTo);

// 8 blanks and 83 "=", the rule of every page but the first single-line one.
std::string RuleLine();
// The header of the page `run.PageNumber` with `rule` under it; LineCount 0.
void WriteReportHeader(ReportRun& run, std::string_view rule);
// The page break of all three writers: FormFeedCode, CondensedOffCode, the
// next page number, and its header with RuleLine().
void NewReportPage(ReportRun& run);

// How one writer lays out its report.
struct ReportLayout {
  std::string firstRule;  // the rule under the first header
  // True when the page is full before the next album, from LineCount.
  std::function<bool(uint8_t)> pageFull;
  bool pausable = false;   // a waiting key pauses it before the next album
  bool condensed = false;  // CondensedOnCode before each album, CondensedOffCode at the end
  // Writes run.album and counts its lines.
  std::function<void(ReportRun&)> writeAlbum;
};

// Runs one report: the print job's start, the first header, every album of
// the index of the order `order` in key order with the page-break test
// (and the pause) before each, then Pitch10Code and FormFeedCode; closes the
// output and ends the print job. The index is left without a position.
// REQUIRES: `out` is open; `order` is the letter of an order.
void RunReport(ReportContext& r, ReportOutput& out, char order, const ReportLayout& layout);

}  // namespace reports
