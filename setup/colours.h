// The PC text colours discprep draws in.
#pragma once

#include "console/colours.h"

namespace setup {
using namespace console::colours;
}  // namespace setup
