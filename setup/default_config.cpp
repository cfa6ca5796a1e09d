// discprep's proposed settings: see default_config.h.
#include "setup/default_config.h"

#include "config/config_defaults.h"
#include "setup/parse_code_text.h"

namespace setup {

// The data path is cut to its field: 70 characters give 60. Each default code is parsed from its
// text form into printer bytes.
config::ConfigRecord DefaultSettings(const std::string& dataPath) {
  config::ConfigRecord rec;
  rec.dataPath = dataPath.substr(0, config::kDataPathCapacity);
  rec.printerPort = std::string(config::kDefaultPrinterPort);
  for (size_t i = 0; i < config::kPrinterCodeCount; ++i) {
    rec.printerCodes[i] = ParseCodeText(config::kDefaultPrinterCodeTexts[i]);
  }
  rec.classNames = config::BuiltInClassNames();
  return rec;
}

}  // namespace setup
