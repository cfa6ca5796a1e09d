// The text-screen kit: everything both programs draw and read through.
//
// Positions are (column, row), both from 1, on the 80 x 25 screen; colours are
// the 16 PC text colours (0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta,
// 6 brown, 7 light grey, 8 dark grey, ..., 14 yellow, 15 white); a foreground
// above 15 means the colour 128 lower, blinking.
//
// Two ways of writing are used side by side: cell writes (PutText, areas,
// lines, boxes) at a position in given colours that never move the cursor,
// and console writes (Write, WriteLine) at the cursor in the current console
// colours, which wrap at the right edge of the text window (the whole screen
// unless SetTextWindow narrowed it) and scroll it at the bottom.
//
// Everything writes into the cell buffer; the backend shows what changed
// whenever the program waits (GetKey, KeyPressed, Delay, Tone), and Present
// shows it at once before work that takes a while. Every wait pumps the
// timer tick, so the on-screen clock runs while the program waits, and every
// wait notices a pending stop signal.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/backend.h"
#include "console/cell_buffer.h"
#include "console/key_codes.h"
#include "platform/env.h"
#include "platform/ticks.h"

namespace console {

// Frame styles of boxes and windows.
constexpr int kNoFrame = 0;
constexpr int kSingleFrame = 1;
constexpr int kDoubleFrame = 2;
constexpr int kDoubleSingleFrame = 4;  // double horizontal, single vertical lines

// Colours of the line readers (line_input.h), kept for the whole run.
struct InputColours {
  // AskYesNo: the prompt and the one-character answer field.
  int yesNoPromptFg = 15, yesNoPromptBg = 0;
  int yesNoFieldFg = 0, yesNoFieldBg = 7;
  // AskText: the prompt and the field.
  int linePromptFg = 15, linePromptBg = 0;
  int lineFieldFg = 0, lineFieldBg = 7;
};

class Console {
 public:
  Console(platform::Env& env, Backend& backend, platform::TickSource& ticks);

  platform::Env& Env() { return env_; }
  platform::TickSource& Ticks() { return ticks_; }
  Backend& GetBackend() { return backend_; }
  CellBuffer& Screen() { return screen_; }
  const CellBuffer& Screen() const { return screen_; }

  // ---- cell writes (the cursor does not move) ----
  // The first 80 characters of `text` from (col,row), cut at column 80.
  void PutText(int col, int row, int fg, int bg, std::string_view text);
  void PutAttrText(int col, int row, uint8_t attr, std::string_view text);
  // From column 40 - len div 2.
  void PutCentred(int row, int fg, int bg, std::string_view text);
  // From col1 + (w - len) div 2 when len < w = col2 - col1 + 1, else col1.
  void PutCentredIn(int col1, int col2, int row, int fg, int bg, std::string_view text);
  void BlankArea(int x1, int y1, int x2, int y2, int fg, int bg);
  // New colours, characters kept.
  void RecolorArea(int x1, int y1, int x2, int y2, int fg, int bg);
  void BlankRow(int row, int fg, int bg);
  void FillArea(int x1, int y1, int x2, int y2, int fg, int bg, uint8_t ch);
  // style 1 single line, 2 double line.
  void HorizontalLine(int x1, int x2, int row, int fg, int bg, int style);
  void VerticalLine(int col, int y1, int y2, int fg, int bg, int style);
  // Frame in the style (0 none, 1 single, 2 double, 4 double horizontal with
  // single vertical) and the interior blanked in the colours.
  void DrawFilledBox(int x1, int y1, int x2, int y2, int fg, int bg, int style);

  // ---- windows and screen stores ----
  // Saves the area and the cursor, then draws the box as DrawFilledBox. Up to
  // 10 windows nest. With growing windows on (discprep) the box is drawn
  // growing from its centre.
  void OpenWindow(int x1, int y1, int x2, int y2, int fg, int bg, int style);
  // Restores the latest window's area and cursor; nothing when none is open.
  void CloseWindow();
  int OpenWindows() const;
  void SetGrowingWindows(bool on) { growingWindows_ = on; }
  // Whole screen and cursor into store n (1..10).
  void SaveScreen(int n);
  // The rectangle (x1,y1)-(x2,y2) of store n put back with its top left at (col,row).
  void RestoreScreenPart(int n, int x1, int y1, int x2, int y2, int col, int row);

