// D)rive/path: the drive and directory of the data files, stored as the
// record's DataPath.
#pragma once

#include "setup/discprep_state.h"

namespace setup {

// Asks for the drive (one character) and the directory (up to 60), both
// upper-cased as typed and starting from this run's previous answers; Esc in
// a field keeps its previous text. The directory gets a closing "\" ("\"
// alone when empty). Shows the resulting mask for a second and stores it as
// DataPath; a mask longer than config::kMaxDataPathLength is refused with a
// message saying why and how long it may be, and DataPath stays as it was.
void DrivePath(DiscprepState& state);

}  // namespace setup
