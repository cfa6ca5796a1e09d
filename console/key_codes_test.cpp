// The KeyCodes of the extended keys by their scan codes.
#include "console/key_codes.h"

#include <gtest/gtest.h>

namespace console {
namespace {

TEST(KeyCodes, ExtendedKeysByScanCode) {
  struct Case {
    int scan;
    KeyCode code;
  };
  // The cases cover both ends of each range: 127 gives 255, the top of the direct range. 128 and
  // 140 give 134 and 146, the second matching Alt-E.
  for (Case c : {Case{15, kShiftTab}, Case{18, kAltE}, Case{32, kAltD}, Case{59, kF1},
                 Case{68, kF10}, Case{71, kHome}, Case{72, kUp}, Case{73, kPgUp}, Case{75, kLeft},
                 Case{77, kRight}, Case{79, kEnd}, Case{80, kDown}, Case{81, kPgDn}, Case{82, kIns},
                 Case{83, kDel}, Case{127, 255}, Case{128, 134}, Case{140, 146}}) {
    EXPECT_EQ(KeyCodeFromScan(c.scan), c.code) << c.scan;
  }
  // The skipped samples sit on the edges of each gap, with 141 just past the shifted range.
  for (int skipped : {0, 14, 26, 29, 39, 43, 51, 58, 70, 74, 76, 78, 141}) {
    EXPECT_EQ(KeyCodeFromScan(skipped), -1) << skipped;
  }
}

}  // namespace
}  // namespace console
