// The report dialog: see report_options.h.
#include "reports/report_options.h"

#include <string_view>

#include "catalog/album_orders.h"
#include "console/colours.h"
#include "console/key_codes.h"
#include "console/line_input.h"

namespace reports {
namespace {

using namespace console::colours;

// A letter typed as text, upper-cased; 0 for every other key.
console::KeyCode UpperLetter(console::Key key) {
  // Only keys the console marks as text can answer; Esc, function keys and Enter give 0, which
  // ReadChoice never accepts.
  if (!key.IsText()) return 0;
  // Only ASCII lower case is shifted: 'g' (103) becomes 'G' (71); digits and other text keys pass
  // through unchanged and simply fail the letter search.
  return key.code >= 'a' && key.code <= 'z' ? key.code - 'a' + 'A' : key.code;
}

// Reads keys with the cursor at (col,row) until one of `letters` (either
// case) or, when `escLeaves`, Esc; a letter is echoed there in capitals.
console::KeyCode ReadChoice(console::Console& con, int col, int row, std::string_view letters,
                            bool escLeaves = false) {
  // The cursor waits in the answer field, so the echoed capital lands where the cursor was shown.
  con.MoveCursor(col, row);
  for (;;) {
    console::Key read = con.GetKey();
    // Esc is tested before UpperLetter because it is not text and would otherwise turn into 0 and
    // be ignored like any other key.
    if (escLeaves && read == console::kEsc) return console::kEsc;
    console::KeyCode key = UpperLetter(read);
    // The bounds keep out 0 and codes too wide for a char before the search; a key that fails
    // loops silently, with no tone.
    if (key > 0 && key < 128 && letters.find(static_cast<char>(key)) != std::string_view::npos) {
      con.PutText(col, row, kYellow, kRed, std::string(1, static_cast<char>(key)));
      return key;
    }
  }
}

}  // namespace

ReportOptions AskReportOptions(console::Console& con) {
  ReportOptions options;
  con.NormalCursor();
  // The window covers rows 17..23, and CloseWindow puts back what was under it on both ways out.
  con.OpenWindow(1, 17, 80, 23, kYellow, kRed, console::kDoubleSingleFrame);
  con.PutCentred(17, kBlue, kLightGrey, "REPORT TYPE");
  con.PutText(12, 18, kYellow, kRed, "Full or Brief Report (F/B)? ");
  con.PutCentred(23, kYellow, kRed, " ESC to Quit ");
  // Only this question passes escLeaves, so Esc is ignored at every later question.
  console::KeyCode type = ReadChoice(con, 40, 18, "FB", true);
  if (type == console::kEsc) {
    con.CloseWindow();
    // ReportType is still its default 'N', which ReportCommand takes as no report.
    return options;
  }
  options.ReportType = static_cast<char>(type);
  con.BlankArea(5, 19, 75, 21, kYellow, kRed);
  if (options.ReportType == 'F') {
    con.PutCentred(19, kYellow, kRed, "Report Order by");
    con.PutText(3, 20, kYellow, kRed,
                "T)itle, C)lass, N)ame, L)abel, cataloG) #, P)rogram Date or M)edium ?");
    // A full report accepts every order's letter; the brief branch below restricts the letters to
    // the orders marked briefReport.
    options.ReportOrder = static_cast<char>(ReadChoice(con, 73, 20, catalog::OrderLetters()));
    con.PutText(3, 21, kYellow, kRed, "Single or Multiple Line (S/M)? ");
    options.LineStyle = static_cast<char>(ReadChoice(con, 34, 21, "SM"));
    // Column 26 writes over the end of the line-style question, and AskYesNo starts at No (0).
    console::AskYesNo(con, 26, 21, "Include Song Titles? (Y/N) ", 0, options.IncludeTitles);
  } else {
    con.PutText(12, 19, kYellow, kRed, "Report Order by T)itle, C)lass, N)ame ? ");
    options.ReportOrder = static_cast<char>(
        ReadChoice(con, 52, 19, catalog::OrderLetters(&catalog::AlbumOrder::briefReport)));
  }
  con.CloseWindow();
  return options;
}

}  // namespace reports
