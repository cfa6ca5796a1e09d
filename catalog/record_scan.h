// Reading every record of a catalogue file front to back in large reads:
// the check, the repair, the bulk loader, the search by any part of a name,
// the statistics and the dump walk whole files this way instead of one read
// per record.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/env.h"

namespace catalog {

// Calls `each(r, record)` for every whole record r = 1, 2, ... of the file
// (records of `recordSize` bytes; record 0, the header, is passed over).
// Returns a DOS error number (0 when the whole file was read).
int ScanRecords(platform::File& file, size_t recordSize,
                const std::function<void(int32_t r, const uint8_t* record)>& each);

using RecordVisitor = std::function<void(int32_t r, const uint8_t* record)>;
// Bytes read so far and in all, for a progress line.
using ScanProgress = std::function<void(int64_t done, int64_t total)>;

// A map from texts (the owner keys of song-title records) that a pass can
// look up with the bytes of a record, without making a string of them.
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const noexcept {
    return std::hash<std::string_view>{}(text);
  }
};
template <typename Value>
using TextMap = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;

// One pass over the catalogue's two record files, the song-title file first
// (`songs` null: there is none): `eachSong` for every song-title record in
// use, then `eachAlbum` for every album in use (a record is in use while its
// FreeLink is zero), and `progress`, when given, after every 4096 records.
// Returns a DOS error number (0 when both files were read).
int ScanCatalogue(platform::File& albums, platform::File* songs, const RecordVisitor& eachAlbum,
                  const RecordVisitor& eachSong, const ScanProgress& progress = {});

}  // namespace catalog
