// The on-screen clock: see clock.h.
#include "shell/clock.h"

#include <string>

namespace shell {

void Clock::StartClock(int col, int row) {
  // Byte offset into an 80-column screen of two-byte cells, 160 bytes a row: (3,2) gives 160 + 4 =
  // 164.
  int offset = (row - 1) * 160 + (col - 1) * 2;
  // 3980 is the last offset where all ten cells (20 bytes) still fit: (71,25) gives 24 * 160 + 70
  // * 2 = 3980, while (72,25) gives 3982. This check comes before the running check, so a bad
  // place gives the message even while the clock runs.
  if (offset > 3980) {
    con_.WriteLine("");
    con_.WriteLine(std::string(60, ' '));
    con_.WriteLine("  You have entered invalid CLOCK location information ");
    con_.Write(std::string(60, ' '));
    con_.WriteLine("\a");
    con_.Delay(5000);
    return;
  }
  // Already running: nothing changes.
  if (!ready_) return;
  // Registered before the tick is taken, so a stop on any way out can hand the tick back.
  exitId_ = exits_.Add([this] { StopClock(); });
  // A place left of column 1 or above row 1 is taken as the first cell of the
  // screen; the ten cells always lie on it.
  col_ = offset < 0 ? 1 : offset % 160 / 2 + 1;
  row_ = offset < 0 ? 1 : offset / 160 + 1;
  // The ten screen cells are copied so their colours stay; only the characters are replaced from
  // here on.
  for (int i = 0; i < 10; ++i) cells_[i] = con_.Screen().cells[(row_ - 1) * 80 + (col_ - 1) + i];
  cells_[2].ch = ':';
  cells_[5].ch = ':';
  platform::DateTime now = con_.Env().Now();
  hour_ = static_cast<uint16_t>(now.hour);
  minute_ = static_cast<uint16_t>(now.minute);
  second_ = static_cast<uint16_t>(now.second);
  // Starts the tick count part way into the current second; hundredths 0 to 99 give 0 to 16.
  tickCount_ = static_cast<uint16_t>(now.hundredths / 6);
  FillHour();
  cells_[8].ch = hour_ < 12 ? 'A' : 'P';
  cells_[9].ch = 'M';
  FillTwoDigits(3, minute_);
  FillTwoDigits(6, second_);
  fiveSecondCount_ = 0;
  Show();
  // SetHandler hands back the previous handler, which ClockTick calls on every tick and StopClock
  // reinstalls.
  savedTick_ = con_.Ticks().SetHandler([this] { ClockTick(); });
  running_ = true;
  ready_ = false;
}

void Clock::ClockTick() {
  // After the fifth counted second, this tick only resets the count and advances nothing; the
  // 154-second rule does the same for driftCount_, which counts every second.
  if (fiveSecondCount_ >= 5) {
    fiveSecondCount_ = 0;
  } else if (driftCount_ >= 154) {
    driftCount_ = 0;
  } else if (++tickCount_ == 18) {
    ++fiveSecondCount_;
    ++driftCount_;
    tickCount_ = 0;
    if (++second_ == 60) {
      second_ = 0;
      if (++minute_ == 60) {
        minute_ = 0;
        if (++hour_ == 24) hour_ = 0;
        // The A/P cell changes only on an hour change, so 11:59:59 AM becomes 12:00:00 PM.
        cells_[8].ch = hour_ < 12 ? 'A' : 'P';
        FillHour();
      }
      FillTwoDigits(3, minute_);
    }
    FillTwoDigits(6, second_);
    Show();
  }
  // The earlier handler gets every tick, the swallowed ones included.
  if (savedTick_) savedTick_();
}

void Clock::StopClock() {
  // A second stop, or a stop before any start, does nothing.
  if (!running_) return;
  exits_.Remove(exitId_);
  con_.Ticks().SetHandler(std::move(savedTick_));
  savedTick_ = nullptr;
  for (console::Cell& cell : cells_) cell.ch = ' ';
  running_ = false;
  // ready_ true again lets a later StartClock run.
  ready_ = true;
  Show();
}

void Clock::FillHour() {
  // Hour 0 shows as " 0", 12 as "12", 13 as " 1".
  uint16_t shown = hour_ <= 12 ? hour_ : static_cast<uint16_t>(hour_ - 12);
  cells_[0].ch = shown < 10 ? ' ' : static_cast<uint8_t>('0' + shown / 10);
  cells_[1].ch = static_cast<uint8_t>('0' + shown % 10);
}

void Clock::FillTwoDigits(int first, uint16_t value) {
  // The "% 10" keeps the tens cell a single digit.
  cells_[first].ch = static_cast<uint8_t>('0' + value / 10 % 10);
  cells_[first + 1].ch = static_cast<uint8_t>('0' + value % 10);
}

void Clock::Show() {
  for (int i = 0; i < 10; ++i) con_.Screen().cells[(row_ - 1) * 80 + (col_ - 1) + i] = cells_[i];
}

}  // namespace shell
