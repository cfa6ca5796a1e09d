// discprep's start: the window that explains the program, and the working
// record taken from AUDIO.CFG.
#pragma once

#include "setup/discprep_state.h"

namespace setup {

// Clears the screen, shows the framed start window until a key is pressed,
// and closes it again.
void ShowStartWindow(console::Console& con);

// Loads the first record of AUDIO.CFG into state.working. When there is none
// (the file cannot be opened, or holds less than one record) it says so,
// sets fileCreated, zero-fills the working record and pauses a second; the
// file itself is left alone until Quit.
void LoadWorkingRecord(DiscprepState& state);

}  // namespace setup
