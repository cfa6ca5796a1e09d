// Code page 437: the glyphs the programs draw, the reverse lookup for typed
// text, and the ASCII stand-ins.
#include "console/cp437.h"

#include <gtest/gtest.h>

namespace console {
namespace {

// Byte 0 is skipped because its glyph, a blank, maps back to 32 rather than 0. The two checks
// after the loop pin that down.
TEST(Cp437Test, EveryByteComesBackFromItsGlyph) {
  for (int ch = 1; ch < 256; ++ch) {
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<uint8_t>(ch))), ch) << "byte " << ch;
  }
  EXPECT_EQ(Cp437ToUnicode(0), U' ');
  EXPECT_EQ(UnicodeToCp437(U' '), 32);
}

TEST(Cp437Test, GlyphsOfFramesShadesArrowsAndSymbols) {
  struct Case {
    uint8_t ch;
    char32_t glyph;
  };
  // Each pair is a byte and its expected code point: single and double frame lines, shades,
  // arrows, control-code glyphs, 127 and a few letters.
  const Case cases[] = {
      {179, U'\u2502'}, {186, U'\u2551'}, {196, U'\u2500'}, {205, U'\u2550'}, {201, U'\u2554'},
      {187, U'\u2557'}, {200, U'\u255A'}, {188, U'\u255D'}, {218, U'\u250C'}, {191, U'\u2510'},
      {192, U'\u2514'}, {217, U'\u2518'}, {199, U'\u255F'}, {182, U'\u2562'}, {209, U'\u2564'},
      {207, U'\u2567'}, {213, U'\u2552'}, {184, U'\u2555'}, {212, U'\u2558'}, {190, U'\u255B'},
      {176, U'\u2591'}, {177, U'\u2592'}, {178, U'\u2593'}, {219, U'\u2588'}, {250, U'\u00B7'},
      {249, U'\u2219'}, {24, U'\u2191'},  {25, U'\u2193'},  {26, U'\u2192'},  {27, U'\u2190'},
      {1, U'\u263A'},   {3, U'\u2665'},   {16, U'\u25BA'},  {127, U'\u2302'}, {130, U'\u00E9'},
      {154, U'\u00DC'}, {225, U'\u00DF'}, {255, U'\u00A0'}, {'A', U'A'},
  };
  for (const Case& c : cases) EXPECT_EQ(Cp437ToUnicode(c.ch), c.glyph) << "byte " << int(c.ch);
}

TEST(Cp437Test, CharactersOutsideTheCodePageHaveNoByte) {
  // U+0001 and U+007F have no byte because bytes 1 and 127 show other glyphs. The other code
  // points are in neither the tables nor the aliases.
  for (char32_t cp : {U'\u20AC', U'\u4E00', U'\u0085', U'\u0001', U'\u007F', U'\U0001F600'}) {
    EXPECT_EQ(UnicodeToCp437(cp), -1) << std::hex << uint32_t(cp);
  }
  EXPECT_EQ(UnicodeToCp437(U'\u03B2'), 225);  // beta typed for sharp s
}

TEST(Cp437Test, AsciiStandInsArePrintableAndKeepTheShapes) {
  for (int ch = 0; ch < 256; ++ch) {
    char shown = Cp437ToAscii(static_cast<uint8_t>(ch));
    // Every byte, control codes and 127..255 included, must map into 32..126, and 32..126 must map
    // to themselves.
    EXPECT_TRUE(shown >= 32 && shown <= 126) << "byte " << ch;
    if (ch >= 32 && ch <= 126) {
      EXPECT_EQ(shown, ch);
    }
  }
  // Double lines keep '=' only when horizontal; double verticals and every corner or crossing fold
  // into '|' and '+'.
  const std::pair<uint8_t, char> cases[] = {
      {196, '-'}, {205, '='}, {179, '|'}, {186, '|'}, {201, '+'}, {217, '+'}, {206, '+'},
      {176, ':'}, {178, '#'}, {250, '.'}, {130, 'e'}, {142, 'A'}, {24, '^'},  {25, 'v'},
  };
  for (auto [ch, shown] : cases) EXPECT_EQ(Cp437ToAscii(ch), shown) << "byte " << int(ch);
}

}  // namespace
}  // namespace console
