// The settings discprep proposes: the printer codes as the decimal text the
// user would type, the printer port, and the class names of a new file.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "config/config_record.h"

namespace config {

// Decimal text of each printer code's default, in PrinterCodeId order.
constexpr std::array<std::string_view, kPrinterCodeCount> kDefaultPrinterCodeTexts = {
    "12",       "27 120 01", "27 120 00", "27 80", "27 77", "27 103", "27 87 01",
    "27 87 00", "27 45 01",  "27 45 00",  "15",    "18",    "27 69",  "27 70",
};

constexpr std::string_view kDefaultPrinterPort = "LPT1";

// The class names proposed for a file discprep has just created: entry k for
// class letter 'A' + k, entry 26 ("A1") and the letters not listed empty.
std::array<std::string, kClassNameCount> BuiltInClassNames();

// The settings discprep proposes for a new file: every printer code at its
// default, the port LPT1, the built-in class names, and `dataPath` (cut to
// its field).
ConfigRecord DefaultSettings(const std::string& dataPath = "");

}  // namespace config
