// The settings discprep proposes, as the demo and the tests use them.
#include <gtest/gtest.h>

#include "config/config_defaults.h"

namespace config {
namespace {

TEST(DefaultSettings, TheBytesDiscprepWritesAfterEnterOnEveryLine) {
  ConfigRecord rec = DefaultSettings("C:\\MUSIC\\");
  EXPECT_EQ(rec.dataPath, "C:\\MUSIC\\");
  EXPECT_EQ(rec.printerPort, "LPT1");
  EXPECT_EQ(rec.printerCodes[NlqCode], std::string("\x1B\x78\x01", 3));
  EXPECT_EQ(rec.printerCodes[FormFeedCode], "\x0C");
  EXPECT_EQ(rec.printerCodes[EmphasizedOffCode], "\x1B\x46");
  EXPECT_EQ(rec.classNames, BuiltInClassNames());
  EXPECT_EQ(DefaultSettings(std::string(70, 'X')).dataPath.size(), 60u);
}

}  // namespace
}  // namespace config
