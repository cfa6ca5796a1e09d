// D)rive/path: the drive and directory of the data files, stored as the
// record's DataPath.
#pragma once

#include <string>

#include "setup/discprep_state.h"

namespace setup {

// Asks for the drive (one character) and the directory (up to 60), both
// upper-cased as typed and starting from the drive and directory of the
// working record's DataPath, so that Enter twice keeps it; Esc in a field
// keeps its text too. The directory gets a closing "\" unless it has one
// ("\" alone when empty). Shows the resulting mask for a second and stores
// it as DataPath. Without a drive the mask has none: with both answers empty
// DataPath is empty (the catalogue beside AUDIO.CFG), a directory alone is
// one of the current drive. A mask longer than config::kMaxDataPathLength is
// refused with a message saying why and how long it may be, and DataPath
// stays as it was.
void DrivePath(DiscprepState& state);

// The mask DrivePath stores for a drive and a directory as typed.
std::string DataPathMask(const std::string& drive, const std::string& directory);

}  // namespace setup
