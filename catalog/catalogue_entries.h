// The index entries that the records of a catalogue call for, gathered from
// the record files for the check (to compare) and the repair (to build).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "catalog/album_orders.h"
#include "platform/env.h"
#include "store/rebuild.h"

namespace catalog {

// The entries of the album index `order`: MakeKey of the field, cut to the
// key length, with the record number, for every record r of `albums` with
// kept[r]. A DOS error number (0 done).
int CollectAlbumEntries(platform::File& albums, const AlbumOrder& order,
                        const std::vector<bool>& kept, std::vector<store::IndexItem>& out);

// The entries of AUDTITLE.NDX: the owner key (SongReserved) with the record
// number for every record r of `songs` with kept[r]; `ownerKeys` overrides
// what a record holds. A DOS error number (0 done).
int CollectSongEntries(platform::File& songs, const std::vector<bool>& kept,
                       const std::map<int32_t, std::string>& ownerKeys,
                       std::vector<store::IndexItem>& out);

}  // namespace catalog
