// The terminal backend on a pseudo-terminal: the byte sequences that xterm,
// the Linux console and tmux/screen send become KeyCodes, and what Present
// sends is UTF-8 glyphs in the program's colours on the terminal's own screen.
#include "console/terminal_backend.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <string_view>

namespace console {
namespace {

// Upper bound for bytes to cross the pseudo-terminal; reads return as soon as
// they arrive.
constexpr int kPatienceMs = 2000;

// A pseudo-terminal of a given size and a backend on its terminal side.
class PtyTerminal {
 public:
  explicit PtyTerminal(std::string term, std::string locale = "C.UTF-8",
                       unsigned short rows = kRows) {
    struct winsize size = {rows, kColumns, 0, 0};
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
    tcgetattr(slave_, &initialModes_);
    TerminalOptions options;
    options.inFd = options.outFd = slave_;
    options.term = std::move(term);
    options.locale = std::move(locale);
    backend_ = TerminalBackend::Open(options, &error_);
  }
  ~PtyTerminal() {
    backend_.reset();
    if (slave_ >= 0) close(slave_);
    CloseMaster();
  }

  TerminalBackend* backend() { return backend_.get(); }
  const std::string& error() const { return error_; }
  int slave() const { return slave_; }
  const struct termios& InitialModes() const { return initialModes_; }

  // What the user types.
  void Type(std::string_view bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
  }
  // Waits until typed bytes have reached the terminal side.
  bool InputArrived() {
    struct pollfd p = {slave_, POLLIN, 0};
    return poll(&p, 1, kPatienceMs) > 0;
  }
  // Waits until `n` typed bytes wait on the terminal side.
  bool InputArrived(int n) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
    int waiting = 0;
    while (ioctl(slave_, FIONREAD, &waiting) == 0 && waiting < n) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      usleep(1000);
    }
    return waiting >= n;
  }
  // Reads what the terminal was sent until `needle` turns up (or the
  // patience runs out); returns everything read since the last call.
  std::string ReadUntil(std::string_view needle) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
    while (output_.find(needle) == std::string::npos) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      struct pollfd p = {master_, POLLIN, 0};
      if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
      char chunk[4096];
      ssize_t n = read(master_, chunk, sizeof chunk);
      if (n <= 0) break;
      output_.append(chunk, static_cast<size_t>(n));
    }
    return std::exchange(output_, "");
  }
  void Resize(int cols, int rows) {
    struct winsize size = {static_cast<unsigned short>(rows), static_cast<unsigned short>(cols), 0,
                           0};
    ioctl(master_, TIOCSWINSZ, &size);
    raise(SIGWINCH);  // the test process is not the terminal's foreground job
  }
  void CloseMaster() {
    if (master_ >= 0) close(master_);
    master_ = -1;
  }

 private:
  int master_ = -1, slave_ = -1;
  struct termios initialModes_ = {};
  std::unique_ptr<TerminalBackend> backend_;
  std::string error_;
  std::string output_;
};

// Opens a backend for `term`, or skips the test when this machine has no
// terminal description for it.
#define OPEN_OR_SKIP(pty) \
  if ((pty).backend() == nullptr) GTEST_SKIP() << (pty).error();

// Every number in the SGR sequences (ESC [ ... m) of `out`.
std::set<int> SgrNumbers(const std::string& out) {
  std::set<int> numbers;
  for (size_t at = out.find("\x1b["); at != std::string::npos; at = out.find("\x1b[", at + 1)) {
    size_t end = out.find_first_not_of("0123456789;", at + 2);
    if (end == std::string::npos || out[end] != 'm') continue;
    std::string params = out.substr(at + 2, end - at - 2);
    for (size_t p = 0; p <= params.size();) {
      size_t semi = std::min(params.find(';', p), params.size());
      if (semi > p) numbers.insert(std::stoi(params.substr(p, semi - p)));
      p = semi + 1;
    }
  }
  return numbers;
}

