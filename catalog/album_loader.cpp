// Loading a list of albums: see album_loader.h.
#include "catalog/album_loader.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "catalog/album_list.h"
#include "catalog/album_store.h"
#include "catalog/open_files.h"
#include "config/config_file.h"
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

std::string OpenFailure(OpenResult result, const std::string& dataPath) {
  switch (result) {
    case OpenResult::kPathTooLong:
      return DataPathTooLong(dataPath);
    case OpenResult::kInUse:
      return "the catalogue is in use by another DISCARIA program";
    case OpenResult::kCannotOpen:
      return "DISCARIA.DAT is there but cannot be opened";
    case OpenResult::kCannotCreate:
      return "the catalogue files cannot be created";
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
  std::ifstream in;
  std::string problem = OpenList(csvPath, in);
  if (!problem.empty()) {
    report = csvPath + ": " + problem + "; nothing was loaded.";
    return 1;
  }
  AlbumList list = ReadAlbumList(in, settings);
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
  Catalogue c{keyedStore, files};
  uint8_t saveCounter = 0;
  for (const AlbumRecord& album : list.albums) {
    StoreNewAlbum(c, album);
    CountSave(c, saveCounter);
  }
  report = std::to_string(list.albums.size()) + " albums loaded; the catalogue holds " +
           std::to_string(store::Store::LiveRecordCount(files.AlbumFile)) + ".";
  return 0;
}

}  // namespace catalog
