// The kit's string helpers and the time and date texts. Texts are strings of
// single-byte characters of code page 437.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/env.h"

namespace console {

// Hour, ":", minutes, ":", seconds (two digits each), then " a.m." or
// " p.m."; hours 13..23 show as 1..11 with one leading blank when one digit;
// 12 is p.m.; 0 stays 0 ("9:05:07 a.m.", " 1:00:00 p.m.", "0:15:00 a.m.").
std::string TimeText(const platform::DateTime& t);
// Weekday, blank, month, blank, day, ", ", four-digit year, English names,
// day without a leading zero ("Saturday March 7, 2026").
std::string DateText(const platform::DateTime& t);

// `text` cut or filled with `ch` on the right to exactly `width` characters.
std::string PadRight(std::string_view text, int width, char ch = ' ');
// The first n characters.
std::string TruncateText(int n, std::string_view text);
// a..z to A..Z; nothing else changes.
std::string UpperText(std::string_view text);
// Decimal text of n.
std::string IntText(int32_t n);
// The value of a decimal text (an optional sign, then digits) when it is a
// 16-bit number (-32768..32767); 0 otherwise.
int16_t TextToInt(std::string_view text);
// `count` copies of ch (more than 80: one copy; none for count <= 0).
std::string RepeatChar(int count, char ch);

}  // namespace console
