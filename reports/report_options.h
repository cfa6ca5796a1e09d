// The F6 dialog: which report, in which order, in which layout, with or
// without song titles.
#pragma once

#include "console/console.h"

namespace reports {

struct ReportOptions {
  char ReportType = 'N';       // 'F' full, 'B' brief, 'N' none (left with Esc)
  char ReportOrder = ' ';      // an order's letter (catalog/album_orders.h)
  char LineStyle = ' ';        // full: 'S' single line, 'M' multiple line; brief: blank
  bool IncludeTitles = false;  // asked for every full report; false for brief ones
};

// Asks in a window over rows 17..23, restored afterwards. Each question
// takes only its letters (either case, echoed in capitals) and ignores every
// other key without a sound; Esc leaves the dialog at the first question
// only. The song-title question is AskYesNo's, starting at No, in the yes/no
// colours set beforehand.
ReportOptions AskReportOptions(console::Console& con);

}  // namespace reports
