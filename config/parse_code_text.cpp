// Printer codes from decimal text: see parse_code_text.h.
#include "config/parse_code_text.h"

#include <cstdint>

#include "console/text.h"

namespace config {

std::string ParseCodeText(std::string_view text) {
  std::string result;
  std::string token;
  // The appended blank flushes the last token inside the loop. Empty tokens are skipped, so runs
  // of blanks add no bytes.
  std::string padded(text);
  padded += ' ';
  for (char c : padded) {
    if (c != ' ') {
      token += c;
    } else if (!token.empty()) {
      result += static_cast<char>(console::TextToInt(token) & 0xFF);
      token.clear();
    }
  }
  return result;
}

std::string CodeText(std::string_view code) {
  std::string text;
  for (char c : code) {
    // The blank goes only between numbers, so an empty code gives an empty text.
    if (!text.empty()) text += ' ';
    text += std::to_string(static_cast<uint8_t>(c));
  }
  return text;
}

}  // namespace config