CellBuffer FramedScreen() {
  CellBuffer screen;
  auto put = [&](int col, int row, uint8_t ch, uint8_t attr) { screen.At(col, row) = {ch, attr}; };
  for (int col = 1; col <= kColumns; ++col) {
    put(col, 1, 205, 0x1E);   // double line, yellow on blue
    put(col, 24, 176, 0x1E);  // light shade
  }
  put(1, 1, 201, 0x1E);
  put(kColumns, 1, 187, 0x1E);
  put(1, 2, 186, 0x1E);
  put(10, 3, 'B', 0x84);  // blinking red
  const std::string_view last = "END";
  for (size_t i = 0; i < last.size(); ++i) put(static_cast<int>(i) + 1, kRows, last[i], 0x07);
  return screen;
}

struct KeyCase {
  const char* bytes;
  Key key;
};

// What terminals send, whatever their description says.
constexpr KeyCase kSequences[] = {
    {"\x1bOP", kF1},
    {"\x1b[11~", kF1},
    {"\x1b[[A", kF1},
    {"\x1bOQ", kF2},
    {"\x1b[12~", kF2},
    {"\x1b[[B", kF2},
    {"\x1bOR", kF3},
    {"\x1b[13~", kF3},
    {"\x1bOS", kF4},
    {"\x1b[14~", kF4},
    {"\x1b[[E", kF5},
    {"\x1b[15~", kF5},
    {"\x1b[17~", kF6},
    {"\x1b[18~", kF7},
    {"\x1b[19~", kF8},
    {"\x1b[20~", kF9},
    {"\x1b[21~", kF10},
    {"\x1b[1~", kHome},
    {"\x1b[H", kHome},
    {"\x1bOH", kHome},
    {"\x1b[4~", kEnd},
    {"\x1b[F", kEnd},
    {"\x1bOF", kEnd},
    {"\x1b[2~", kIns},
    {"\x1b[3~", kDel},
    {"\x1b[5~", kPgUp},
    {"\x1b[6~", kPgDn},
    {"\x1b[A", kUp},
    {"\x1bOA", kUp},
    {"\x1b[B", kDown},
    {"\x1bOB", kDown},
    {"\x1b[C", kRight},
    {"\x1b[D", kLeft},
    {"\x1b[Z", kShiftTab},
    {"\x1b"
     "d",
     kAltD},
    {"\x1b"
     "E",
     kAltE},
    {"\x1b"
     "1",
     kF1},
    {"\x1b"
     "0",
     kF10},
    {"\r", kEnter},
    {"\n", kEnter},
    {"\x7f", kBackspace},
    {"\x08", kBackspace},
    {"\t", kTab},
    {"\x03", kCtrlC},
    {"\x13", 19},
    {"\x1a", 26},
    {"q", 'q'},
    {"\xc3\xa9", Key::Typed(130)},
    {"\xc3\xa1", Key::Typed(kAltD)},    // a-acute, not Alt-D
    {"\xe2\x94\x9c", Key::Typed(kF9)},  // a box line, not F9
    {"\xe2\x96\x91", Key::Typed(176)},
    {"\x1b[1;5Dx", 'x'},
    {"\xe2\x82\xac", Key::Typed(kOutsideCp437)},
};

class TerminalKeysTest : public testing::TestWithParam<const char*> {};

TEST_P(TerminalKeysTest, SequencesOfRealTerminalsBecomeKeyCodes) {
  PtyTerminal pty(GetParam());
  OPEN_OR_SKIP(pty);
  for (const KeyCase& c : kSequences) {
    pty.Type(c.bytes);
    EXPECT_EQ(pty.backend()->ReadKey(kPatienceMs), c.key) << testing::PrintToString(c.bytes);
  }
  pty.Type("\x1b");  // Esc alone, told apart after the short escape delay
  EXPECT_EQ(pty.backend()->ReadKey(kPatienceMs), kEsc);
  EXPECT_EQ(pty.backend()->ReadKey(0), kNoKey);
  // Esc typed just before F9, both waiting together (the program was busy):
  // two keys, not Alt-F9.
  pty.Type("\x1b\x1b[20~");
  ASSERT_TRUE(pty.InputArrived(6));
  EXPECT_EQ(pty.backend()->ReadKey(kPatienceMs), kEsc);
  EXPECT_EQ(pty.backend()->ReadKey(kPatienceMs), kF9);
}

