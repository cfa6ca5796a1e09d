// The ncursesw terminal backend: see terminal_backend.h.
#include "console/terminal_backend.h"

#include <curses.h>
#include <errno.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <term.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <clocale>
#include <cstring>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "platform/signals.h"

namespace console {
namespace {

// Esc alone is told from the start of a key sequence (and from Alt-x) after
// this many milliseconds without a further byte.
constexpr int kEscapeDelayMs = 25;

// PC colour 0..7 -> the terminal's colour number (PC 1 blue is ANSI 4, ...).
constexpr short kAnsiColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                  COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// What EmergencyRestore puts back: captured when a backend opens, read from a
// signal handler, so only plain data.
struct EmergencyState {
  volatile sig_atomic_t active = 0;
  int inFd = -1;
  int outFd = -1;
  bool haveModes = false;
  struct termios modes;
  char reset[512];
  size_t resetLength = 0;
};
EmergencyState emergency;

std::string* expandTarget = nullptr;
int ExpandChar(int ch) {
  expandTarget->push_back(static_cast<char>(ch));
  return ch;
}

// A terminfo string with its padding worked out, as the terminal receives it.
std::string Expand(const char* capability) {
  std::string out;
  if (capability == nullptr || capability == reinterpret_cast<char*>(-1)) return out;
  expandTarget = &out;
  tputs(capability, 1, ExpandChar);
  expandTarget = nullptr;
  return out;
}

bool Usable(const char* capability) {
  return capability != nullptr && capability != reinterpret_cast<char*>(-1) && *capability != 0;
}

int64_t NowMs() {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

std::string SizeMessage(int width, int height) {
  return "DISCARIA needs a terminal of at least 80 x 25; this one is " + std::to_string(width) +
         " x " + std::to_string(height) +
         ". Make the window larger, or press F9 or Ctrl-C to leave.";
}

// DECSCUSR shapes, steady: the terminal's own blinking setting is left alone.
constexpr int kSteadyBlock = 2;
constexpr int kSteadyUnderline = 4;

// Writes all of `bytes` to `fd` (output of the terminal's own controls
// between ncurses' updates, which ncurses has flushed by then).
void WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

// `text` broken at blanks into lines of at most `width` characters.
std::vector<std::string> WrapText(const std::string& text, int width) {
  std::vector<std::string> wrapped(1);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(start, end - start);
    if (!wrapped.back().empty() && wrapped.back().size() + 1 + word.size() > size_t(width)) {
      wrapped.emplace_back();
    }
    if (!wrapped.back().empty()) wrapped.back() += ' ';
    wrapped.back() += word;
    start = end + 1;
  }
  return wrapped;
}

}  // namespace

std::unique_ptr<TerminalBackend> TerminalBackend::Open(const TerminalOptions& options,
                                                       std::string* error) {
  std::unique_ptr<TerminalBackend> backend(new TerminalBackend());
  if (!backend->Start(options, error)) return nullptr;
  return backend;
}

TerminalBackend::~TerminalBackend() {
  Restore();
}

bool TerminalBackend::Start(const TerminalOptions& options, std::string* error) {
  setlocale(LC_ALL, options.locale.c_str());
  unicode_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  if (!isatty(options.inFd) || !isatty(options.outFd)) {
    *error = "the input and output are not a terminal";
    return false;
  }
  const char* term = options.term.empty() ? getenv("TERM") : options.term.c_str();
  if (term == nullptr || *term == 0) {
    *error = "TERM does not name the terminal type";
    return false;
  }
  inFd_ = options.inFd;
  outFd_ = options.outFd;
  emergency.haveModes = tcgetattr(options.inFd, &emergency.modes) == 0;

  outFile_ = fdopen(dup(options.outFd), "w");
  inFile_ = fdopen(dup(options.inFd), "r");
  if (outFile_ != nullptr && inFile_ != nullptr) screen_ = newterm(term, outFile_, inFile_);
  if (screen_ == nullptr) {
    *error = std::string("the terminal type ") + term + " is unknown";
    if (outFile_ != nullptr) fclose(outFile_);
    if (inFile_ != nullptr) fclose(inFile_);
    outFile_ = inFile_ = nullptr;
    return false;
  }
  set_term(screen_);
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  scrollok(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  set_escdelay(kEscapeDelayMs);
  typeahead(-1);  // every update is drawn to its end, keys waiting or not
  for (const auto& [sequence, key] : ExtraKeySequences()) define_key(sequence, key);
  SetUpColours();
  StayOnOwnScreen();
  if (Usable(tigetstr("Ss"))) {
    setShape_ = tigetstr("Ss");
    resetShape_ = Expand(tigetstr("Se"));
  }
  CaptureResetSequence();
  tooSmall_ = TooSmall();
  if (tooSmall_) Redraw();  // the message from the first moment

  emergency.inFd = options.inFd;
  emergency.outFd = options.outFd;
  emergency.active = 1;
  return true;
}

// ncurses switches to the alternate screen on start and back at the end,
// which would wipe what the program leaves behind. newterm has already queued
// the switch: send it, switch straight back, and blank both terminfo strings
// in memory so that ncurses never sends them again.
void TerminalBackend::StayOnOwnScreen() {
  char* enter = tigetstr("smcup");
  char* leave = tigetstr("rmcup");
  if (!Usable(enter)) return;
  std::string back = Expand(leave);
  doupdate();
  if (!back.empty()) {
    ssize_t ignored = write(fileno(outFile_), back.data(), back.size());
    (void)ignored;
  }
  enter[0] = 0;
  if (Usable(leave)) leave[0] = 0;
  clearok(curscr, TRUE);
}

void TerminalBackend::CaptureResetSequence() {
  std::string reset = Expand(tigetstr("sgr0")) + Expand(tigetstr("op")) +
                      Expand(tigetstr("cnorm")) + (shapeSet_ ? resetShape_ : "") +
                      Expand(tigetstr("rmkx")) + "\r\n";
  size_t length = std::min(reset.size(), sizeof emergency.reset);
  std::memcpy(emergency.reset, reset.data(), length);
  emergency.resetLength = length;
}

void TerminalBackend::SetUpColours() {
  if (!has_colors() || start_color() == ERR) return;
  colours_ = COLORS;
  // Every cell gets its own colour pair; this only keeps ncurses from
  // blanking the bottom row in the default colours on the way out.
  use_default_colors();
}

void TerminalBackend::EmergencyRestore() {
  if (!emergency.active) return;
  emergency.active = 0;
  if (emergency.resetLength > 0) {
    ssize_t ignored = write(emergency.outFd, emergency.reset, emergency.resetLength);
    (void)ignored;
  }
  if (emergency.haveModes) tcsetattr(emergency.inFd, TCSANOW, &emergency.modes);
}

void TerminalBackend::Restore() {
  if (screen_ == nullptr) return;
  emergency.active = 0;
  set_term(screen_);
  if (!closed_) curs_set(1);
  endwin();
  if (!closed_) {
    // endwin leaves the cursor on the terminal's bottom row; a program that
    // ends with its own cursor elsewhere gets it back there, and a message to
    // come gets a line of its own right below the screen.
    std::string tail = shapeSet_ ? resetShape_ : "";
    if (cursor_address != nullptr) {
      tail += cursorAtBottom_
                  ? std::string(tiparm(cursor_address, std::min(LINES, kRows) - 1, 0)) + "\n"
                  : tiparm(cursor_address, cursorRow_ - 1, cursorCol_ - 1);
    } else if (cursorAtBottom_) {
      tail += "\r\n";
    }
    std::fputs(tail.c_str(), outFile_);
    std::fflush(outFile_);
  }
  delscreen(screen_);
  screen_ = nullptr;
  fclose(outFile_);
  fclose(inFile_);
  outFile_ = inFile_ = nullptr;
}

// ---- the screen ----

bool TerminalBackend::TooSmall() const {
  return COLS < kColumns || LINES < kRows;
}

// The size right now: ncurses reports a resize only after the keys read
// before it, and keys typed after the terminal grew are meant for the program.
bool TerminalBackend::StillTooSmall() const {
  struct winsize size;
  if (ioctl(outFd_, TIOCGWINSZ, &size) != 0) return true;
  return size.ws_col < kColumns || size.ws_row < kRows;
}

short TerminalBackend::PairFor(int fg, int bg) {
  short& pair = pairs_[fg][bg];
  if (pair == 0 && nextPair_ < COLOR_PAIRS) {
    init_pair(nextPair_, static_cast<short>(fg), static_cast<short>(bg));
    pair = nextPair_++;
  }
  return pair;
}

void TerminalBackend::DrawCell(int col, int row, const Cell& cell) {
  int fg = cell.attr & 0x0F;
  int bg = (cell.attr >> 4) & 0x07;
  attr_t attrs = (cell.attr & 0x80) ? A_BLINK : A_NORMAL;
  short pair = 0;
  if (colours_ >= 16) {
    pair = PairFor(kAnsiColour[fg & 7] + (fg & 8), kAnsiColour[bg]);
  } else if (colours_ >= 8) {
    pair = PairFor(kAnsiColour[fg & 7], kAnsiColour[bg]);
    if (fg & 8) attrs |= A_BOLD;
  } else {
    if (bg != 0) attrs |= A_REVERSE;
    if (fg & 8) attrs |= A_BOLD;
  }
  wchar_t text[2] = {0, 0};
  text[0] = unicode_ ? static_cast<wchar_t>(Cp437ToUnicode(cell.ch))
                     : static_cast<wchar_t>(Cp437ToAscii(cell.ch));
  cchar_t shown;
  setcchar(&shown, text, attrs, pair, nullptr);
  // The bottom right cell cannot advance the cursor; the cell is stored all the same.
  mvwadd_wch(stdscr, row - 1, col - 1, &shown);
}

// Shows the cursor in shape_: the terminal's shape control where it has one,
// otherwise the normal and the very visible cursor of its description.
void TerminalBackend::ShowCursorShape() {
  if (shape_ == CursorShape::kHidden) {
    curs_set(0);
  } else if (setShape_.empty()) {
    curs_set(shape_ == CursorShape::kUnderline ? 1 : 2);
  } else {
    curs_set(1);
    if (!shapeSet_) {
      shapeSet_ = true;
      CaptureResetSequence();  // every way out sets the shape back
    }
    WriteAll(outFd_, tiparm(setShape_.c_str(),
                            shape_ == CursorShape::kUnderline ? kSteadyUnderline : kSteadyBlock));
  }
  shownShape_ = shape_;
}

void TerminalBackend::Present(const CellBuffer& screen, int cursorCol, int cursorRow,
                              CursorShape shape) {
  wanted_ = screen;
  cursorCol_ = cursorCol;
  cursorRow_ = cursorRow;
  shape_ = shape;
  if (screen_ == nullptr || closed_ || tooSmall_) return;
  bool drawn = false;
  for (int row = 1; row <= kRows; ++row) {
    for (int col = 1; col <= kColumns; ++col) {
      const Cell& cell = wanted_.At(col, row);
      if (fullRedraw_ || cell != shown_.At(col, row)) {
        DrawCell(col, row, cell);
        drawn = true;
      }
    }
  }
  shown_ = wanted_;
  fullRedraw_ = false;
  // The terminal's cursor goes where the cells are written: hidden meanwhile,
  // it shows only where the program put it.
  if (drawn && shownShape_ != CursorShape::kHidden) {
    curs_set(0);
    shownShape_ = CursorShape::kHidden;
  }
  wmove(stdscr, std::clamp(cursorRow_, 1, kRows) - 1, std::clamp(cursorCol_, 1, kColumns) - 1);
  wrefresh(stdscr);
  if (shownShape_ != shape_) ShowCursorShape();
}

void TerminalBackend::Redraw() {
  tooSmall_ = TooSmall();
  werase(stdscr);
  clearok(curscr, TRUE);
  if (tooSmall_) {
    curs_set(0);
    shownShape_ = CursorShape::kHidden;
    std::vector<std::string> message = WrapText(SizeMessage(COLS, LINES), COLS);
    for (size_t i = 0; i < message.size() && int(i) < LINES; ++i) {
      mvwaddnstr(stdscr, static_cast<int>(i), 0, message[i].c_str(), COLS);
    }
    wrefresh(stdscr);
    return;
  }
  fullRedraw_ = true;
  Present(wanted_, cursorCol_, cursorRow_, shape_);
}

void TerminalBackend::FollowSize() {
  if (screen_ == nullptr || closed_ || !tooSmall_) return;
  struct winsize size;
  if (ioctl(outFd_, TIOCGWINSZ, &size) != 0 || (size.ws_row == LINES && size.ws_col == COLS)) {
    return;
  }
  resize_term(size.ws_row, size.ws_col);
  Redraw();
}

void TerminalBackend::Tone(int /*hz*/, int /*ms*/) {
  if (screen_ != nullptr && !closed_) beep();
}

// ---- the keys ----

TerminalBackend::Input TerminalBackend::TryRead(RawKey* key) {
  wtimeout(stdscr, 0);
  wint_t ch = 0;
  int got = wget_wch(stdscr, &ch);
  if (got == KEY_CODE_YES) {
    if (ch == KEY_RESIZE) return Input::kResize;
    *key = {true, static_cast<int>(ch)};
    return Input::kKey;
  }
  if (got == OK) {
    *key = {false, static_cast<int>(ch)};
    return Input::kKey;
  }
  return Input::kTimeout;
}

std::optional<RawKey> TerminalBackend::ReadWaiting() {
  for (;;) {
    RawKey key;
    Input got = TryRead(&key);
    if (got == Input::kKey) return key;
    if (got != Input::kResize) return std::nullopt;
    Redraw();
  }
}

TerminalBackend::Input TerminalBackend::ReadRaw(int timeoutMs, RawKey* key) {
  if (std::optional<RawKey> leftover = decoder_.TakeLeftover()) {
    *key = *leftover;
    return Input::kKey;
  }
  Input got = TryRead(key);
  if (got != Input::kTimeout || timeoutMs == 0) return got;

  struct pollfd input = {inFd_, POLLIN, 0};
  int ready = poll(&input, 1, timeoutMs);
  if (ready < 0) return errno == EINTR ? Input::kInterrupted : Input::kClosed;
  if (ready == 0) return Input::kTimeout;
  got = TryRead(key);
  if (got != Input::kTimeout) return got;
  // Readable, yet ncurses read nothing: the input has ended, unless the rest
  // of a key was still on its way.
  if (input.revents & (POLLHUP | POLLERR | POLLNVAL)) return Input::kClosed;
  input.revents = 0;
  if (poll(&input, 1, 0) > 0 && TryRead(key) == Input::kTimeout) return Input::kClosed;
  return Input::kInterrupted;
}

Key TerminalBackend::NextKey(int64_t timeoutMs) {
  if (closed_ || screen_ == nullptr) return kTerminalClosed;
  int64_t deadline = timeoutMs < 0 ? -1 : NowMs() + timeoutMs;
  for (;;) {
    int wait = -1;
    if (deadline >= 0) wait = static_cast<int>(std::clamp<int64_t>(deadline - NowMs(), 0, INT_MAX));
    RawKey raw;
    switch (ReadRaw(wait, &raw)) {
      case Input::kTimeout:
        return kNoKey;
      case Input::kInterrupted:
        if (platform::PendingStopSignal() != 0) return kNoKey;
        break;
      case Input::kClosed:
        closed_ = true;
        return kTerminalClosed;
      case Input::kResize:
        Redraw();
        break;
      case Input::kKey: {
        std::optional<Key> key = decoder_.Decode(raw, [this] { return ReadWaiting(); });
        if (!key) break;
        if (!tooSmall_ || !StillTooSmall()) return *key;
        // Not for the program while the user cannot see its screen; but
        // there must always be a way out.
        if (*key == kF9 || *key == kCtrlC) return kLeaveAsked;
        break;
      }
    }
  }
}

// Everything typed by now into the keys waiting, at most kTypeAhead of them.
void TerminalBackend::TakeInput() {
  for (;;) {
    Key key = NextKey(0);
    if (key.code == kNoKey || key.code == kTerminalClosed) return;
    if (key.code == kLeaveAsked) {
      queued_.assign(1, key);  // before anything else
      return;
    }
    if (queued_.size() < kTypeAhead) queued_.push_back(key);
  }
}

Key TerminalBackend::ReadKey(int64_t timeoutMs) {
  TakeInput();
  if (queued_.empty()) {
    if (closed_) return kTerminalClosed;
    return timeoutMs == 0 ? Key(kNoKey) : NextKey(timeoutMs);
  }
  Key key = queued_.front();
  queued_.pop_front();
  return key;
}

bool TerminalBackend::KeyWaiting() {
  TakeInput();
  return !queued_.empty() || closed_;
}

}  // namespace console
