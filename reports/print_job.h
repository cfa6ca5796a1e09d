// The print job around every report: the printer status check with its
// window, the printer reset, the "Printing" window, and the pause that a key
// brings about in a full report.
#pragma once

#include "console/console.h"

namespace reports {

// Reads the printer status once. A printer off line or out of paper is shown
// in a window until any key (consumed); printing goes ahead after it. Then
// the printer is reset and the "Printing" window opens; it stays up until
// EndPrintJob.
void StartPrintJob(console::Console& con);

// Takes the "Printing" window down; the screen is as before the job.
void EndPrintJob(console::Console& con);

// Shows "F10 = Continue" and a blinking "Paused" in the "Printing" window and
// reads keys until F10 (the key that caused the pause is the first read);
// then the window reads "Printing" again.
// REQUIRES: the "Printing" window is up.
void PauseReport(console::Console& con);

}  // namespace reports
