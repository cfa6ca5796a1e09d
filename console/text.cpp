// String helpers and time and date texts: see text.h.
#include "console/text.h"

namespace console {
namespace {

// Indexed by DateTime::weekday, where 0 is Sunday.
const char* const kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};
// Indexed by month - 1, since DateTime months run 1..12.
const char* const kMonths[] = {"January",   "February", "March",    "April",
                               "May",       "June",     "July",     "August",
                               "September", "October",  "November", "December"};

// Keeps only the last two decimal digits of n, with a leading zero: 5 gives "05" and 123 gives
// "23". It is used for minutes and seconds.
std::string TwoDigits(int n) {
  return std::string(1, static_cast<char>('0' + n / 10 % 10)) + static_cast<char>('0' + n % 10);
}

}  // namespace

std::string TimeText(const platform::DateTime& t) {
  std::string hour;
  // Hours 13..23 become 1..11, and only those below 10 get a leading blank, so 13 gives " 1" and
  // 22 gives "10". Hours 0..12 print unpadded.
  if (t.hour > 12) {
    int h = t.hour - 12;
    hour = (h < 10 ? " " : "") + std::to_string(h);
  } else {
    hour = std::to_string(t.hour);
  }
  // The suffix tests the unshifted hour, so 12 reads p.m. even though it is printed as 12.
  return hour + ":" + TwoDigits(t.minute) + ":" + TwoDigits(t.second) +
         (t.hour >= 12 ? " p.m." : " a.m.");
}

std::string DateText(const platform::DateTime& t) {
  // A weekday or month out of range gives an empty name instead of indexing past the table, and
  // the blanks around it stay.
  std::string weekday = (t.weekday >= 0 && t.weekday <= 6) ? kWeekdays[t.weekday] : "";
  std::string month = (t.month >= 1 && t.month <= 12) ? kMonths[t.month - 1] : "";
  return weekday + " " + month + " " + std::to_string(t.day) + ", " + std::to_string(t.year);
}

std::string PadRight(std::string_view text, int width, char ch) {
  if (width <= 0) return "";
  // Cut first, then resize pads any shortfall with ch, so "ABC" at width 5 gives "ABC  ".
  std::string out(text.substr(0, std::min<size_t>(text.size(), static_cast<size_t>(width))));
  out.resize(static_cast<size_t>(width), ch);
  return out;
}

std::string TruncateText(int n, std::string_view text) {
  if (n <= 0) return "";
  return std::string(text.substr(0, std::min<size_t>(text.size(), static_cast<size_t>(n))));
}

std::string UpperText(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string IntText(int32_t n) {
  return std::to_string(n);
}

// Digits build up in 64 bits and parsing stops once the value passes 32768, so a long text cannot
// overflow. 32768 itself is let through so that "-32768" survives, and a positive 32768 is
// rejected after the sign is applied.
int16_t TextToInt(std::string_view text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  // A lone sign, like empty text, gives 0.
  if (i == text.size()) return 0;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return 0;
    value = value * 10 + (text[i] - '0');
    if (value > 32768) return 0;  // not a 16-bit number
  }
  if (negative) value = -value;
  if (value > 32767) return 0;
  return static_cast<int16_t>(value);
}

std::string RepeatChar(int count, char ch) {
  if (count <= 0) return "";
  return std::string(count > 80 ? 1 : static_cast<size_t>(count), ch);
}

}  // namespace console
