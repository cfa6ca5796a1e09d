// Cell writes, console writes, cursor, keys, time and sound: see console.h.
#include "console/console.h"

#include <algorithm>
#include <csignal>

#include "platform/program_stop.h"
#include "platform/signals.h"

namespace console {
namespace {

// Frame characters (code page 437) for one style: corners, horizontal, vertical.
struct FrameChars {
  // Field order matches the brace lists in FrameFor.
  uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};

FrameChars FrameFor(int style) {
  switch (style) {
    case kSingleFrame:
      return {218, 191, 192, 217, 196, 179};
    case kDoubleFrame:
      return {201, 187, 200, 188, 205, 186};
    case kDoubleSingleFrame:
      return {213, 184, 212, 190, 205, 179};
    default:
      // Any other style gives blanks; Frame returns before reaching here for kNoFrame.
      return {' ', ' ', ' ', ' ', ' ', ' '};
  }
}

// Returns max(lo, min(hi, v)), so when hi < lo the result is lo.
int Clamp(int v, int lo, int hi) {
  return std::max(lo, std::min(hi, v));
}

}  // namespace

Console::Console(platform::Env& env, Backend& backend, platform::TickSource& ticks)
    : env_(env), backend_(backend), ticks_(ticks) {}

// ---- cell writes ----

void Console::PutAttrText(int col, int row, uint8_t attr, std::string_view text) {
  // An off-screen row drops the whole text. Columns left of 1 skip characters: text starting at
  // column -2 shows from its fourth character at column 1.
  if (row < 1 || row > kRows) return;
  text = text.substr(0, std::min<size_t>(text.size(), kColumns));
  for (size_t i = 0; i < text.size(); ++i) {
    int c = col + static_cast<int>(i);
    if (c < 1) continue;
    if (c > kColumns) break;
    screen_.At(c, row) = Cell{static_cast<uint8_t>(text[i]), attr};
  }
}

void Console::PutText(int col, int row, int fg, int bg, std::string_view text) {
  PutAttrText(col, row, ColorAttr(fg, bg), text);
}

void Console::PutCentred(int row, int fg, int bg, std::string_view text) {
  // Ten characters start at column 40 - 5 = 35 and end at 44.
  PutText(40 - static_cast<int>(text.size()) / 2, row, fg, bg, text);
}

void Console::PutCentredIn(int col1, int col2, int row, int fg, int bg, std::string_view text) {
  int width = col2 - col1 + 1;
  int len = static_cast<int>(text.size());
  // Columns 11..30 (width 20) with 6 characters start at 11 + 7 = 18. A text as wide as the range
  // or wider starts at col1 and is not cut at col2.
  PutText(len < width ? col1 + (width - len) / 2 : col1, row, fg, bg, text);
}

void Console::FillArea(int x1, int y1, int x2, int y2, int fg, int bg, uint8_t ch) {
  uint8_t attr = ColorAttr(fg, bg);
  // The corners are clamped to the screen before the loops; x1 > x2 or y1 > y2 writes no cell.
  for (int row = Clamp(y1, 1, kRows); row <= Clamp(y2, 1, kRows); ++row) {
    for (int col = Clamp(x1, 1, kColumns); col <= Clamp(x2, 1, kColumns); ++col) {
      screen_.At(col, row) = Cell{ch, attr};
    }
  }
}

void Console::BlankArea(int x1, int y1, int x2, int y2, int fg, int bg) {
  FillArea(x1, y1, x2, y2, fg, bg, ' ');
}

void Console::RecolorArea(int x1, int y1, int x2, int y2, int fg, int bg) {
  uint8_t attr = ColorAttr(fg, bg);
  for (int row = Clamp(y1, 1, kRows); row <= Clamp(y2, 1, kRows); ++row) {
    for (int col = Clamp(x1, 1, kColumns); col <= Clamp(x2, 1, kColumns); ++col) {
      screen_.At(col, row).attr = attr;
    }
  }
}

void Console::BlankRow(int row, int fg, int bg) {
  BlankArea(1, row, kColumns, row, fg, bg);
}

void Console::HorizontalLine(int x1, int x2, int row, int fg, int bg, int style) {
  // Every style other than double uses the single line character.
  FillArea(x1, row, x2, row, fg, bg, style == kDoubleFrame ? 205 : 196);
}

void Console::VerticalLine(int col, int y1, int y2, int fg, int bg, int style) {
  FillArea(col, y1, col, y2, fg, bg, style == kDoubleFrame ? 186 : 179);
}

void Console::Frame(int x1, int y1, int x2, int y2, uint8_t attr, int style) {
  // A frame needs at least two columns and two rows. The edge loops stop short of the corners,
  // which are written last.
  if (style == kNoFrame || x2 <= x1 || y2 <= y1) return;
  FrameChars f = FrameFor(style);
  auto put = [&](int col, int row, uint8_t ch) {
    // Each cell is checked on its own, so a box partly off screen keeps its visible edges.
    if (CellBuffer::Valid(col, row)) screen_.At(col, row) = Cell{ch, attr};
  };
  for (int col = x1 + 1; col < x2; ++col) {
    put(col, y1, f.horizontal);
    put(col, y2, f.horizontal);
  }
  for (int row = y1 + 1; row < y2; ++row) {
    put(x1, row, f.vertical);
    put(x2, row, f.vertical);
  }
  put(x1, y1, f.topLeft);
  put(x2, y1, f.topRight);
  put(x1, y2, f.bottomLeft);
  put(x2, y2, f.bottomRight);
}

void Console::DrawFilledBox(int x1, int y1, int x2, int y2, int fg, int bg, int style) {
  BlankArea(x1, y1, x2, y2, fg, bg);
  Frame(x1, y1, x2, y2, ColorAttr(fg, bg), style);
}

// ---- windows and screen stores ----

void Console::OpenWindow(int x1, int y1, int x2, int y2, int fg, int bg, int style) {
  constexpr size_t kMaxWindows = 10;
  if (windows_.size() >= kMaxWindows) {
    platform::StopProgram(0, "DISCARIA: more than 10 windows open.");
  }
  // The area is saved row by row from the top left. Off-screen positions get a default Cell so the
  // list stays in step with CloseWindow's walk over the same rectangle.
  SavedWindow saved{x1, y1, x2, y2, {}, cursorCol_, cursorRow_, cursorShape_};
  for (int row = y1; row <= y2; ++row) {
    for (int col = x1; col <= x2; ++col) {
      saved.area.push_back(CellBuffer::Valid(col, row) ? screen_.At(col, row) : Cell{});
    }
  }
  windows_.push_back(std::move(saved));
  if (growingWindows_) {
    // The box grows from its centre in a few steps.
    int cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    int steps = std::max((x2 - x1) / 2, (y2 - y1) / 2);
    // For x 10..50 and y 5..15: centre (30, 10), steps = max(20, 5) = 20. So s = 1, 5, 9, 13, 17,
    // with vertical half-heights 0, 1, 3, 4, 5. Each Delay presents the step.
    for (int s = 1; s < steps; s += 4) {
      int gx1 = std::max(x1, cx - s), gx2 = std::min(x2, cx + s);
      int gy1 = std::max(y1, cy - s / 3), gy2 = std::min(y2, cy + s / 3);
      DrawFilledBox(gx1, gy1, gx2, gy2, fg, bg, style);
      Delay(10);
    }
  }
  // The full box is always drawn last, whether or not it grew.
  DrawFilledBox(x1, y1, x2, y2, fg, bg, style);
}

void Console::CloseWindow() {
  if (windows_.empty()) return;
  // Windows close last-opened first. The entry is moved out before it is popped.
  SavedWindow saved = std::move(windows_.back());
  windows_.pop_back();
  size_t i = 0;
  for (int row = saved.y1; row <= saved.y2; ++row) {
    // i advances for every position, off screen included, matching the save order in OpenWindow.
    for (int col = saved.x1; col <= saved.x2; ++col, ++i) {
      if (CellBuffer::Valid(col, row)) screen_.At(col, row) = saved.area[i];
    }
  }
  // Only the cursor and its shape come back; the text window and console colours stay as they are.
  cursorCol_ = saved.cursorCol;
  cursorRow_ = saved.cursorRow;
  cursorShape_ = saved.shape;
}

int Console::OpenWindows() const {
  return static_cast<int>(windows_.size());
}

void Console::SaveScreen(int n) {
  // Store numbers outside 1..10 are ignored.
  if (n < 1 || n > static_cast<int>(stores_.size())) return;
  SavedScreen& store = stores_[n - 1];
  store.used = true;
  store.screen = screen_;
  store.cursorCol = cursorCol_;
  store.cursorRow = cursorRow_;
}

void Console::RestoreScreenPart(int n, int x1, int y1, int x2, int y2, int col, int row) {
  // A store never saved is ignored, so nothing is copied from an empty buffer.
  if (n < 1 || n > static_cast<int>(stores_.size()) || !stores_[n - 1].used) return;
  const CellBuffer& from = stores_[n - 1].screen;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      // Source and target cells are checked separately, so a rectangle moved partly off screen
      // copies only the part that lands on it.
      int tc = col + (x - x1), tr = row + (y - y1);
      if (CellBuffer::Valid(x, y) && CellBuffer::Valid(tc, tr)) screen_.At(tc, tr) = from.At(x, y);
    }
  }
}

