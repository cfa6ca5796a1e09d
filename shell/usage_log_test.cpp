// USAGE.LOG: the access line, the 50-line warning, creation and failure.
#include "shell/usage_log.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "console/headless_rig.h"

namespace shell {
namespace {

// The access line written at 9:05:03, or at 9:05:05 after the 2-second warning.
std::string AccessLine(bool afterWarning) {
  return std::string("Files accessed on Saturday March 7, 2026 at 9:05:0") +
         (afterWarning ? "5" : "3") + " a.m.\r\n";
}

// Each line ends in CR LF, so the log's line count is exactly n; 50 is the most that passes
// without a warning.
std::string Lines(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += "old line\r\n";
  return text;
}

TEST(UsageLog, WarnsOnlyAbove50Lines) {
  struct Case {
    std::string before;
    bool warns;
  };
  // The limit is strict: 50 lines pass and 51 warn. An empty file counts as one line. A last line
  // without an end still counts, so 50 plus it makes 51.
  for (const Case& c : {Case{Lines(50), false}, Case{Lines(51), true}, Case{"", false},
                        Case{Lines(50) + "no line end", true}}) {
    console::HeadlessRig rig;
    rig.dir.Write("USAGE.LOG", c.before);
    int64_t start = rig.env.MonotonicMs();
    rig.backend.PushKey('x');
    LogUsage(rig.con);
    // The fake clock moves only during the 2000 ms warning delay, so the time taken is either
    // exactly 2000 or 0.
    EXPECT_EQ(rig.env.MonotonicMs() - start, c.warns ? 2000 : 0) << c.before.size();
    EXPECT_EQ(rig.dir.Read("USAGE.LOG"), c.before + AccessLine(c.warns));
    EXPECT_EQ(rig.con.OpenWindows(), 0);
    EXPECT_EQ(rig.RowText(11), std::string(80, ' '));  // the warning is gone again
  }
}

TEST(UsageLog, TheWarningWindow) {
  console::HeadlessRig rig;
  // Sixty lines are above the limit. Presented() is checked because the window is already closed
  // on the screen by the time LogUsage returns.
  rig.dir.Write("USAGE.LOG", Lines(60));
  LogUsage(rig.con);
  const console::CellBuffer& shown = rig.backend.Presented();
  EXPECT_EQ(shown.RowBytes(11).substr(25, 28), "OVER 50 RECORDS IN USAGE.LOG");
  EXPECT_EQ(shown.At(25, 9).ch, 201);
  // 0x4E is yellow on red (red background nibble 4, yellow foreground E).
  EXPECT_EQ(shown.At(30, 11).attr, 0x4E);
}

TEST(UsageLog, AMissingLogIsCreatedWithANoticeThatStays) {
  console::HeadlessRig rig;
  LogUsage(rig.con);
  EXPECT_EQ(rig.dir.Read("USAGE.LOG"), AccessLine(false));
  EXPECT_EQ(rig.TextAt(31, 10, 19), "USAGE.LOG NOT FOUND");
  EXPECT_EQ(rig.TextAt(31, 11, 18), "CREATING USAGE.LOG");
  EXPECT_EQ(rig.con.OpenWindows(), 0);
}

TEST(UsageLog, ALogThatCannotBeWrittenIsAnIoErrorStop) {
  console::HeadlessRig rig;
  // A directory named USAGE.LOG cannot be opened as the file, so the I/O error stop ends the run
  // with code 5.
  std::filesystem::create_directory(rig.dir.File("USAGE.LOG"));
  EXPECT_EQ(rig.Run([&] { LogUsage(rig.con); }), 5);
}

}  // namespace
}  // namespace shell
