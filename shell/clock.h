// The on-screen clock: the time of day in ten cells of the main screen, kept
// running from the timer tick without any help from the rest of the program.
//
// Cells, left to right: hour (12-hour, blank-padded) in 0-1, ":" in 2,
// minutes in 3-4, ":" in 5, seconds in 6-7, "A" or "P" in 8, "M" in 9.
// The clock counts 18 ticks a second and swallows one tick after every fifth
// second and one more after every 154th, which matches the timer's 18.2065
// ticks a second. While it runs, StopClock is registered as an exit
// procedure, so every way out hands the tick back.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "console/cell_buffer.h"
#include "console/console.h"
#include "platform/program_stop.h"

namespace shell {

class Clock {
 public:
  Clock(console::Console& con, platform::ExitProcedures& exits) : con_(con), exits_(exits) {}

  // Shows the clock with its first cell at (col,row) and keeps it running.
  // A place where the ten cells do not fit (offset above 3980, column 71 of
  // row 25) gives a message and a 5-second wait instead.
  void StartClock(int col, int row);
  // Stops the clock and blanks its cells (their colours stay).
  void StopClock();
  // One timer tick.
  void ClockTick();

  bool ClockReady() const { return ready_; }
  bool ClockRunning() const { return running_; }
  // The ten cells as last shown.
  const std::array<console::Cell, 10>& ClockCells() const { return cells_; }

 private:
  void FillHour();
  void FillTwoDigits(int first, uint16_t value);
  void Show();

  console::Console& con_;
  platform::ExitProcedures& exits_;
  bool ready_ = true;
  bool running_ = false;
  std::array<console::Cell, 10> cells_{};
  int col_ = 0, row_ = 0;
  uint16_t hour_ = 0, minute_ = 0, second_ = 0;
  uint16_t tickCount_ = 0;
  uint16_t fiveSecondCount_ = 0;
  uint16_t driftCount_ = 0;  // never reset by StartClock
  std::function<void()> savedTick_;
  platform::ExitProcedures::Id exitId_ = 0;
};

}  // namespace shell
