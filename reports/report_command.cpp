// F6: the report dialog, then the chosen writer on the printer port.
#include "reports/report_command.h"

#include "console/line_input.h"
#include "reports/report_options.h"
#include "reports/report_output.h"
#include "reports/report_writers.h"

namespace reports {

void ReportCommand(ReportContext& r) {
  constexpr int kYellow = 14, kRed = 4;
  console::SetYesNoColours(r.con, kYellow, kRed, kYellow, kRed);
  ReportOptions options = AskReportOptions(r.con);
  if (options.ReportType == 'N') return;
  ReportOutput out(r.con.Env(), r.config.printerPort);
  if (options.ReportType == 'B') {
    BriefReport(r, out, options.ReportOrder);
  } else if (options.LineStyle == 'S') {
    SingleLineReport(r, out, options.ReportOrder);
  } else {
    MultiLineReport(r, out, options.ReportOrder, options.IncludeTitles);
  }
}

}  // namespace reports