// ---- cursor and console writes ----

void Console::MoveCursor(int col, int row) {
  cursorCol_ = Clamp(col, 1, kColumns);
  cursorRow_ = Clamp(row, 1, kRows);
}

void Console::SetTextColor(int fg) {
  // Keeps the background bits (0x70) and replaces the foreground. For example, 132 gives colour
  // 132 & 15 = 4 (red) with the blink bit 0x80.
  textAttr_ = static_cast<uint8_t>((textAttr_ & 0x70) | (fg & 0x0F) | (fg > 15 ? 0x80 : 0));
}

void Console::SetTextBackground(int bg) {
  // Keeps the blink bit and foreground (0x8F) and takes the low three bits of bg.
  textAttr_ = static_cast<uint8_t>((textAttr_ & 0x8F) | ((bg & 0x07) << 4));
}

void Console::SetTextWindow(int x1, int y1, int x2, int y2) {
  winX1_ = Clamp(x1, 1, kColumns);
  winY1_ = Clamp(y1, 1, kRows);
  // The right and bottom edges are clamped no lower than the left and top, so the window always
  // holds at least one cell.
  winX2_ = Clamp(x2, winX1_, kColumns);
  winY2_ = Clamp(y2, winY1_, kRows);
  cursorCol_ = winX1_;
  cursorRow_ = winY1_;
}

