// The print job: see print_job.h.
#include "reports/print_job.h"

#include "console/colours.h"
#include "console/key_codes.h"
#include "reports/printer_status.h"

namespace reports {
namespace {

using namespace console::colours;
constexpr int kBlinkingYellow = kYellow + kBlink;

}  // namespace

void StartPrintJob(console::Console& con) {
  PrinterState state = PrinterStatusText(PrinterStatus(con));
  // A nonzero index is off line or out of paper; the window waits for any key, and printing goes
  // ahead whatever the printer's state then.
  if (state.index != 0) {
    con.OpenWindow(25, 8, 55, 12, kYellow, kRed, console::kDoubleFrame);
    con.PutCentredIn(25, 55, 9, kYellow, kRed, "Printer");
    con.PutCentredIn(25, 55, 10, kYellow, kRed, state.text);
    con.PutCentredIn(25, 55, 11, kYellow, kRed, "Fix, Press Any Key");
    con.GetKey();
    con.CloseWindow();
  }
  // The reset follows the status window, so it happens after the user had the chance to fix the
  // printer.
  con.ResetPrinter();
  con.OpenWindow(30, 8, 50, 12, kYellow, kRed, console::kDoubleFrame);
  con.PutText(36, 10, kYellow, kRed, "Printing");
  con.Present();  // seen while the report is written
}

void EndPrintJob(console::Console& con) {
  con.CloseWindow();
}

void PauseReport(console::Console& con) {
  con.PutCentredIn(30, 50, 9, kYellow, kRed, "F10 = Continue");
  // The leading and trailing blanks let this text cover the "Printing" written at column 32.
  con.PutText(32, 10, kBlinkingYellow, kRed, "     Paused  ");
  // Only F10 ends the pause; every other key is read and discarded.
  while (con.GetKey() != console::kF10) {
  }
  // Blanks row 9 from column 32 to 48, clearing "F10 = Continue".
  con.BlankArea(32, 9, 48, 9, kYellow, kRed);
  con.PutText(32, 10, kYellow, kRed, "    Printing");
}

}  // namespace reports
