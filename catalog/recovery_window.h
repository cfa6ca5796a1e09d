// The recovery at start-up, on the screen: the catalogue was not closed by
// its last run (or fails the checks every start makes), so it is checked
// before the main screen; when anything is wrong it is repaired. A window
// in the program's colours says what is going on, with a progress bar, then
// what was found, that a copy of the files was kept and where, and how the
// repair ended; a key then goes on to the main screen.
#pragma once

#include <string>

#include "console/console.h"

namespace catalog {

// Checks the catalogue in `dataPath` and repairs it when anything is wrong.
// `notClosed`: the last run left its open marker (else the cheap checks
// failed). A record file that is not one at all is left to the opening,
// whose report names it. A repair that cannot be done ends the program with
// the I/O error stop (the catalogue is left as it was, the copy kept).
// REQUIRES: the catalogue's lock is held and no file of it is open.
void RecoverCatalogue(console::Console& con, const std::string& dataPath, bool notClosed);

}  // namespace catalog
