// The three report writers. Each walks one album index from its first key to
// its last and writes every album to `out`, inside the print job (status
// check, "Printing" window), and closes `out` when it ends. An empty index
// gives the first header and the closing codes only.
#pragma once

#include "reports/report_command.h"
#include "reports/report_output.h"

namespace reports {

// One line per album: title, artist and class, the order's field stressed.
// The orders marked for the brief report (catalog/album_orders.h). 53
// albums to a page. Never paused.
void BriefReport(ReportContext& r, ReportOutput& out, char order);

// One numbered line of every field per album in condensed print, the order's
// field stressed, and a second line for a comment that does not begin with a
// blank. Any of the seven orders. 54 albums to a page (a comment line is
// not counted). A waiting key pauses it before the next album.
void SingleLineReport(ReportContext& r, ReportOutput& out, char order);

// A numbered block of four lines per album, a fifth for a comment, then the
// album's song titles when `includeTitles` and an empty line; the order's
// field stressed. Any of the seven orders. A new page once 50 lines are
// counted, and before a song-title block that could take the count past 50.
// A waiting key pauses it before the next album.
void MultiLineReport(ReportContext& r, ReportOutput& out, char order, bool includeTitles);

}  // namespace reports
