// The main key loop of `audio` and its shutdown on F9.
#pragma once

#include "catalog/session.h"
#include "shell/clock.h"

namespace shell {

// Repeats: the main key bar, one key, its command; until F9, whose
// QuitCommand closes the catalogue files. Keys without a meaning sound the
// chime; Ctrl-P, Ctrl-T and Ctrl-V are taken silently.
void MainLoop(catalog::Session& s, Clock& clock);

// F9: the clock stopped, "CLOSING ALL DATA/INDEX FILES..." while the files
// are closed, then a blank screen with the normal cursor.
void QuitCommand(catalog::Session& s, Clock& clock);

}  // namespace shell
