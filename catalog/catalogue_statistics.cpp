// Counting what a catalogue holds: see catalogue_statistics.h.
#include "catalog/catalogue_statistics.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <vector>

#include "catalog/records.h"

namespace catalog {
namespace {

// The songs of the first song-title record under an owner key, and whether
// an album has counted them yet.
struct OwnedSongs {
  int songs;
  bool counted;
};

// The year of a date of four digits, or -1.
int YearOf(const std::string& date) {
  if (date.size() != 4 || !std::all_of(date.begin(), date.end(), [](char c) {
        return c >= '0' && c <= '9';
      })) {
    return -1;
  }
  return std::stoi(date);
}

}  // namespace

int CountCatalogue(platform::File& albums, platform::File* songs, CatalogueStatistics& stats,
                   const ScanProgress& progress) {
  stats = CatalogueStatistics{};
  std::unordered_map<std::string, OwnedSongs> songsByOwner;
  auto eachSong = [&](int32_t, const uint8_t* record) {
    SongTitleRecord songRecord;
    std::copy_n(record, kSongRecordSize, songRecord.bytes.begin());
    int count = 0;
    for (size_t i = 0; i < kSongCount; ++i) count += !songRecord.Song(i).empty();
    songsByOwner.try_emplace(songRecord.OwnerKey(), OwnedSongs{count, false});
  };

  std::unordered_map<std::string, int64_t> perMedium, perClass;
  std::vector<uint64_t> artistHashes;
  auto eachAlbum = [&](int32_t, const uint8_t* record) {
    ++stats.albums;
    std::string artistKey = MakeKey(GetField(record, kArtistField), kArtistField.capacity);
    if (!artistKey.empty()) artistHashes.push_back(std::hash<std::string>{}(artistKey));
    if (!songsByOwner.empty()) {
      auto it = songsByOwner.find(MakeKey(GetField(record, kTitleField), kTitleKeyLength) +
                                  artistKey.substr(0, kNameKeyLength));
      if (it != songsByOwner.end() && it->second.songs > 0) {
        ++stats.albumsWithSongs;
        if (!it->second.counted) stats.songs += it->second.songs;
        it->second.counted = true;
      }
    }
    ++perMedium[GetField(record, kMediumField)];
    ++perClass[GetField(record, kClassField)];
    int year = YearOf(GetField(record, kProgramDateField));
    if (year < 0) {
      ++stats.withoutYear;
    } else {
      ++stats.perDecade[year / 10 * 10];
    }
  };

  if (int code = ScanCatalogue(albums, songs, eachAlbum, eachSong, progress); code != 0) {
    return code;
  }
  std::sort(artistHashes.begin(), artistHashes.end());
  stats.artists = std::unique(artistHashes.begin(), artistHashes.end()) - artistHashes.begin();
  stats.perMedium.insert(perMedium.begin(), perMedium.end());
  stats.perClass.insert(perClass.begin(), perClass.end());
  return 0;
}

}  // namespace catalog