TEST_P(TerminalKeysTest, RawModeLeavesControlKeysToTheProgram) {
  PtyTerminal pty(GetParam());
  OPEN_OR_SKIP(pty);
  struct termios modes;
  ASSERT_EQ(tcgetattr(pty.slave(), &modes), 0);
  EXPECT_EQ(modes.c_lflag & (ISIG | ICANON | ECHO), 0u);
  EXPECT_EQ(modes.c_iflag & IXON, 0u);
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalKeysTest,
                         testing::Values("xterm-256color", "linux", "tmux-256color", "screen"));

TEST(TerminalBackendTest, KeyWaitingKeepsTheKey) {
  PtyTerminal pty("xterm-256color");
  OPEN_OR_SKIP(pty);
  pty.Type("x");
  ASSERT_TRUE(pty.InputArrived());
  EXPECT_TRUE(pty.backend()->KeyWaiting());
  EXPECT_TRUE(pty.backend()->KeyWaiting());
  EXPECT_EQ(pty.backend()->ReadKey(0), 'x');
  EXPECT_FALSE(pty.backend()->KeyWaiting());
}

TEST(TerminalBackendTest, AtMostFifteenKeysWait) {
  PtyTerminal pty("xterm-256color");
  OPEN_OR_SKIP(pty);
  const std::string pasted = "abcdefghijklmnopqrstuvwxyz0123456789ABCD";  // 40 keys
  pty.Type(pasted);
  ASSERT_TRUE(pty.InputArrived(static_cast<int>(pasted.size())));
  for (size_t i = 0; i < kTypeAhead; ++i) EXPECT_EQ(pty.backend()->ReadKey(0), pasted[i]);
  EXPECT_EQ(pty.backend()->ReadKey(0), kNoKey);  // the rest was dropped
}

TEST(TerminalBackendTest, CursorShapesAndNoCursorWhileCellsAreSent) {
  PtyTerminal pty("xterm-256color");
  OPEN_OR_SKIP(pty);
  CellBuffer screen = FramedScreen();
  pty.backend()->Present(screen, 5, 5, CursorShape::kUnderline);
  EXPECT_NE(pty.ReadUntil("\x1b[4 q").find("\x1b[4 q"), std::string::npos) << "underline";

  screen.At(40, 12) = {'X', 0x07};
  pty.backend()->Present(screen, 5, 5, CursorShape::kBlock);
  std::string out = pty.ReadUntil("\x1b[2 q");
  size_t hidden = out.find("\x1b[?25l"), cell = out.find('X'), shown = out.find("\x1b[?25h");
  ASSERT_NE(hidden, std::string::npos) << out;
  EXPECT_LT(hidden, cell);
  EXPECT_LT(cell, shown);
  EXPECT_LT(shown, out.find("\x1b[2 q")) << "block";

  pty.backend()->Restore();
  EXPECT_NE(pty.ReadUntil("\x1b[2 q").find("\x1b[2 q"), std::string::npos) << "shape set back";

  // Without a shape control: the terminal's very visible cursor for overtype.
  PtyTerminal console("linux");
  OPEN_OR_SKIP(console);
  console.backend()->Present(FramedScreen(), 5, 5, CursorShape::kBlock);
  std::string plain = console.ReadUntil("\x1b[?8c");
  EXPECT_NE(plain.find("\x1b[?8c"), std::string::npos);
  EXPECT_EQ(plain.find(" q"), std::string::npos);
}

TEST(TerminalBackendTest, AStopMessageGetsALineBelowTheScreen) {
  PtyTerminal pty("xterm-256color");
  OPEN_OR_SKIP(pty);
  pty.backend()->Present(FramedScreen(), 5, 5, CursorShape::kHidden);
  pty.ReadUntil("END");
  pty.backend()->LeaveCursorAtBottom();
  pty.backend()->Restore();
  // To the start of the bottom row, then a new line (the screen scrolls up);
  // the terminal's modes are given back by then, so the line feed comes out
  // as CR LF.
  std::string out = pty.ReadUntil("\x1b[25;1H\r\n");
  EXPECT_NE(out.find("\x1b[25;1H\r\n"), std::string::npos) << testing::PrintToString(out);
}

