// Gathering the index entries from the records: see catalogue_entries.h.
#include "catalog/catalogue_entries.h"

#include "catalog/record_scan.h"
#include "catalog/records.h"

namespace catalog {
namespace {

// A record number past the end of `kept` counts as not kept, so records the check never saw get no
// entry.
bool Kept(const std::vector<bool>& kept, int32_t r) {
  return r < static_cast<int32_t>(kept.size()) && kept[r];
}

}  // namespace

// Scans every record and adds, for each kept one, MakeKey of the order's field at its key length
// with the record number; the result is ScanRecords's error number.
int CollectAlbumEntries(platform::File& albums, const AlbumOrder& order,
                        const std::vector<bool>& kept, std::vector<store::IndexItem>& out) {
  out.clear();
  return ScanRecords(albums, kAlbumRecordSize, [&](int32_t r, const uint8_t* record) {
    if (!Kept(kept, r)) return;
    out.emplace_back(MakeKey(GetField(record, order.field), order.keyLength), r);
  });
}

// A record found in ownerKeys is filed under that key instead of its SongReserved field, so the
// repair can index owner keys it has yet to write.
int CollectSongEntries(platform::File& songs, const std::vector<bool>& kept,
                       const std::map<int32_t, std::string>& ownerKeys,
                       std::vector<store::IndexItem>& out) {
  out.clear();
  return ScanRecords(songs, kSongRecordSize, [&](int32_t r, const uint8_t* record) {
    if (!Kept(kept, r)) return;
    auto given = ownerKeys.find(r);
    out.emplace_back(
        given != ownerKeys.end() ? given->second : GetField(record, kSongOwnerKeyField), r);
  });
}

}  // namespace catalog
