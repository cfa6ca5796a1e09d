// The text colours the catalogue commands draw in.
#pragma once

#include "console/colours.h"

namespace catalog {
using namespace console::colours;
}  // namespace catalog
