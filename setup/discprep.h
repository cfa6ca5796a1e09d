// discprep, the setup program that writes AUDIO.CFG: its whole run.
#pragma once

#include "console/console.h"

namespace setup {

// Runs discprep on `con` in the Env's current directory: the start window,
// the working record loaded from AUDIO.CFG (or a new one), the menu with
// D)rive/path, P)rinter Setup and E)dit Tables until Q)uit, which replaces
// AUDIO.CFG by the working record and returns. Until then AUDIO.CFG is never
// touched, so a run ended any other way leaves it as it was. A file that
// cannot be written stops the program through the I/O error stop.
void RunDiscprep(console::Console& con);

}  // namespace setup
