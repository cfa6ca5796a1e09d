// The settings discprep proposes: see config_defaults.h.
#include "config/config_defaults.h"

#include "config/parse_code_text.h"

namespace config {

std::array<std::string, kClassNameCount> BuiltInClassNames() {
  struct Proposal {
    char letter;
    const char* name;
  };
  static constexpr Proposal kProposals[] = {
      {'A', "Anthology"}, {'C', "Classical"}, {'D', "Country"},       {'F', "Folk"},
      {'H', "Religious"}, {'J', "Jazz"},      {'M', "Miscellaneous"}, {'O', "Original Cast"},
      {'R', "Rock"},      {'S', "Spoken"},
  };
  std::array<std::string, kClassNameCount> names;
  // Each proposal is placed by its letter, e.g. 'J' - 'A' puts "Jazz" in entry 9; entries with no
  // proposal stay empty.
  for (const Proposal& p : kProposals) names[p.letter - 'A'] = p.name;
  return names;
}

ConfigRecord DefaultSettings(const std::string& dataPath) {
  ConfigRecord rec;
  // A longer path is cut to kDataPathCapacity characters; a shorter one is kept whole.
  rec.dataPath = dataPath.substr(0, kDataPathCapacity);
  rec.printerPort = std::string(kDefaultPrinterPort);
  for (size_t i = 0; i < kPrinterCodeCount; ++i) {
    // Each default text is parsed by ParseCodeText and stored in PrinterCodeId order.
    rec.printerCodes[i] = ParseCodeText(kDefaultPrinterCodeTexts[i]);
  }
  rec.classNames = BuiltInClassNames();
  return rec;
}

}  // namespace config
