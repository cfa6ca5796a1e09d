// The settings discprep proposes: every printer code at its default, the
// port LPT1 and the built-in class names.
#pragma once

#include <string>

#include "config/config_record.h"

namespace setup {

// discprep's defaults with `dataPath` (cut to its field).
config::ConfigRecord DefaultSettings(const std::string& dataPath);

}  // namespace setup