TEST(TerminalBackendTest, PresentSendsGlyphsAndColoursThenOnlyChangedCells) {
  PtyTerminal pty("xterm-256color");
  OPEN_OR_SKIP(pty);
  CellBuffer screen = FramedScreen();
  pty.backend()->Present(screen, 5, 5, CursorShape::kUnderline);
  std::string first = pty.ReadUntil("END");
  EXPECT_NE(first.find("\u2554\u2550\u2550"), std::string::npos);  // ╔══
  EXPECT_NE(first.find("\u2551"), std::string::npos);              // ║
  EXPECT_NE(first.find("\u2591\u2591\u2591"), std::string::npos);  // ░░░
  std::set<int> sgr = SgrNumbers(first);
  EXPECT_TRUE(sgr.count(93)) << "yellow: bright ANSI 3";
  EXPECT_TRUE(sgr.count(44)) << "blue: ANSI 4";
  EXPECT_TRUE(sgr.count(31)) << "red: ANSI 1";
  EXPECT_TRUE(sgr.count(5)) << "blink";

  screen.At(40, 12) = {'X', 0x07};
  pty.backend()->Present(screen, 5, 5, CursorShape::kUnderline);
  std::string second = pty.ReadUntil("X");
  EXPECT_NE(second.find('X'), std::string::npos);
  EXPECT_EQ(second.find("\u2550"), std::string::npos) << "unchanged cells were sent again";
  EXPECT_LT(second.size(), 80u);
}

TEST(TerminalBackendTest, BrightColoursAreBoldOnEightColourTerminals) {
  PtyTerminal pty("linux");
  OPEN_OR_SKIP(pty);
  pty.backend()->Present(FramedScreen(), 5, 5, CursorShape::kUnderline);
  std::set<int> sgr = SgrNumbers(pty.ReadUntil("END"));
  EXPECT_TRUE(sgr.count(33) && sgr.count(1)) << "yellow: bold ANSI 3";
  EXPECT_TRUE(sgr.count(44)) << "blue: ANSI 4";
  EXPECT_FALSE(sgr.count(93)) << "no bright colours on this terminal";
}

TEST(TerminalBackendTest, StaysOnTheTerminalsOwnScreen) {
  PtyTerminal pty("xterm-256color");
  OPEN_OR_SKIP(pty);
  pty.backend()->Present(FramedScreen(), 1, 1, CursorShape::kHidden);
  std::string running = pty.ReadUntil("END");
  pty.backend()->Restore();
  std::string after = pty.ReadUntil("\x1b[?25h");  // the cursor shown again
  // Whatever ncurses sent on start ends on the normal screen ...
  size_t lastSwitch = running.rfind("\x1b[?1049");
  if (lastSwitch != std::string::npos) {
    EXPECT_EQ(running[lastSwitch + 7], 'l') << running;
  }
  EXPECT_LT(lastSwitch == std::string::npos ? 0 : lastSwitch, running.find("\u2554"));
  // ... and nothing on the way out leaves it or clears it.
  EXPECT_EQ(after.find("\x1b[?1049"), std::string::npos);
  EXPECT_EQ(after.find("\x1b[2J"), std::string::npos);
}

TEST(TerminalBackendTest, AsciiLinesWhereTheLocaleIsNotUtf8) {
  PtyTerminal pty("xterm-256color", "C");
  OPEN_OR_SKIP(pty);
  EXPECT_FALSE(pty.backend()->UsesUnicode());
  pty.backend()->Present(FramedScreen(), 1, 1, CursorShape::kHidden);
  std::string out = pty.ReadUntil("END");
  EXPECT_NE(out.find("+="), std::string::npos);  // runs may be sent as a repeat count
  EXPECT_NE(out.find("|"), std::string::npos);
  EXPECT_NE(out.find(":"), std::string::npos);
  for (unsigned char ch : out) ASSERT_LT(ch, 0x80) << "a byte outside ASCII";
}

