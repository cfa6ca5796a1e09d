// Printer codes typed as decimal text.
#include "config/parse_code_text.h"

#include <gtest/gtest.h>

#include <string>

namespace config {
namespace {

TEST(ParseCodeText, EveryBlankSeparatedTokenGivesOneByte) {
  struct Case {
    std::string text;
    std::string bytes;
  };
  const Case cases[] = {
      {"27 120 01", {27, 120, 1}},
      {"  15  ", {15}},
      {"27,120", {'\0'}},  // not a number: the byte 0
      {"300", {44}},       // the low 8 bits
      {"-1", {'\xff'}},
      {"", ""},
      {"   ", ""},
      {"1 1 1 1 1 1 1 1", std::string(8, '\x01')},
      {"27 x 0", {27, 0, 0}},
      {"70000", {'\0'}},  // beyond 16 bits: not a number
  };
  for (const Case& c : cases) EXPECT_EQ(ParseCodeText(c.text), c.bytes) << '"' << c.text << '"';
}

TEST(CodeText, BytesShownAsDecimalTextThatParsesBackToThem) {
  for (const std::string& code :
       {std::string{27, 120, 1}, std::string{}, std::string(1, '\0'), std::string{'\xff', 12}}) {
    EXPECT_EQ(ParseCodeText(CodeText(code)), code) << CodeText(code);
  }
  EXPECT_EQ(CodeText(std::string{27, 120, 1}), "27 120 1");
  EXPECT_EQ(CodeText(std::string{'\xff', 0}), "255 0");
}

}  // namespace
}  // namespace config
