// The on-screen clock on fake time: cells, rollovers, tick counting, stop.
#include "shell/clock.h"

#include <gtest/gtest.h>

#include "console/headless_rig.h"

namespace shell {
namespace {

std::string Shown(const console::HeadlessRig& rig) {
  // The characters of the ten clock cells at column 3 of row 2.
  return rig.TextAt(3, 2, 10);
}

// Lets fake time run until the tick source has delivered `n` more ticks.
void Ticks(console::HeadlessRig& rig, int n) {
  for (int i = 0; i < n; ++i) {
    // Moves fake time exactly to the next tick and then delivers it, so each step is one tick.
    rig.env.Advance(rig.ticks.MsUntilNextTick());
    rig.ticks.Pump();
  }
}

TEST(Clock, StartShowsTheTimeInTheCellsItTakesOver) {
  console::HeadlessRig rig;
  rig.env.SetTime(2026, 3, 7, 9, 5, 7);
  // The clock copies the cells it takes over, so this blank run decides its colours; 0x15 is then
  // expected both while running and after the stop.
  rig.con.PutText(3, 2, 5, 1, std::string(16, ' '));
  platform::ExitProcedures exits;
  Clock clock(rig.con, exits);
  clock.StartClock(3, 2);
  EXPECT_EQ(Shown(rig), " 9:05:07AM");
  EXPECT_EQ(rig.AttrAt(3, 2), 0x15);
  EXPECT_TRUE(clock.ClockRunning());
  EXPECT_FALSE(clock.ClockReady());
  // ClockReady is false now, so StartClock returns at once.
  clock.StartClock(3, 2);  // already running: nothing
  clock.StopClock();
  EXPECT_EQ(Shown(rig), std::string(10, ' '));
  EXPECT_EQ(rig.AttrAt(3, 2), 0x15);
  EXPECT_TRUE(exits.Empty());
  EXPECT_FALSE(rig.ticks.HasHandler());
}

TEST(Clock, RolloversAtNoonAndMidnight) {
  struct Case {
    int hour;
    const char* before;
    const char* after;
  };
  // 11 rolls into noon and PM, 23 rolls to hour 0 shown as " 0" with AM, and 12 goes on to 1 PM.
  for (Case c : {Case{11, "11:59:59AM", "12:00:00PM"}, Case{23, "11:59:59PM", " 0:00:00AM"},
                 Case{12, "12:59:59PM", " 1:00:00PM"}}) {
    console::HeadlessRig rig;
    rig.env.SetTime(2026, 3, 7, c.hour, 59, 59);
    platform::ExitProcedures exits;
    Clock clock(rig.con, exits);
    clock.StartClock(3, 2);
    EXPECT_EQ(Shown(rig), c.before);
    // One second of counted ticks moves the shown time from the last second of the hour into the
    // next hour.
    Ticks(rig, 18);
    EXPECT_EQ(Shown(rig), c.after);
    clock.StopClock();
  }
}

TEST(Clock, CountsEighteenTicksASecondAndSwallowsTheRuleTicks) {
  console::HeadlessRig rig;
  rig.env.SetTime(2026, 3, 7, 10, 0, 0);
  platform::ExitProcedures exits;
  Clock clock(rig.con, exits);
  clock.StartClock(3, 2);
  // 90 = 5 * 18 ticks; the fifth second sets the five-second count to 5.
  Ticks(rig, 90);  // five seconds
  EXPECT_EQ(Shown(rig), "10:00:05AM");
  // This tick only resets the five-second count, so 17 more ticks still leave the seconds at 05
  // and the 18th shows 06.
  Ticks(rig, 1);  // swallowed
  Ticks(rig, 17);
  EXPECT_EQ(Shown(rig), "10:00:05AM");
  Ticks(rig, 1);
  EXPECT_EQ(Shown(rig), "10:00:06AM");
  // 154 seconds take 154 * 18 ticks, 30 swallowed by the five-second rule
  // and one by the 154-second rule.
  console::HeadlessRig rig2;
  rig2.env.SetTime(2026, 3, 7, 10, 0, 0);
  // Shares `exits` with the first clock; both register their stop there.
  Clock clock2(rig2.con, exits);
  clock2.StartClock(3, 2);
  // Every fifth second up to 150 swallows one tick, 30 in all; after the 154th second the drift
  // count stands at 154, so the next tick is swallowed.
  Ticks(rig2, 154 * 18 + 30);
  EXPECT_EQ(Shown(rig2), "10:02:34AM");
  Ticks(rig2, 1 + 18);  // the drift tick, then one more second
  EXPECT_EQ(Shown(rig2), "10:02:35AM");
  clock.StopClock();
  clock2.StopClock();
}

TEST(Clock, PassesTheTickOnAndGivesItBackOnEveryWayOut) {
  console::HeadlessRig rig;
  int earlier = 0;
  rig.ticks.SetHandler([&] { ++earlier; });
  Clock clock(rig.con, rig.exits);
  // rig.Run returns the exit code of the program stop raised inside it, after the exit procedures
  // have run the clock's StopClock.
  int code = rig.Run([&] {
    clock.StartClock(3, 2);
    Ticks(rig, 5);
    platform::StopProgram(0);
  });
  EXPECT_EQ(code, 0);
  // While the clock ran, it chained every one of the five ticks to the earlier handler.
  EXPECT_EQ(earlier, 5);
  EXPECT_FALSE(clock.ClockRunning());
  Ticks(rig, 1);
  EXPECT_EQ(earlier, 6);  // the earlier handler is installed again
}

TEST(Clock, PlaceWhereTheCellsDoNotFit) {
  console::HeadlessRig rig;
  platform::ExitProcedures exits;
  Clock last(rig.con, exits);
  // Offset 3980: the last place where the ten cells fit.
  last.StartClock(71, 25);
  EXPECT_TRUE(last.ClockRunning());
  last.StopClock();
  Clock beyond(rig.con, exits);
  int64_t start = rig.env.MonotonicMs();
  rig.con.MoveCursor(1, 1);
  // Offset 3982 is too far: three lines are written from the cursor at (1,1), so the message lands
  // on row 3, and the fake clock moves 5000 ms.
  beyond.StartClock(72, 25);
  EXPECT_FALSE(beyond.ClockRunning());
  EXPECT_EQ(rig.env.MonotonicMs() - start, 5000);
  EXPECT_EQ(rig.TextAt(1, 3, 54), "  You have entered invalid CLOCK location information ");
}

}  // namespace
}  // namespace shell