TEST(TerminalBackendTest, ASmallTerminalGetsAMessageUntilItGrows) {
  PtyTerminal pty("xterm-256color");
  OPEN_OR_SKIP(pty);
  pty.backend()->Present(FramedScreen(), 1, 1, CursorShape::kHidden);
  pty.ReadUntil("END");

  pty.Resize(60, 20);
  EXPECT_EQ(pty.backend()->ReadKey(0), kNoKey);
  std::string message = pty.ReadUntil("60 x 20.");  // broken into lines of 60
  EXPECT_NE(message.find("DISCARIA needs a terminal of at least 80 x 25; this one is"),
            std::string::npos);
  EXPECT_NE(message.find("60 x 20."), std::string::npos);
  pty.Type("a");  // not for the program while it cannot see the screen
  ASSERT_TRUE(pty.InputArrived());
  EXPECT_EQ(pty.backend()->ReadKey(0), kNoKey);

  pty.Resize(80, 25);
  pty.Type("b");
  EXPECT_EQ(pty.backend()->ReadKey(kPatienceMs), 'b');  // typed after it grew
  EXPECT_EQ(pty.backend()->ReadKey(0), kNoKey);         // the resize comes in behind it
  std::string redrawn = pty.ReadUntil("END");
  EXPECT_NE(redrawn.find("\u2554"), std::string::npos) << "everything drawn again";
}

TEST(TerminalBackendTest, TooSmallFromTheStartTheMessageShowsAndF9OrCtrlCLeave) {
  PtyTerminal pty("xterm-256color", "C.UTF-8", 24);
  OPEN_OR_SKIP(pty);
  std::string message = pty.ReadUntil("to leave.");
  EXPECT_NE(message.find("DISCARIA needs a terminal of at least 80 x 25; this one is 80 x 24."),
            std::string::npos)
      << message;
  EXPECT_NE(message.find("press F9 or Ctrl-C to leave."), std::string::npos) << message;
  pty.backend()->Present(FramedScreen(), 1, 1, CursorShape::kHidden);
  for (const char* leave : {"\x1b[20~", "\x03"}) {
    pty.Type("a");  // dropped: the user cannot see what it would do
    pty.Type(leave);
    EXPECT_EQ(pty.backend()->ReadKey(kPatienceMs), kLeaveAsked) << testing::PrintToString(leave);
  }
  // Grown while the program waits without reading keys (a delay).
  pty.Resize(80, 25);
  pty.backend()->FollowSize();
  EXPECT_NE(pty.ReadUntil("END").find("\u2554"), std::string::npos) << "the screen appears";
}

TEST(TerminalBackendTest, AClosedTerminalIsReportedForGood) {
  PtyTerminal pty("xterm-256color");
  OPEN_OR_SKIP(pty);
  pty.CloseMaster();
  EXPECT_EQ(pty.backend()->ReadKey(kPatienceMs), kTerminalClosed);
  EXPECT_TRUE(pty.backend()->KeyWaiting());
  EXPECT_EQ(pty.backend()->ReadKey(-1), kTerminalClosed);
  pty.backend()->Restore();
}

TEST(TerminalBackendTest, EmergencyRestoreGivesBackModesAndCursor) {
  PtyTerminal pty("xterm-256color");
  OPEN_OR_SKIP(pty);
  pty.backend()->Present(FramedScreen(), 1, 1, CursorShape::kHidden);
  pty.ReadUntil("END");
  TerminalBackend::EmergencyRestore();
  EXPECT_NE(pty.ReadUntil("\x1b[?25h").find("\x1b[?25h"), std::string::npos);
  struct termios modes;
  ASSERT_EQ(tcgetattr(pty.slave(), &modes), 0);
  EXPECT_EQ(modes.c_lflag & (ICANON | ECHO | ISIG),
            pty.InitialModes().c_lflag & (ICANON | ECHO | ISIG));
}

TEST(TerminalBackendTest, ToneRingsTheBell) {
  PtyTerminal pty("xterm-256color");
  OPEN_OR_SKIP(pty);
  pty.backend()->Tone(800, 150);
  EXPECT_NE(pty.ReadUntil("\a").find('\a'), std::string::npos);
}

}  // namespace
}  // namespace console
