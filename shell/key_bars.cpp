// Key bars and the help window: see key_bars.h.
#include "shell/key_bars.h"

#include <string>

#include "console/colours.h"
#include "shell/clock.h"

namespace shell {
namespace {

using namespace console::colours;

// One key of a bar: its name at keyCol, its text at textCol, both on row 25.
struct KeyBarEntry {
  int keyCol;
  const char* key;
  int textCol;
  const char* text;
};

// The array is taken by reference, so N is its length and the loop covers every entry.
template <size_t N>
void ShowKeyBar(console::Console& con, const KeyBarEntry (&entries)[N]) {
  for (const KeyBarEntry& e : entries) {
    con.PutText(e.keyCol, 25, kCyan, kBlue, e.key);
    con.PutText(e.textCol, 25, kYellow, kBlue, e.text);
  }
}

}  // namespace

void ShowMainKeyBar(console::Console& con) {
  // The entries lie end to end: " F1" takes columns 1-3, "-Help " 4-9, "F2" 10-11, and so on to
  // "-Quit " at 75-80, so the bar leaves no column of an earlier bar.
  static constexpr KeyBarEntry kBar[] = {
      {1, " F1", 4, "-Help "},    {10, "F2", 12, "-Add "},      {17, "F3", 19, "-Find "},
      {25, "F4", 27, "-Next "},   {33, "F5", 35, "-Previous "}, {45, "F6", 47, "-Report "},
      {55, "F7", 57, "-Delete "}, {65, "F8", 67, "-Edit "},     {73, "F9", 75, "-Quit "},
  };
  ShowKeyBar(con, kBar);
}

void ShowEditKeyBar(console::Console& con) {
  // The trailing blanks of the last text reach column 80 (55 + 26 - 1).
  static constexpr KeyBarEntry kBar[] = {
      {1, "        ESC", 12, "-Escape  "},
      {21, "END", 24, "-Save  "},
      {31, "ALT D", 36, "-Erase Field  "},
      {50, "ALT E", 55, "-Erase All Fields         "},
  };
  ShowKeyBar(con, kBar);
}

void ShowBrowseKeyBar(console::Console& con) {
  // "-Quit Browse      " at column 63 takes 18 cells and ends at column 80.
  static constexpr KeyBarEntry kBar[] = {
      {1, "  \x18", 4, "-Scroll Up "},       {15, " \x19", 17, "-Scroll Down "},
      {30, " PgUp", 35, "-Page Up "},        {44, " PgDn", 49, "-Page Down "},
      {60, " F8", 63, "-Quit Browse      "},
  };
  ShowKeyBar(con, kBar);
}

void ShowFoundKeyBar(console::Console& con) {
  // "-Back" at column 76 ends at column 80.
  static constexpr KeyBarEntry kBar[] = {
      {1, "  \x18", 4, "-Scroll Up "}, {15, " \x19", 17, "-Scroll Down "},
      {30, " PgUp", 35, "-Page Up "},  {44, " PgDn", 49, "-Page Down "},
      {60, " Enter", 66, "-Show  "},   {73, "Esc", 76, "-Back"},
  };
  ShowKeyBar(con, kBar);
}

void ShowHelp(console::Console& con, Clock& clock) {
  // The window covers row 2, where the clock's cells are, so the clock is stopped first; otherwise
  // a tick would write its cells over the window.
  clock.StopClock();
  con.OpenWindow(2, 2, 80, 24, kBlue, kBlack, console::kSingleFrame);
  con.PutCentredIn(1, 80, 3, kRed, kGreen, " H E L P   S C R E E N ");
  static constexpr const char* kLeft[] = {
      "F1  -  This Screen",
      "F2  -  Add a new record",
      "F3  -  Find and edit a record",
      "F4  -  View Next record",
      "F5  -  View previous record",
      "F6  -  Create Reports",
      "F7  -  Delete a record",
      "F8  -  Edit current record",
      "F9  -  Quit DISCARIA",
      "F10 -  Exit/Save Entry/Edit Screen",
  };
  static constexpr const char* kRight[] = {
      "Control A  -  Multiple Entry",
      "Control B  -  Select Paging Mode",
      "Control C  -  Select Browsing Screen",
      "Control F  -  Find by Any Part of a Name",
      "Control N  -  Statistics of the Catalogue",
      "Control T  -  Song Titles",
  };
  // Ten lines on the left from row 8 and six on the right, at column 40.
  for (int i = 0; i < 10; ++i) con.PutText(3, 8 + i, kMagenta, kBlack, kLeft[i]);
  for (int i = 0; i < 6; ++i) con.PutText(40, 8 + i, kMagenta, kBlack, kRight[i]);
  con.PutCentredIn(1, 80, 23, kGreen, kBlack, "PRESS ANY KEY TO CONTINUE");
  // Any key will do; the key itself is thrown away.
  con.GetKey();
  con.CloseWindow();
  // Restarted after CloseWindow, so the cells it copies are the ones left once the window is gone.
  clock.StartClock(3, 2);
}

void WriteBlanks(console::Console& con, int n) {
  // Zero or a negative count writes nothing.
  if (n > 0) con.Write(std::string(static_cast<size_t>(n), ' '));
}

}  // namespace shell
