// The catalogue program `audio` from its first step to its end: start-up in
// its fixed order, the main key loop, F9 and the emergency paths.
#pragma once

#include "console/console.h"
#include "platform/program_stop.h"

namespace shell {

// Runs `audio` on a console. Returns after F9 (exit code 0); every other way
// out is a ProgramStop, on whose way the clock is stopped and the catalogue
// files are closed. The clock registers its stop with `exits` while it runs.
void RunAudio(console::Console& con, platform::ExitProcedures& exits);

}  // namespace shell
