// Class labels and medium letters: see letters.h.
#include "catalog/letters.h"

#include <cstdint>
#include <utility>

#include "console/text.h"

namespace catalog {
namespace {

struct MediumName {
  const char* letter;
  const char* name;
};

// Matched against the whole typed text, so "c" or "CC" is no medium letter.
constexpr MediumName kMediumNames[] = {
    {"C", "CASSETTE"},     {"D", "COMPACT DISK"}, {"L", "LP RECORD"},
    {"T", "REEL TO REEL"}, {"4", "45 RECORD"},    {"7", "78 RECORD"},
};

}  // namespace

// "A1" is tested first because it is two characters. A single capital gives its alphabet offset
// ("C" gives 2). Lower case or longer text is no label.
std::optional<size_t> ClassEntryOfLabel(std::string_view text) {
  if (text == "A1") return 26;
  if (text.size() == 1 && text[0] >= 'A' && text[0] <= 'Z')
    return static_cast<size_t>(text[0] - 'A');
  return std::nullopt;
}

std::optional<std::string> MediumNameOfLetter(std::string_view text) {
  for (const MediumName& m : kMediumNames) {
    if (text == m.letter) return std::string(m.name);
  }
  return std::nullopt;
}

std::string ClassNameFor(std::string_view typed, const config::ConfigRecord& config) {
  std::optional<size_t> entry = ClassEntryOfLabel(typed);
  // The label is looked up before upper-casing. So "c" is no label and becomes plain "C", while
  // "C" becomes config entry 2, upper-cased.
  return console::UpperText(entry ? std::string_view(config.classNames[*entry]) : typed);
}

std::string MediumNameFor(std::string_view typed) {
  // Unlike ClassNameFor, text that is not a letter is kept exactly as typed, with no upper-casing.
  return MediumNameOfLetter(typed).value_or(std::string(typed));
}

std::string UpperCaseLetters(std::string_view text) {
  static constexpr std::pair<uint8_t, uint8_t> kAccented[] = {
      {0x81, 0x9A}, {0x82, 0x90}, {0x84, 0x8E}, {0x86, 0x8F},
      {0x87, 0x80}, {0x91, 0x92}, {0x94, 0x99}, {0xA4, 0xA5},
  };
  std::string upper = console::UpperText(text);
  // After the a..z pass, every byte equal to the first of a pair is replaced by its second. Other
  // bytes are kept.
  for (char& c : upper) {
    for (auto [lower, capital] : kAccented) {
      if (static_cast<uint8_t>(c) == lower) c = static_cast<char>(capital);
    }
  }
  return upper;
}

}  // namespace catalog
