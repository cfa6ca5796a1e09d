// P)rinter Setup: the fourteen printer codes and the printer port.
#pragma once

#include "setup/discprep_state.h"

namespace setup {

// Shows each code with its default and reads a new value beside it, the
// port last; Enter and Esc alike go on to the next line. Each new value
// starts with the working record's value (a code as its decimal bytes, the
// port cut to its four-character field), except in a run that made the file
// and has not set them yet, where it starts empty. Then every code whose
// new value was left as it started keeps its value; one emptied gets its
// default; any other is parsed (a blank alone empties the code). The port
// is stored the same way, as typed, "LPT1" when emptied.
void PrinterSetup(DiscprepState& state);

}  // namespace setup