void Console::ScrollTextWindowUp() {
  // Only the window's columns move. The last row is blanked in the console colours, and cells
  // outside the window stay.
  for (int row = winY1_; row < winY2_; ++row) {
    for (int col = winX1_; col <= winX2_; ++col) screen_.At(col, row) = screen_.At(col, row + 1);
  }
  for (int col = winX1_; col <= winX2_; ++col) screen_.At(col, winY2_) = Cell{' ', textAttr_};
}

void Console::WriteChar(uint8_t ch) {
  // A cursor outside the text window (moved there by a cell operation) is
  // taken into it first.
  cursorCol_ = Clamp(cursorCol_, winX1_, winX2_);
  cursorRow_ = Clamp(cursorRow_, winY1_, winY2_);
  switch (ch) {
    case 7:
      // The bell rings without a wait (0 ms).
      backend_.Tone(800, 0);
      return;
    case 8:
      // Backspace moves back without erasing and stops at the left edge.
      if (cursorCol_ > winX1_) --cursorCol_;
      return;
    case 10:
      // A line feed keeps the column; only a carriage return goes back to the left edge.
      if (cursorRow_ < winY2_) {
        ++cursorRow_;
      } else {
        ScrollTextWindowUp();
      }
      return;
    case 13:
      cursorCol_ = winX1_;
      return;
    default:
      break;
  }
  // After the character is written, the cursor at the right edge wraps. For example, in the full
  // screen, writing at (80,25) scrolls and leaves the cursor at (1,25).
  screen_.At(cursorCol_, cursorRow_) = Cell{ch, textAttr_};
  if (cursorCol_ < winX2_) {
    ++cursorCol_;
    return;
  }
  cursorCol_ = winX1_;
  if (cursorRow_ < winY2_) {
    ++cursorRow_;
  } else {
    ScrollTextWindowUp();
  }
}

