// The store calls that add, re-key and remove one album and store its song
// titles, each in its fixed order, and the counting of saves that flushes
// the catalogue files. Nothing else writes album or song-title records. The
// order matters beyond the index contents: every flush leaves the store's
// work buffer holding a header image, and a record freed later takes those
// bytes, so the files after a session are those of exactly this order.
#pragma once

#include <cstdint>
#include <string>

#include "catalog/catalog_files.h"
#include "catalog/records.h"
#include "store/store.h"

namespace catalog {

// The catalogue files with the store that works on them.
struct Catalogue {
  store::Store& store;
  CatalogFiles& files;
};

// AddRec(AlbumFile) of `album`, then AddKey of its keys with the new number
// into the title, class, name, label, catalogue-number, medium and
// program-date indexes, in this order. Returns the new record number.
int32_t StoreNewAlbum(Catalogue c, const AlbumRecord& album);

// One more save (an album added, or an edit that moved index entries): at
// the fifth, FlushFile(AlbumFile), FlushFile(SongFile), WriteIndex of the
// seven album indexes and of SongIndex, and the counter starts again.
// The two record files are committed to the disk, one right after the
// other; the indexes are written and committed only when the catalogue
// closes.
void CountSave(Catalogue c, uint8_t& saveCounter);

// One more song-title re-key: at the fifth, FlushFile(AlbumFile),
// FlushFile(SongFile) and WriteIndex(SongIndex), and the counter starts
// again. The album file is committed too, and first, because the
// song-title records name their albums by key: were the song file committed
// ahead of it, a power cut would leave re-keyed songs under a key that no
// committed album has (or songs whose album was never committed).
void CountSongRekey(Catalogue c, uint8_t& songRekeyCounter);

// Moves the index entries of album `r` from the keys `before` to `after`:
// the title entry; then the song-title entry (found under the old song key,
// re-keyed with the same song-title record number, the new key written into
// the record's owner key with GetRec and PutRec, and counted); then the
// name, class, label, catalogue-number, medium and program-date entries.
// Each entry is a DeleteKey of the old key and an AddKey of the new one.
void MoveAlbumKeys(Catalogue c, int32_t r, const AlbumKeys& before, const AlbumKeys& after,
                   uint8_t& songRekeyCounter);

// Removes album `r`: DeleteKey from the seven indexes (title, class, name,
// label, catalogue number, medium, program date), DeleteRec(AlbumFile), then
// its song-title record when its song key is in SongIndex (DeleteKey, then
// DeleteRec(SongFile)). A key missing from an index is passed over.
void RemoveAlbum(Catalogue c, int32_t r, const AlbumRecord& album);

// The first album already stored (lowest record number) with the SongKey
// of `album` (the same title and artist keys), found through the title
// index, or 0 when there is none. The title index keeps its position.
int32_t FindSameAlbum(Catalogue c, const AlbumRecord& album);

// The number of the song-title record filed under `songKey` (FindKey in
// SongIndex: with equal keys the first), or 0 when there is none.
int32_t FindSongTitles(Catalogue c, const std::string& songKey);

// The song-title record of `songKey` written with `songs` (its FreeLink 0,
// SongReserved holding the key): in place as record `songRecNo`, or, when
// that is 0, as a new record whose number comes back there. True when the
// record is new (it then needs its entry in SongIndex).
bool WriteSongRecord(Catalogue c, const std::string& songKey, const SongTitleRecord& songs,
                     int32_t& songRecNo);

// Stores `songs` as the song titles of the album whose song key is
// `songKey`. `songRecNo` is the record found under that key
// (FindSongTitles, 0 for none) and comes back as the record that holds the
// songs (0 for none):
//  - all 14 songs empty: the record found leaves as RemoveAlbum takes it
//    (DeleteKey from SongIndex, then DeleteRec(SongFile)); with none found
//    nothing happens;
//  - otherwise, with `songKey` written as the owner key: the record found is
//    rewritten in place (PutRec), or a new one is made (AddRec(SongFile),
//    then AddKey of `songKey` with its number into SongIndex).
// Each change counts as a song re-key (CountSongRekey).
void StoreSongTitles(Catalogue c, const std::string& songKey, const SongTitleRecord& songs,
                     int32_t& songRecNo, uint8_t& songRekeyCounter);

}  // namespace catalog
