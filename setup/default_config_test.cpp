// The settings discprep proposes, as the demo and the tests use them.
#include "setup/default_config.h"

#include <gtest/gtest.h>

#include "config/config_defaults.h"

namespace setup {
namespace {

TEST(DefaultSettings, TheBytesDiscprepWritesAfterEnterOnEveryLine) {
  config::ConfigRecord rec = DefaultSettings("C:\\MUSIC\\");
  EXPECT_EQ(rec.dataPath, "C:\\MUSIC\\");
  EXPECT_EQ(rec.printerPort, "LPT1");
  EXPECT_EQ(rec.printerCodes[config::NlqCode], std::string("\x1B\x78\x01", 3));
  EXPECT_EQ(rec.printerCodes[config::FormFeedCode], "\x0C");
  EXPECT_EQ(rec.printerCodes[config::EmphasizedOffCode], "\x1B\x46");
  EXPECT_EQ(rec.classNames, config::BuiltInClassNames());
  EXPECT_EQ(DefaultSettings(std::string(70, 'X')).dataPath.size(), 60u);
}

}  // namespace
}  // namespace setup
