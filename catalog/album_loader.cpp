// Loading a list of albums: see album_loader.h.
#include "catalog/album_loader.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unordered_map>

#include "catalog/album_list.h"
#include "catalog/album_store.h"
#include "catalog/catalogue_repair.h"
#include "catalog/open_files.h"
#include "catalog/open_marker.h"
#include "config/config_file.h"
#include "platform/program_stop.h"
#include "store/store.h"

namespace catalog {
namespace {

// Opens the list for reading; "" when it is open, else what is wrong with it.
// Only a file or a pipe holds a list: a directory or a device does not.
std::string OpenList(const std::string& path, std::ifstream& in) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::file_type type = fs::status(path, error).type();
  if (error) return "cannot be read: " + error.message();
  if (type == fs::file_type::directory) return "is a directory, not a list of albums";
  if (type != fs::file_type::regular && type != fs::file_type::fifo) {
    return "is a device, not a list of albums";
  }
  in.open(path, std::ios::binary);
  if (!in) return std::string("cannot be read: ") + std::strerror(errno);
  return "";
}

// Stores the albums of the list and their song titles as records, as F2
// and the song-title window would store them (the same record numbers: a
// freed record is reused first, and songs of an album whose SongKey already
// has a song-title record rewrite that record), but without index entries:
// the indexes are built afterwards from all the records at once. Returns
// how many albums came with song titles.
size_t AppendRecords(Catalogue c, const AlbumList& list) {
  std::unordered_map<std::string, int32_t> songRecords;  // stored by this load
  size_t withSongs = 0;
  for (size_t i = 0; i < list.albums.size(); ++i) {
    int32_t r = 0;
    c.store.AddRec(c.files.AlbumFile, r, list.albums[i].bytes.data());
    if (!list.songs[i].HasSongs()) continue;
    ++withSongs;
    const std::string songKey = MakeAlbumKeys(list.albums[i]).song;
    int32_t songRecNo = FindSongTitles(c, songKey);  // one there before the load
    auto stored = songRecords.find(songKey);
    if (stored != songRecords.end() && (songRecNo == 0 || stored->second < songRecNo)) {
      songRecNo = stored->second;
    }
    if (WriteSongRecord(c, songKey, list.songs[i], songRecNo)) {
      songRecords.emplace(songKey, songRecNo);
    }
  }
  return withSongs;
}

std::string OpenFailure(OpenResult result, const std::string& dataPath) {
  switch (result) {
    case OpenResult::kPathTooLong:
      return DataPathTooLong(dataPath);
    case OpenResult::kInUse:
      return "the catalogue is in use by another DISCARIA program";
    case OpenResult::kCannotOpen:
      return "a catalogue file is there but cannot be opened";
    case OpenResult::kCannotCreate:
      return "the catalogue files cannot be created";
    case OpenResult::kNeedsRecovery:
      return "the catalogue was not closed by its last run or is damaged: run "
             "discaria-check --repair (or start audio, which repairs it) first";
    case OpenResult::kOpen:
      break;
  }
  return "";
}

}  // namespace

int LoadAlbums(platform::Env& env, const std::string& csvPath, std::string& report,
               ListEncoding encoding) {
  config::ConfigRecord settings;
  if (config::ReadConfigFile(env, &settings) != config::ConfigLoad::kLoaded) {
    report = "AUDIO.CFG is missing here: run discprep (or discprep-defaults) first.";
    return 1;
  }
  std::ifstream in;
  std::string problem = OpenList(csvPath, in);
  if (!problem.empty()) {
    report = csvPath + ": " + problem + "; nothing was loaded.";
    return 1;
  }
  AlbumList list = ReadAlbumList(in, settings, encoding);
  if (!list.error.empty()) {
    report = csvPath + ", " + list.error + "; nothing was loaded.";
    return 1;
  }

  store::Store keyedStore(env, nullptr);
  CatalogFiles files;
  struct Closer {
    store::Store& st;
    CatalogFiles& f;
    ~Closer() { CloseCatalogFiles(st, f); }
  } closer{keyedStore, files};
  OpenResult opened = OpenCatalogFilesQuietly(keyedStore, files, env, settings.dataPath);
  if (opened != OpenResult::kOpen) {
    report = OpenFailure(opened, settings.dataPath) + "; nothing was loaded.";
    return 1;
  }
  size_t withSongs = AppendRecords(Catalogue{keyedStore, files}, list);
  const int32_t albumsNow = store::Store::LiveRecordCount(files.AlbumFile);

  // The records are committed by the close; the indexes are then built
  // anew from them while the lock and the open marker still hold, so that
  // a crash in between leaves a catalogue the next start repairs.
  std::unique_ptr<platform::FileLock> lock = std::move(files.lock);
  files.keepMarker = true;
  CloseCatalogFiles(keyedStore, files);
  std::string step;
  if (int code = RebuildIndexes(env, settings.dataPath, &step); code != 0) {
    platform::IoErrorStop("cannot finish loading while " + step, code);
  }
  ClearOpenMarker(env, settings.dataPath);

  report = std::to_string(list.albums.size()) + " albums loaded";
  if (withSongs > 0) report += ", " + std::to_string(withSongs) + " of them with song titles";
  report += "; the catalogue holds " + std::to_string(albumsNow) + ".";
  return 0;
}

}  // namespace catalog
