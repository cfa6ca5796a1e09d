// Moving the current album: to the first album of an order at start-up, one
// step along the order of the browse mode, and putting an order's index on
// the current album (after Ctrl-F, and when Ctrl-B changes the order).
#pragma once

#include "catalog/album_orders.h"
#include "catalog/album_store.h"
#include "catalog/session.h"

namespace catalog {

// Makes the first album of `order` current and shows it. In title order an
// empty catalogue gives record 1 (the free record left at file creation,
// which reads as an empty album); the main screen is drawn first when it has
// not been drawn yet.
void PositionAtStart(Session& s, const AlbumOrder& order);

// Reads the album at CurrentRecNo into CurrentAlbum. A free record (its
// FreeLink is not zero: the catalogue is empty) reads as an empty album and
// leaves currentInUse false; any other sets it true.
void ReadCurrentAlbum(Session& s);

// Puts the index of `order` on album `recNo`, whose record is `album`: on
// its item (the album's key with that record number), found by one search
// however many albums share the key. StoreOk false and no position when
// the index lacks the item (a damaged index).
void PositionOnAlbum(Catalogue c, const AlbumOrder& order, const AlbumRecord& album, int32_t recNo);

// PositionOnAlbum for the browse mode and the album at CurrentRecNo, so
// that Next and Previous step on from it. Nothing for a mode that is not one
// of the seven letters. REQUIRES: CurrentAlbum holds that album.
void PositionOrderAtCurrent(Session& s);

// Ctrl-B's step to `order`, which becomes the browse mode: the order's
// index is put on the album at CurrentRecNo. Where the order
// does not keep the album (AlbumOrder::cycleKeepsAlbum), the index goes to
// the first album with its key (FindKey), which becomes CurrentRecNo. When
// the index lacks the album, CurrentRecNo stays and the index has no
// position. REQUIRES: CurrentAlbum holds the album at CurrentRecNo.
void StepToOrder(Session& s, const AlbumOrder& order);

// 800 Hz for 100 ms: the end of an order was passed.
void EndTone(console::Console& con);

// One step along index `x` from its position, a ring: NextKey (PrevKey when
// not `forward`) into CurrentRecNo; when it fails, EndTone and the same call
// once more, which starts again from the first (last) album. Returns whether
// the last call found an album; CurrentRecNo is unchanged when none did.
bool StepRing(Session& s, store::IndexFile& x, bool forward);

}  // namespace catalog
