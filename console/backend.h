// What presents the cell buffer and delivers keys: the ncurses terminal
// backend for the programs, the headless backend for tests.
#pragma once

#include <cstddef>
#include <cstdint>

#include "console/cell_buffer.h"
#include "console/key_codes.h"

namespace console {

// ReadKey's answers besides a key, as its (negative) code.
constexpr int kNoKey = -1;           // the time-out passed
constexpr int kTerminalClosed = -2;  // the input is gone (hang-up, end of a test script)
constexpr int kLeaveAsked = -3;      // the user asked to leave while the screen could not be shown

// At most this many keys wait to be read, as in the PC's keyboard buffer;
// keys typed while it is full are dropped.
constexpr size_t kTypeAhead = 15;

class Backend {
 public:
  virtual ~Backend() = default;
  // Shows the buffer and the cursor; a terminal sends only what changed.
  virtual void Present(const CellBuffer& screen, int cursorCol, int cursorRow,
                       CursorShape shape) = 0;
  // Waits up to `timeoutMs` (-1: no limit) for one key; without one, a Key
  // whose code is kNoKey, kTerminalClosed or kLeaveAsked. Keys stay queued
  // until read.
  virtual Key ReadKey(int64_t timeoutMs) = 0;
  // True when a key (or one of the answers above but kNoKey) is waiting,
  // without consuming it.
  virtual bool KeyWaiting() = 0;
  // Follows a change of the terminal's size while the program waits
  // without reading keys (a delay).
  virtual void FollowSize() {}
  // A speaker tone: the terminal bell rings once (the caller waits `ms`).
  virtual void Tone(int hz, int ms) = 0;
  // Gives the terminal back (idempotent).
  virtual void Restore() {}
};

}  // namespace console
