// Row 24, the message row of the main screen: its resting look and the
// messages shown there for two seconds.
#pragma once

#include <string_view>

#include "console/console.h"

namespace catalog {

// Fills row 24 with 80 characters of code 176 in yellow on blue.
void RestMessageRow(console::Console& con);

// Writes `text` centred on row 24 in yellow on red, sounds the Chime when
// asked, waits 2 seconds and puts the row back to rest.
void FlashMessage(console::Console& con, std::string_view text, bool chime);

}  // namespace catalog
