// Moving the current album: to the first album of an order at start-up,
// and one step along the order of the browse mode.
#pragma once

#include "shell/session.h"

namespace catalog {

// Makes the first album of the order `mode` current and shows it. In title
// order an empty catalogue gives record 1 (the free record left at file
// creation, which reads as an empty album); the main screen is drawn first
// when it has not been drawn yet.
void PositionAtStart(shell::Session& s, char mode);

// Reads the album at CurrentRecNo into CurrentAlbum. A free record (its
// FreeLink is not zero: the catalogue is empty) reads as an empty album and
// leaves currentInUse false; any other sets it true.
void ReadCurrentAlbum(shell::Session& s);

// Puts the index of the browse mode on the album at CurrentRecNo (its
// entry under the album's key with that record number), so that Next and
// Previous step on from it. Nothing for a mode that is not one of the seven
// letters. REQUIRES: CurrentAlbum holds that album.
void PositionOrderAtCurrent(shell::Session& s);

// 800 Hz for 100 ms: the end of an order was passed.
void EndTone(console::Console& con);

// One step along index `x` from its position, a ring: NextKey (PrevKey when
// not `forward`) into CurrentRecNo; when it fails, EndTone and the same call
// once more, which starts again from the first (last) album. Returns whether
// the last call found an album; CurrentRecNo is unchanged when none did.
bool StepRing(shell::Session& s, store::IndexFile& x, bool forward);

}  // namespace catalog
