// The browse screen's pieces: one album as one list line, and the scrolling
// of the list rows.
#pragma once

#include <string>

#include "catalog/records.h"
#include "console/console.h"

namespace catalog {

// The 80 characters of an album's list line: Class cut or filled with
// blanks to 13, Title to 38, one blank, Artist to 28.
std::string BrowseLine(const AlbumRecord& album);

// Scrolls rows 1..24 (all 80 columns) up (`up` true) or down by one line; the
// row that comes free is blank with attribute 0. Row 25 is not touched.
void ScrollRows(console::Console& con, bool up);

}  // namespace catalog