void Console::Write(std::string_view text) {
  for (char c : text) WriteChar(static_cast<uint8_t>(c));
}

void Console::WriteLine(std::string_view text) {
  Write(text);
  // CR before LF gives the left edge of the next line, scrolling when already on the last line.
  WriteChar(13);
  WriteChar(10);
}

void Console::ClearScreen() {
  for (int row = winY1_; row <= winY2_; ++row) {
    for (int col = winX1_; col <= winX2_; ++col) screen_.At(col, row) = Cell{' ', textAttr_};
  }
  cursorCol_ = winX1_;
  cursorRow_ = winY1_;
}

void Console::ClearToEol() {
  // Clamped like WriteChar, but the cursor itself does not move.
  int row = Clamp(cursorRow_, winY1_, winY2_);
  for (int col = Clamp(cursorCol_, winX1_, winX2_); col <= winX2_; ++col) {
    screen_.At(col, row) = Cell{' ', textAttr_};
  }
}

// ---- keys, time, sound ----

void Console::Present() {
  // Skips the backend when cells, cursor and shape equal what it was last given. presentedOnce_
  // forces the first call through, since presented_ starts equal to a fresh screen.
  if (presentedOnce_ && presented_ == screen_ && presentedCol_ == cursorCol_ &&
      presentedRow_ == cursorRow_ && presentedShape_ == cursorShape_) {
    return;
  }
  backend_.Present(screen_, cursorCol_, cursorRow_, cursorShape_);
  presented_ = screen_;
  presentedCol_ = cursorCol_;
  presentedRow_ = cursorRow_;
  presentedShape_ = cursorShape_;
  presentedOnce_ = true;
}

void Console::Idle() {
  // A pending stop is checked first. Pumping the tick before Present lets the clock's writes
  // appear in the same frame.
  platform::ThrowIfStopSignal();
  ticks_.Pump();
  Present();
}

Key Console::GetKey() {
  for (;;) {
    Idle();
    // The wait lasts no longer than the next tick, so the clock keeps running. A kNoKey time-out
    // just goes round again.
    Key key = backend_.ReadKey(ticks_.MsUntilNextTick());
    // 128 plus the signal number is the usual exit status for a process ended by that signal.
    if (key.code == kTerminalClosed) throw platform::ProgramStop(128 + SIGHUP, "");  // as a hang-up
    if (key.code == kLeaveAsked) {
      throw platform::ProgramStop(
          0, platform::OutsideStopMessage("left while the terminal was too small"));
    }
    if (key.code >= 0) return key;
  }
}

bool Console::KeyPressed() {
  Idle();
  return backend_.KeyWaiting();
}

void Console::Delay(int64_t ms) {
  int64_t deadline = env_.MonotonicMs() + ms;
  for (;;) {
    Idle();
    // Tracks terminal resizes here, since no key is read during a delay.
    backend_.FollowSize();
    int64_t remaining = deadline - env_.MonotonicMs();
    if (remaining <= 0) return;
    int64_t untilTick = ticks_.MsUntilNextTick();
    // Sleeps until the deadline or the next tick, whichever comes first; when the tick reports no
    // positive wait, it sleeps the whole remainder.
    env_.SleepMs(untilTick > 0 ? std::min(remaining, untilTick) : remaining);
  }
}

void Console::Tone(int hz, int ms) {
  backend_.Tone(hz, ms);
  // The backend only rings; Delay supplies the tone's length, keeping the clock and presentation
  // going.
  Delay(ms);
}

void Console::Chime() {
  Tone(800, 150);
  Tone(600, 100);
}

void Console::ResetPrinter() {
  env_.ResetPrinter();
}

}  // namespace console
