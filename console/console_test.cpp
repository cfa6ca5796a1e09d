// Cell writes, console writes, windows and screen stores, waits.
#include "console/console.h"

#include <gtest/gtest.h>

#include "console/headless_rig.h"

namespace console {
namespace {

// Ten characters from column 75 fill only columns 75..80 (six cells). The rest is dropped, not
// wrapped onto row 2. PutText leaves the cursor where MoveCursor put it. Foreground 14 on
// background 1 gives attribute 0x1E.
TEST(CellWrites, PutTextCutsAtTheRightEdgeAndKeepsTheCursor) {
  HeadlessRig rig;
  rig.con.MoveCursor(5, 5);
  rig.con.PutText(75, 1, 14, 1, "ABCDEFGHIJ");
  EXPECT_EQ(rig.TextAt(75, 1, 6), "ABCDEF");
  EXPECT_EQ(rig.AttrAt(75, 1), 0x1E);
  EXPECT_EQ(rig.TextAt(1, 2, 4), "    ");
  EXPECT_EQ(rig.con.CursorCol(), 5);
  EXPECT_EQ(rig.con.CursorRow(), 5);
}

// Past the right edge a cell index runs into the next row: debug builds stop
// there (release builds keep the writers' own clipping).
TEST(CellWrites, ACellOutsideTheScreenStopsDebugBuilds) {
  CellBuffer screen;
  EXPECT_DEBUG_DEATH(screen.At(kColumns + 1, 1).ch = 'X', "Valid");
  // As a flat index, column 0 of row 2 would be the last cell of row 1, so the check must test
  // column and row separately and reject it.
  EXPECT_DEBUG_DEATH(screen.At(0, 2).ch = 'X', "Valid");
}

// PutCentred starts at 40 minus half the length. PutCentredIn uses the span's width col2 - col1 +
// 1 (31 for 25..55). Both place ABCD at column 38, and text wider than its span starts at col1.
TEST(CellWrites, CentringRules) {
  HeadlessRig rig;
  rig.con.PutCentred(3, 7, 0, "ABCD");  // from 40 - 2
  EXPECT_EQ(rig.TextAt(38, 3, 4), "ABCD");
  rig.con.PutCentredIn(25, 55, 4, 7, 0, "ABCD");  // 25 + (31 - 4) div 2
  EXPECT_EQ(rig.TextAt(38, 4, 4), "ABCD");
  rig.con.PutCentredIn(10, 12, 5, 7, 0, "ABCD");  // too wide: from col1
  EXPECT_EQ(rig.TextAt(10, 5, 4), "ABCD");
}

TEST(CellWrites, BlinkingForegroundAndAreas) {
  // The expected values show the attribute layout: background in bits 4..6, the foreground's low
  // four bits in bits 0..3, and a foreground of 128 or more setting bit 7. So 142 on 1 gives 0x80
  // | 0x10 | 0x0E = 0x9E.
  EXPECT_EQ(ColorAttr(132, 0), 0x84);
  EXPECT_EQ(ColorAttr(142, 1), 0x9E);
  EXPECT_EQ(ColorAttr(14, 4), 0x4E);
  HeadlessRig rig;
  rig.con.FillArea(1, 1, 80, 25, 14, 1, 176);
  // BlankArea covers columns 2..78 and rows 2..23. So (79, 23) lies outside it and keeps the fill
  // byte 176, while (2, 2) becomes a blank.
  rig.con.BlankArea(2, 2, 78, 23, 14, 1);
  EXPECT_EQ(rig.con.Screen().At(1, 1).ch, 176);
  EXPECT_EQ(rig.con.Screen().At(2, 2).ch, ' ');
  EXPECT_EQ(rig.con.Screen().At(79, 23).ch, 176);
  rig.con.PutText(1, 25, 7, 0, "KEEP");
  // RecolorArea changes only attributes: the characters stay, and foreground 2 on background 0
  // gives 0x02.
  rig.con.RecolorArea(1, 25, 80, 25, 2, 0);
  EXPECT_EQ(rig.TextAt(1, 25, 4), "KEEP");
  EXPECT_EQ(rig.AttrAt(1, 25), 0x02);
}

TEST(CellWrites, BoxStyles) {
  struct Case {
    int style;
    uint8_t topLeft, horizontal, vertical, bottomRight;
  };
  // Each style draws its own corner, horizontal and vertical bytes. The inside of the box, here
  // (15, 6), is blanked in the box colours 14 on 4, attribute 0x4E.
  for (Case c :
       {Case{1, 218, 196, 179, 217}, Case{2, 201, 205, 186, 188}, Case{4, 213, 205, 179, 190}}) {
    HeadlessRig rig;
    rig.con.DrawFilledBox(10, 5, 20, 8, 14, 4, c.style);
    const CellBuffer& s = rig.con.Screen();
    EXPECT_EQ(s.At(10, 5).ch, c.topLeft) << c.style;
    EXPECT_EQ(s.At(15, 5).ch, c.horizontal) << c.style;
    EXPECT_EQ(s.At(15, 8).ch, c.horizontal) << c.style;
    EXPECT_EQ(s.At(10, 6).ch, c.vertical) << c.style;
    EXPECT_EQ(s.At(20, 8).ch, c.bottomRight) << c.style;
    EXPECT_EQ(s.At(15, 6).ch, ' ') << c.style;
    EXPECT_EQ(s.At(15, 6).attr, 0x4E) << c.style;
  }
}

TEST(ConsoleWrites, WrapAtColumn80AndScrollAtTheBottom) {
  HeadlessRig rig;
  rig.con.SetTextColor(5);
  rig.con.SetTextBackground(1);
  rig.con.MoveCursor(60, 3);
  rig.con.Write("Record: 12345/12345   ");  // 22 characters from column 60
  // Columns 60..80 take the first 21 characters. The 22nd, a blank, wraps to column 1 of row 4 and
  // leaves the cursor at column 2. Attribute 0x15 is colour 5 on background 1.
  EXPECT_EQ(rig.TextAt(60, 3, 21), "Record: 12345/12345  ");
  EXPECT_EQ(rig.TextAt(1, 4, 1), " ");
  EXPECT_EQ(rig.con.CursorCol(), 2);
  EXPECT_EQ(rig.con.CursorRow(), 4);
  EXPECT_EQ(rig.AttrAt(60, 3), 0x15);

  rig.con.MoveCursor(1, 25);
  rig.con.PutText(1, 1, 7, 0, "TOP");
  rig.con.PutText(1, 2, 7, 0, "SECOND");
  // With the cursor on row 25, the line end scrolls the whole screen up one row. SECOND moves from
  // row 2 to row 1, TOP is lost, LAST ends on row 24 and the cursor stays on the bottom row.
  rig.con.WriteLine("LAST");
  EXPECT_EQ(rig.TextAt(1, 1, 6), "SECOND");  // scrolled up one line
  EXPECT_EQ(rig.TextAt(1, 24, 4), "LAST");
  EXPECT_EQ(rig.con.CursorRow(), 25);
}

TEST(ConsoleWrites, TextWindowRestrictsOutputAndClearToEol) {
  HeadlessRig rig;
  rig.con.FillArea(1, 1, 80, 25, 7, 0, 'x');
  rig.con.SetTextWindow(7, 19, 73, 22);
  rig.con.SetTextAttr(0x0F);
  rig.con.MoveCursor(8, 20);
  rig.con.Write(std::string(70, 'A'));  // wraps at column 73 back to column 7
  // Writing stops at column 73, so column 74 keeps its 'x', and continues at the window's left
  // edge, column 7, of row 21. Columns 6 and 11 are untouched.
  EXPECT_EQ(rig.TextAt(73, 20, 2), "Ax");
  EXPECT_EQ(rig.TextAt(6, 21, 6), "xAAAAx");  // 66 on row 20, 4 on row 21
  rig.con.ResetTextWindow();
  rig.con.MoveCursor(1, 24);
  rig.con.SetTextAttr(0x07);
  // After ResetTextWindow the window is the full screen again, so ClearToEol from column 1 blanks
  // all 80 cells of row 24.
  rig.con.ClearToEol();
  EXPECT_EQ(rig.RowText(24), std::string(80, ' '));
}

TEST(Windows, NestedWindowsRestoreAreaAndCursorExactly) {
  HeadlessRig rig;
  rig.con.FillArea(1, 1, 80, 25, 14, 1, 176);
  rig.con.PutText(30, 10, 2, 0, "UNDER");
  const CellBuffer before = rig.con.Screen();
  rig.con.MoveCursor(12, 13);
  rig.con.HideCursor();
  // Each OpenWindow saves the covered area with the cursor's position and shape, and closing
  // restores them in reverse order. The hidden cursor and (12,13) saved by the first window
  // therefore come back only after the second window is closed.
  rig.con.OpenWindow(1, 10, 80, 14, 0, 5, kDoubleFrame);
  rig.con.NormalCursor();
  rig.con.MoveCursor(3, 3);
  rig.con.OpenWindow(25, 8, 55, 12, 14, 4, kDoubleFrame);
  EXPECT_EQ(rig.con.OpenWindows(), 2);
  rig.con.CloseWindow();
  EXPECT_EQ(rig.con.CursorCol(), 3);
  rig.con.CloseWindow();
  EXPECT_TRUE(rig.con.Screen().cells == before.cells);
  EXPECT_EQ(rig.con.CursorCol(), 12);
  EXPECT_EQ(rig.con.CursorRow(), 13);
  EXPECT_EQ(rig.con.GetCursorShape(), CursorShape::kHidden);
  rig.con.CloseWindow();  // none open: nothing happens
  EXPECT_TRUE(rig.con.Screen().cells == before.cells);
}

TEST(Windows, ScreenStorePutsBackARectangle) {
  HeadlessRig rig;
  rig.con.PutText(44, 21, 14, 1, "ORIGINAL TEXT");
  rig.con.SaveScreen(1);
  rig.con.PutText(44, 21, 14, 1, " Enter Song Titles? (Y/N) _      ");
  // Slot 1 holds the whole screen as it was at SaveScreen. This call copies columns 44..78 of row
  // 21 (35 cells) from it back to (44, 21), giving the 13 original characters and 22 saved blanks.
  rig.con.RestoreScreenPart(1, 44, 21, 78, 21, 44, 21);
  EXPECT_EQ(rig.TextAt(44, 21, 35), "ORIGINAL TEXT" + std::string(22, ' '));
}

TEST(Waits, DelayRunsTheTickAndKeepsKeys) {
  HeadlessRig rig;
  int ticks = 0;
  rig.ticks.SetHandler([&] { ++ticks; });
  rig.backend.PushKey('k');
  int64_t start = rig.env.MonotonicMs();
  // The rig's clock advances exactly the requested 2000 ms. At 18.2 ticks a second that is 2 ×
  // 18.2 = 36.4 ticks, and the key pushed before the wait stays queued for GetKey.
  rig.con.Delay(2000);
  EXPECT_EQ(rig.env.MonotonicMs() - start, 2000);
  EXPECT_NEAR(ticks, 36, 1);  // 18.2 a second
  EXPECT_EQ(rig.con.GetKey(), 'k');
}

TEST(Waits, ScriptedPauseLetsTicksRunWhileWaitingForAKey) {
  HeadlessRig rig;
  int ticks = 0;
  rig.ticks.SetHandler([&] { ++ticks; });
  // The tick handler keeps running through the scripted 10 000 ms wait before F1: 10 × 18.2 = 182
  // ticks.
  rig.backend.PushWait(10000);
  rig.backend.PushKey(kF1);
  EXPECT_EQ(rig.con.GetKey(), kF1);
  EXPECT_NEAR(ticks, 182, 1);
}

TEST(Waits, KeyPressedPresentsOnlyWhatChanged) {
  HeadlessRig rig;
  rig.con.PutText(1, 1, 14, 1, "A");
  // This first KeyPressed presents the screen PutText changed, and the count taken after it is the
  // baseline.
  EXPECT_FALSE(rig.con.KeyPressed());
  const int presents = rig.backend.PresentCount();
  for (int i = 0; i < 100; ++i) rig.con.KeyPressed();
  EXPECT_EQ(rig.backend.PresentCount(), presents);  // nothing changed, nothing presented
  rig.con.PutText(1, 1, 14, 1, "B");
  // A changed cell and a moved cursor each make exactly one further present.
  rig.con.KeyPressed();
  rig.con.MoveCursor(5, 5);
  rig.con.KeyPressed();
  EXPECT_EQ(rig.backend.PresentCount(), presents + 2);
  EXPECT_EQ(rig.backend.Presented().At(1, 1).ch, 'B');
  EXPECT_EQ(rig.backend.PresentedCursorCol(), 5);
}

TEST(Waits, LeavingFromTheSizeMessageStopsWithItsMessage) {
  // A backend that reports the user's asking to leave, as the terminal does
  // for F9 or Ctrl-C while it is too small.
  class LeavingBackend : public HeadlessBackend {
   public:
    using HeadlessBackend::HeadlessBackend;
    // Every read reports a request to leave, so the first GetKey takes that path.
    Key ReadKey(int64_t) override { return kLeaveAsked; }
  };
  HeadlessRig rig;
  LeavingBackend backend(rig.env);
  Console con(rig.env, backend, rig.ticks);
  testing::internal::CaptureStderr();
  // Run catches the stop and returns its exit code, 0 here, while the message goes to standard
  // error.
  EXPECT_EQ(rig.Run([&] { con.GetKey(); }), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "DISCARIA: left while the terminal was too small; all files were closed.\n");
}

TEST(Waits, ChimeAndAnEndedScriptStopThroughTheStopPath) {
  HeadlessRig rig;
  bool exitRan = false;
  rig.exits.Add([&] { exitRan = true; });
  // Chime sounds 800 Hz for 150 ms, then 600 Hz for 100 ms. GetKey with no scripted keys ends the
  // script, which stops through the same path with exit code 129 and runs the registered exit
  // handlers.
  int code = rig.Run([&] {
    rig.con.Chime();
    rig.con.GetKey();
  });
  ASSERT_EQ(rig.backend.Tones().size(), 2u);
  EXPECT_EQ(rig.backend.Tones()[0].hz, 800);
  EXPECT_EQ(rig.backend.Tones()[0].ms, 150);
  EXPECT_EQ(rig.backend.Tones()[1].hz, 600);
  EXPECT_EQ(rig.backend.Tones()[1].ms, 100);
  EXPECT_EQ(code, 129);
  EXPECT_TRUE(exitRan);
}

}  // namespace
}  // namespace console
