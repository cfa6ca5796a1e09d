// The backend of the real programs: the cell buffer on a terminal through
// ncursesw, keys from ncurses' key decoding.
//
// The programs draw on the terminal's own screen, never the alternate one, so
// what they leave behind stays readable after they end. Code page 437 becomes
// UTF-8 when the cells are sent (plain ASCII where the locale is not UTF-8);
// the 16 PC colours go to the terminal's (bright foregrounds as bold on
// 8-colour terminals); attribute bit 7 is blink. Only cells that changed since
// the last Present are sent, with the cursor hidden while they are, so that
// it never shows anywhere but where the program put it. The insert cursor is
// an underline and the overtype cursor a block where the terminal can set
// the cursor's shape.
//
// A terminal smaller than 80 x 25 shows a plain message instead, from the
// start and until it is large enough; keys typed meanwhile are dropped, but
// F9 and Ctrl-C ask to leave (kLeaveAsked). Typed keys wait in a buffer of
// kTypeAhead keys; further keys are dropped.
#pragma once

#include <termios.h>

#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "console/backend.h"
#include "console/key_decoder.h"

typedef struct screen SCREEN;

namespace console {

struct TerminalOptions {
  int inFd = 0;        // the keyboard side of the terminal
  int outFd = 1;       // the screen side
  std::string term;    // terminal type; empty: $TERM
  std::string locale;  // given to setlocale(LC_ALL, ...); empty: from the environment
};

class TerminalBackend : public Backend {
 public:
  // Takes over the terminal: raw mode (Ctrl-C, Ctrl-S and Ctrl-Z are keys),
  // no echo, keypad keys decoded, a short escape delay, no mouse reporting,
  // the program's colours. On failure (no terminal, unknown terminal type)
  // returns null and says why in *error.
  static std::unique_ptr<TerminalBackend> Open(const TerminalOptions& options, std::string* error);
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  // ---- Backend ----
  void Present(const CellBuffer& screen, int cursorCol, int cursorRow, CursorShape shape) override;
  // A key; or kNoKey after the time-out or when a stop signal interrupted
  // the wait, kTerminalClosed once the input is gone (and ever after),
  // kLeaveAsked when the user asked to leave from the size message.
  Key ReadKey(int64_t timeoutMs) override;
  // Takes what was typed into the keys waiting; true when a key (or one of
  // the answers above but kNoKey) is waiting. It stays queued.
  bool KeyWaiting() override;
  // While the size message shows: a terminal that changed size meanwhile
  // gets the message for its new size, or the screen once it is large
  // enough. (Otherwise a change of size is seen with the next key read.)
  void FollowSize() override;
  void Tone(int hz, int ms) override;
  // Gives the terminal back as it was found, leaving the last screen on it.
  // The cursor is left where the program's cursor was (as a DOS program
  // leaves it for the prompt), or, after LeaveCursorAtBottom, at the start
  // of a line of its own below the screen, so that a message printed then
  // does not run into the screen's last row.
  void Restore() override;
  void LeaveCursorAtBottom() { cursorAtBottom_ = true; }

  // For crash signals: puts back the terminal modes and the normal cursor and
  // colours of the backend that is open, with write(2) and tcsetattr(3) only.
  static void EmergencyRestore();

  bool UsesUnicode() const { return unicode_; }

 private:
  TerminalBackend() = default;
  bool Start(const TerminalOptions& options, std::string* error);
  void StayOnOwnScreen();
  void CaptureResetSequence();
  void SetUpColours();

  // What one read of the input gave.
  enum class Input { kKey, kTimeout, kInterrupted, kClosed, kResize };
  Input ReadRaw(int timeoutMs, RawKey* key);
  Input TryRead(RawKey* key);
  std::optional<RawKey> ReadWaiting();
  Key NextKey(int64_t timeoutMs);
  void TakeInput();

  bool TooSmall() const;
  bool StillTooSmall() const;
  void Redraw();
  void DrawCell(int col, int row, const Cell& cell);
  void ShowCursorShape();
  short PairFor(int fg, int bg);

  SCREEN* screen_ = nullptr;
  FILE* outFile_ = nullptr;
  FILE* inFile_ = nullptr;
  int inFd_ = -1;
  int outFd_ = -1;
  bool unicode_ = false;
  bool closed_ = false;
  bool tooSmall_ = false;
  int colours_ = 0;
  short pairs_[16][16] = {};  // terminal fg, bg -> colour pair (0: not yet made)
  short nextPair_ = 1;

  CellBuffer wanted_;  // what the program presented last
  CellBuffer shown_;   // what the terminal shows
  bool fullRedraw_ = true;
  int cursorCol_ = 1, cursorRow_ = 1;
  bool cursorAtBottom_ = false;
  CursorShape shape_ = CursorShape::kUnderline;
  std::optional<CursorShape> shownShape_;
  std::string setShape_;    // the terminal's control to set the cursor shape (%p1: DECSCUSR)
  std::string resetShape_;  // and to set it back
  bool shapeSet_ = false;   // the shape was set: it is set back on the way out

  KeyDecoder decoder_;
  std::deque<Key> queued_;
};

}  // namespace console
