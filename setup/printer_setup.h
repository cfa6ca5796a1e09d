// P)rinter Setup: the fourteen printer codes and the printer port.
#pragma once

#include "setup/discprep_state.h"

namespace setup {

// Shows each code with its default and reads a new value beside it, the
// port last; Enter and Esc alike go on to the next line. Then every code is
// stored from its new value, or from its default where the new value is
// empty (so a code not retyped gets its default again, whatever the file
// held), and the port is stored as typed, or "LPT1" when left empty.
void PrinterSetup(DiscprepState& state);

}  // namespace setup
