// Code page 437, the character set of the cell buffer: every byte's glyph as
// a Unicode code point (for UTF-8 terminals and for text typed as UTF-8) and
// as a plain ASCII stand-in (for terminals whose locale is not UTF-8).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace console {

// The code point that shows byte `ch`: box lines, shades, arrows, the glyphs
// of the control codes (1 smiley, 3 heart, ...), 127 the house, 250 the
// middle dot U+00B7. Bytes 0 and 32 are both a blank.
char32_t Cp437ToUnicode(uint8_t ch);

// The byte whose glyph is `cp`, or -1 when code page 437 has no such
// character. A blank gives 32.
int UnicodeToCp437(char32_t cp);

// Code page 437 text as UTF-8, byte by byte as Cp437ToUnicode shows it.
std::string Cp437ToUtf8(std::string_view text);

// A printable ASCII character (32..126) that stands for byte `ch`: itself for
// 32..126, lines as - = | and + at corners and crossings, shades and blocks
// as : % #, letters with accents as the bare letter, other symbols as the
// nearest look-alike.
char Cp437ToAscii(uint8_t ch);

// Letters: A..Z, a..z, and above 127 the accented Latin letters (128..154,
// 160..165) and the Greek letters with the sharp s (224..235, 237, 238).
bool IsCp437Letter(uint8_t ch);

// The capital of a letter where code page 437 has one (a..z, \x82 e-acute to
// \x90, \xA4 n-tilde to \xA5, ...); every other byte as it is.
uint8_t Cp437Upper(uint8_t ch);

}  // namespace console
