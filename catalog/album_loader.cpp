// Loading a list of albums: see album_loader.h.
#include "catalog/album_loader.h"

#include <fstream>
#include <sstream>

#include "catalog/album_list.h"
#include "catalog/album_store.h"
#include "catalog/open_files.h"
#include "config/config_defaults.h"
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

// The bytes of a printer code written as decimal numbers ("27 120 01").
std::string CodeBytes(std::string_view decimalText) {
  std::istringstream in{std::string(decimalText)};
  std::string bytes;
  int value = 0;
  while (in >> value) bytes += static_cast<char>(value);
  return bytes;
}

const char* OpenFailure(OpenResult result) {
  switch (result) {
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

int WriteNewConfig(platform::Env& env, std::string& report) {
  config::ConfigRecord existing;
  if (config::ReadConfigFile(env, &existing) != config::ConfigLoad::kMissing) {
    report = "AUDIO.CFG is there already; it was left as it is.";
    return 0;
  }
  config::ConfigRecord settings;
  settings.printerPort = std::string(config::kDefaultPrinterPort);
  for (size_t i = 0; i < config::kPrinterCodeCount; ++i) {
    settings.printerCodes[i] = CodeBytes(config::kDefaultPrinterCodeTexts[i]);
  }
  settings.classNames = config::BuiltInClassNames();
  config::WriteConfigFileAtomically(env, config::Encode(settings));
  report = "AUDIO.CFG written with the default settings.";
  return 0;
}

int LoadAlbums(platform::Env& env, const std::string& csvPath, std::string& report) {
  config::ConfigRecord settings;
  if (config::ReadConfigFile(env, &settings) != config::ConfigLoad::kLoaded) {
    report = "AUDIO.CFG is missing here: run discprep first (or discaria-load --new-config).";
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