  // ---- cursor ----
  void MoveCursor(int col, int row);
  int CursorCol() const { return cursorCol_; }
  int CursorRow() const { return cursorRow_; }
  void NormalCursor() { cursorShape_ = CursorShape::kUnderline; }
  void BlockCursor() { cursorShape_ = CursorShape::kBlock; }
  void HideCursor() { cursorShape_ = CursorShape::kHidden; }
  CursorShape GetCursorShape() const { return cursorShape_; }

  // ---- console writes (at the cursor, in the console colours) ----
  void SetTextColor(int fg);       // a foreground above 15 sets the blink bit
  void SetTextBackground(int bg);  // 0..7
  void SetTextAttr(uint8_t attr) { textAttr_ = attr; }
  uint8_t TextAttr() const { return textAttr_; }
  // Characters go to the cursor and it moves on; at the right edge of the text
  // window the line wraps, below its last line the window scrolls up.
  // Control characters: 7 rings the bell, 8 moves back, 10 goes down a line,
  // 13 goes to the left edge.
  void Write(std::string_view text);
  void WriteLine(std::string_view text);  // text, then CR LF
  // Blanks the text window in the console colours, cursor to its top left.
  void ClearScreen();
  // Blanks from the cursor to the right edge of the text window.
  void ClearToEol();
  // Narrows console writes to (x1,y1)-(x2,y2); the cursor goes to its top left.
  void SetTextWindow(int x1, int y1, int x2, int y2);
  void ResetTextWindow() { SetTextWindow(1, 1, kColumns, kRows); }

  // ---- line reader colours ----
  InputColours& Input() { return input_; }

  // ---- keys, time, sound ----
  // Waits for one key. A closed terminal (or an ended test script) stops the
  // program with code 128 + SIGHUP and no message; the user's leaving from
  // the message of a too small terminal stops it with code 0 and a message.
  Key GetKey();
  // True when a key is waiting; the key stays queued. Looks at the terminal
  // once and presents only what changed, so it may be called often.
  bool KeyPressed();
  // Waits `ms` milliseconds; keys typed meanwhile stay queued.
  void Delay(int64_t ms);
  // A speaker tone of `hz` for `ms` (the bell rings once; the wait follows).
  void Tone(int hz, int ms);
  // 800 Hz for 150 ms, then 600 Hz for 100 ms.
  void Chime();
  // The first parallel port's reset pulse.
  void ResetPrinter();
  // Shows the buffer now (done by every wait): nothing when neither the
  // cells nor the cursor changed since the last time.
  void Present();

 private:
  struct SavedWindow {
    int x1, y1, x2, y2;
    std::vector<Cell> area;
    int cursorCol, cursorRow;
    CursorShape shape;
  };
  struct SavedScreen {
    bool used = false;
    CellBuffer screen;
    int cursorCol = 1, cursorRow = 1;
  };

  void WriteChar(uint8_t ch);
  void ScrollTextWindowUp();
  void Frame(int x1, int y1, int x2, int y2, uint8_t attr, int style);
  // Pumps the tick and presents; throws on a pending stop signal.
  void Idle();

  platform::Env& env_;
  Backend& backend_;
  platform::TickSource& ticks_;
  CellBuffer screen_;
  int cursorCol_ = 1, cursorRow_ = 1;
  CursorShape cursorShape_ = CursorShape::kUnderline;
  uint8_t textAttr_ = 0x07;
  int winX1_ = 1, winY1_ = 1, winX2_ = kColumns, winY2_ = kRows;
  std::vector<SavedWindow> windows_;
  std::array<SavedScreen, 10> stores_;
  bool growingWindows_ = false;
  InputColours input_;
  // What the backend was last given.
  CellBuffer presented_;
  int presentedCol_ = 0, presentedRow_ = 0;
  CursorShape presentedShape_ = CursorShape::kUnderline;
  bool presentedOnce_ = false;
};

}  // namespace console
