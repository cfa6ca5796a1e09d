// catalogue_list: a test-only program for the kill tests. It reads the two
// record files of the catalogue in DIRECTORY (DISCARIA.DAT, AUDTITLE.DAT)
// straight from the disk, trusting no index, and prints one line per album
// in use:
//
//   TITLE<TAB>ARTIST<TAB>SONGS
//
// SONGS are the songs of every song-title record in use whose owner key is
// the album's song key, "/" between songs and " + " between records (so an
// album whose songs were stored twice shows it); empty for none. Song-title
// records that name no album in use follow as "ORPHAN<TAB>KEY<TAB>SONGS".
// Exit 0, or 2 with a message when a file cannot be read.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "catalog/catalog_files.h"
#include "catalog/record_scan.h"
#include "catalog/records.h"
#include "platform/posix_env.h"

namespace {

// Calls `each` for every record in use of the file `name`; false when the
// file cannot be opened or read.
bool ScanInUse(platform::Env& env, const char* name, size_t size,
               const std::function<void(const uint8_t*)>& each) {
  std::unique_ptr<platform::File> file;
  if (env.Open(name, platform::OpenMode::kRead, &file) != 0) return false;
  return catalog::ScanRecords(*file, size, [&](int32_t, const uint8_t* record) {
           if (catalog::RecordInUse(record)) each(record);
         }) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("Usage: catalogue_list DIRECTORY\n", stderr);
    return 2;
  }
  platform::PosixEnv env(argv[1]);
  std::vector<catalog::AlbumRecord> albums;
  if (!ScanInUse(env, catalog::kAlbumFileName, catalog::kAlbumRecordSize,
                 [&](const uint8_t* record) {
                   albums.emplace_back();
                   std::copy_n(record, catalog::kAlbumRecordSize, albums.back().bytes.begin());
                 })) {
    std::fprintf(stderr, "catalogue_list: cannot read %s in %s\n", catalog::kAlbumFileName,
                 argv[1]);
    return 2;
  }
  std::map<std::string, std::string> songsByOwner;
  if (env.FileExists(catalog::kSongFileName) &&
      !ScanInUse(env, catalog::kSongFileName, catalog::kSongRecordSize, [&](const uint8_t* record) {
        catalog::SongTitleRecord songs;
        std::copy_n(record, catalog::kSongRecordSize, songs.bytes.begin());
        std::string text;
        for (size_t i = 0; i < catalog::kSongCount; ++i) {
          if (songs.Song(i).empty()) continue;
          if (!text.empty()) text += "/";
          text += songs.Song(i);
        }
        std::string& all = songsByOwner[songs.OwnerKey()];
        all += (all.empty() ? "" : " + ") + text;
      })) {
    std::fprintf(stderr, "catalogue_list: cannot read %s in %s\n", catalog::kSongFileName, argv[1]);
    return 2;
  }
  for (const catalog::AlbumRecord& album : albums) {
    std::string songs;
    if (auto it = songsByOwner.find(catalog::MakeAlbumKeys(album).song); it != songsByOwner.end()) {
      songs = it->second;
      songsByOwner.erase(it);
    }
    std::printf("%s\t%s\t%s\n", album.Title().c_str(), album.Artist().c_str(), songs.c_str());
  }
  for (const auto& [owner, songs] : songsByOwner) {
    std::printf("ORPHAN\t%s\t%s\n", owner.c_str(), songs.c_str());
  }
  return 0;
}
