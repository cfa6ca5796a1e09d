// Time and date texts and the string helpers.
#include "console/text.h"

#include <gtest/gtest.h>

namespace console {
namespace {

// Builds a DateTime on one fixed date with weekday 6, which DateText names Saturday; only the time
// of day varies.
platform::DateTime At(int hour, int minute, int second) {
  platform::DateTime t;
  t.year = 2026;
  t.month = 3;
  t.day = 7;
  t.weekday = 6;
  t.hour = hour;
  t.minute = minute;
  t.second = second;
  return t;
}

TEST(TimeText, HoursAndHalves) {
  struct Case {
    int hour, minute, second;
    const char* text;
  };
  // Covers midnight staying 0, noon as 12 p.m., the blank before a one-digit afternoon hour, and
  // the last second before each half-day switch.
  for (Case c : {Case{9, 5, 7, "9:05:07 a.m."}, Case{0, 15, 0, "0:15:00 a.m."},
                 Case{12, 0, 0, "12:00:00 p.m."}, Case{13, 0, 9, " 1:00:09 p.m."},
                 Case{23, 59, 59, "11:59:59 p.m."}, Case{11, 59, 59, "11:59:59 a.m."}}) {
    EXPECT_EQ(TimeText(At(c.hour, c.minute, c.second)), c.text);
  }
}

TEST(DateText, EnglishNamesWithoutLeadingZero) {
  EXPECT_EQ(DateText(At(9, 0, 0)), "Saturday March 7, 2026");
}

TEST(StringHelpers, Table) {
  EXPECT_EQ(PadRight("ABC", 5), "ABC  ");
  EXPECT_EQ(PadRight("ABCDEF", 4), "ABCD");
  EXPECT_EQ(PadRight("", 3, '='), "===");
  EXPECT_EQ(TruncateText(2, "ABC"), "AB");
  // The byte above 0x7F must come back unchanged, since only a..z are raised.
  EXPECT_EQ(UpperText("abc xyz 9\x82"), "ABC XYZ 9\x82");
  EXPECT_EQ(IntText(-42), "-42");
  EXPECT_EQ(RepeatChar(3, '='), "===");
  // 81 is past the limit of 80 and gives one copy.
  EXPECT_EQ(RepeatChar(81, '='), "=");
  EXPECT_EQ(RepeatChar(0, '='), "");
}

TEST(StringHelpers, TextToIntIsZeroForAnythingButA16BitNumber) {
  struct Case {
    const char* text;
    int value;
  };
  // Leading zeros are accepted and both 16-bit bounds are exact. One past the top, a comma, empty
  // text, a lone sign and a trailing letter each give 0.
  for (Case c : {Case{"27", 27}, Case{"01", 1}, Case{"300", 300}, Case{"-1", -1},
                 Case{"32767", 32767}, Case{"-32768", -32768}, Case{"32768", 0}, Case{"27,120", 0},
                 Case{"", 0}, Case{"-", 0}, Case{"1x", 0}}) {
    EXPECT_EQ(TextToInt(c.text), c.value) << c.text;
  }
}

}  // namespace
}  // namespace console
