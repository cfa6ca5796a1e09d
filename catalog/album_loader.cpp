// Loading a list of albums: see album_loader.h.
#include "catalog/album_loader.h"

#include <fstream>
#include <sstream>

#include "catalog/album_list.h"
#include "catalog/album_store.h"
#include "catalog/open_files.h"
#include "config/config_file.h"
#include "store/store.h"

namespace catalog {
namespace {

bool ReadWholeFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return !in.bad();
}

const char* OpenFailure(OpenResult result) {
  switch (result) {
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

int LoadAlbums(platform::Env& env, const std::string& csvPath, std::string& report) {
  config::ConfigRecord settings;
  if (config::ReadConfigFile(env, &settings) != config::ConfigLoad::kLoaded) {
    report = "AUDIO.CFG is missing here: run discprep (or discprep-defaults) first.";
    return 1;
  }
  std::string text;
  if (!ReadWholeFile(csvPath, text)) {
    report = csvPath + ": cannot be read.";
    return 1;
  }
  AlbumList list = ReadAlbumList(text, settings);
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
    report = std::string(OpenFailure(opened)) + "; nothing was loaded.";
    return 1;
  }
  Catalogue c{keyedStore, files};
  uint8_t saveCounter = 0, songRekeyCounter = 0;
  size_t withSongs = 0;
  for (size_t i = 0; i < list.albums.size(); ++i) {
    const AlbumRecord& album = list.albums[i];
    StoreNewAlbum(c, album);
    CountSave(c, saveCounter);
    if (!list.songs[i].HasSongs()) continue;
    ++withSongs;
    // As Y to the song-title question after F2 stores them.
    std::string songKey = MakeAlbumKeys(album).song;
    int32_t songRecNo = FindSongTitles(c, songKey);
    StoreSongTitles(c, songKey, list.songs[i], songRecNo, songRekeyCounter);
  }
  report = std::to_string(list.albums.size()) + " albums loaded";
  if (withSongs > 0) report += ", " + std::to_string(withSongs) + " of them with song titles";
  report += "; the catalogue holds " +
            std::to_string(store::Store::LiveRecordCount(files.AlbumFile)) + ".";
  return 0;
}

}  // namespace catalog
