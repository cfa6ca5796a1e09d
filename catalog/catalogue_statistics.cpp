// Counting what a catalogue holds: see catalogue_statistics.h.
#include "catalog/catalogue_statistics.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <vector>

#include "catalog/records.h"

namespace catalog {
namespace {

// A song-title record: the hash of its owner key, its number and its songs.
// A pass over a large catalogue cannot afford a lookup in a table of every
// owner key for each album: the keys of both kinds of record are gathered
// as hashes, sorted and matched up after the pass.
struct OwnerSongs {
  size_t hash;
  int32_t recNo;
  int songs;
  bool operator<(const OwnerSongs& o) const {
    return hash != o.hash ? hash < o.hash : recNo < o.recNo;
  }
};

// Albums with song titles and their songs: each album's song key among the
// owner keys, the first record under a key holding its songs.
void CountSongs(std::vector<OwnerSongs>& owners, std::vector<size_t>& albumKeys,
                CatalogueStatistics& stats) {
  std::sort(owners.begin(), owners.end());
  owners.erase(
      std::unique(owners.begin(), owners.end(),
                  [](const OwnerSongs& a, const OwnerSongs& b) { return a.hash == b.hash; }),
      owners.end());
  std::sort(albumKeys.begin(), albumKeys.end());
  auto owner = owners.begin();
  for (size_t i = 0; i < albumKeys.size(); ++i) {
    while (owner != owners.end() && owner->hash < albumKeys[i]) ++owner;
    if (owner == owners.end() || owner->hash != albumKeys[i] || owner->songs == 0) continue;
    ++stats.albumsWithSongs;
    if (i == 0 || albumKeys[i - 1] != albumKeys[i]) stats.songs += owner->songs;
  }
}

// The year of a date of four digits, or -1.
int YearOf(std::string_view date) {
  int year = 0;
  for (char c : date) {
    if (c < '0' || c > '9') return -1;
    year = year * 10 + (c - '0');
  }
  return date.size() == 4 ? year : -1;
}

}  // namespace

int CountCatalogue(platform::File& albums, platform::File* songs, CatalogueStatistics& stats,
                   const ScanProgress& progress) {
  stats = CatalogueStatistics{};
  std::vector<OwnerSongs> owners;
  auto eachSong = [&](int32_t r, const uint8_t* record) {
    int count = 0;
    for (size_t i = 0; i < kSongCount; ++i) {
      count += record[kSongsOffset + i * (kSongCapacity + 1)] != 0;
    }
    owners.push_back({TextHash{}(FieldView(record, kSongOwnerKeyField)), r, count});
  };

  // Media and classes are few: counted under the bytes of the record, named
  // once each.
  TextMap<int64_t> perMedium, perClass;
  auto count = [](TextMap<int64_t>& counts, std::string_view name) {
    auto it = counts.find(name);
    if (it == counts.end()) it = counts.emplace(name, 0).first;
    ++it->second;
  };
  std::vector<size_t> artistHashes, albumKeys;
  auto eachAlbum = [&](int32_t, const uint8_t* record) {
    ++stats.albums;
    char artistKey[kArtistField.capacity];
    std::string_view artist(
        artistKey, MakeKeyInto(FieldView(record, kArtistField), sizeof artistKey, artistKey));
    if (!artist.empty()) artistHashes.push_back(TextHash{}(artist));
    if (!owners.empty()) {
      char songKey[kSongKeyLength];
      albumKeys.push_back(TextHash{}(std::string_view(songKey, SongKeyInto(record, songKey))));
    }
    count(perMedium, FieldView(record, kMediumField));
    count(perClass, FieldView(record, kClassField));
    int year = YearOf(FieldView(record, kProgramDateField));
    if (year < 0) {
      ++stats.withoutYear;
    } else {
      ++stats.perDecade[year / 10 * 10];
    }
  };

  if (int code = ScanCatalogue(albums, songs, eachAlbum, eachSong, progress); code != 0) {
    return code;
  }
  CountSongs(owners, albumKeys, stats);
  std::sort(artistHashes.begin(), artistHashes.end());
  stats.artists = std::unique(artistHashes.begin(), artistHashes.end()) - artistHashes.begin();
  stats.perMedium.insert(perMedium.begin(), perMedium.end());
  stats.perClass.insert(perClass.begin(), perClass.end());
  return 0;
}

}  // namespace catalog
