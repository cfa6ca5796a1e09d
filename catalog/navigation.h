// Moving the current album: to the first album of an order at start-up,
// one step along the order of the browse mode, and to the album whose key
// the user types.
#pragma once

#include "shell/session.h"

namespace catalog {

// Makes the first album of the order `mode` current and shows it. In title
// order an empty catalogue gives record 1 (the free record left at file
// creation, which reads as an empty album); the main screen is drawn first
// when it has not been drawn yet.
void PositionAtStart(shell::Session& s, char mode);

// Reads the album at CurrentRecNo into CurrentAlbum.
void ReadCurrentAlbum(shell::Session& s);

}  // namespace catalog
