// E)dit Tables: the names of the 27 album classes.
#pragma once

#include "setup/discprep_state.h"

namespace setup {

// Shows the 27 class names in a form, two to a row (A1 alone on the last),
// starting from the built-in names when AUDIO.CFG was made anew in this run
// and the names were not yet edited in it, and from the working record's
// names otherwise. When the
// form ends, by F10 or Esc, the names are stored, each cut to 13 characters;
// Esc drops only the active field's unfinished edit.
void EditTables(DiscprepState& state);

}  // namespace setup
