// Class labels and medium letters: see letters.h.
#include "catalog/letters.h"

#include "console/text.h"

namespace catalog {
namespace {

struct MediumName {
  const char* letter;
  const char* name;
};

constexpr MediumName kMediumNames[] = {
    {"C", "CASSETTE"},     {"D", "COMPACT DISK"}, {"L", "LP RECORD"},
    {"T", "REEL TO REEL"}, {"4", "45 RECORD"},    {"7", "78 RECORD"},
};

}  // namespace

std::optional<size_t> ClassEntryOfLabel(std::string_view text) {
  if (text == "A1") return 26;
  if (text.size() == 1 && text[0] >= 'A' && text[0] <= 'Z') return static_cast<size_t>(text[0] - 'A');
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
  return console::UpperText(entry ? std::string_view(config.classNames[*entry]) : typed);
}

std::string MediumNameFor(std::string_view typed) {
  return MediumNameOfLetter(typed).value_or(std::string(typed));
}

}  // namespace catalog
