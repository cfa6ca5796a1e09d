// Finding the catalogue a tool works on: see catalogue_place.h.
#include "catalog/catalogue_place.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>

#include "catalog/catalog_files.h"
#include "config/config_file.h"
#include "platform/posix_env.h"

namespace catalog {
namespace {

// Resolves `dir` with POSIX realpath into an absolute path. On any failure it returns an empty
// string, which FindCatalogue reports as no such directory.
std::string Absolute(const std::string& dir) {
  char buf[PATH_MAX];
  if (::realpath(dir.c_str(), buf) == nullptr) return "";
  return buf;
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

PlaceResult FindCatalogue(const std::string& dir, CataloguePlace& place, std::string& problem) {
  // Cleared first so that no field from an earlier lookup survives a failed one.
  place = CataloguePlace{};
  // An empty `dir` means the current directory, but the error message still quotes `dir` as it was
  // given.
  place.base = Absolute(dir.empty() ? "." : dir);
  if (place.base.empty() || !IsDirectory(place.base)) {
    problem = dir + ": no such directory";
    return PlaceResult::kNoDirectory;
  }
  platform::PosixEnv env(place.base);
  // When the album file sits in base itself, dataPath stays empty and every name below is relative
  // to base.
  if (!env.FileExists(kAlbumFileName)) {
    config::ConfigRecord settings;
    if (config::ReadConfigFile(env, &settings) != config::ConfigLoad::kLoaded) {
      problem = "no catalogue in " + place.base +
                ": neither DISCARIA.DAT nor an AUDIO.CFG naming its directory is there";
      return PlaceResult::kNoCatalogue;
    }
    place.dataPath = settings.dataPath;
    if (!env.FileExists(place.dataPath + kAlbumFileName)) {
      problem = "no catalogue where AUDIO.CFG in " + place.base + " says (" +
                env.MapName(place.dataPath + kAlbumFileName) + " is missing)";
      return PlaceResult::kNoCatalogue;
    }
  }
  const std::string where = env.MapName(place.dataPath + kAlbumFileName);
  // Keeps everything before the last slash, so a mapped name /data/cat/DISCARIA.DAT gives
  // /data/cat.
  place.folder = where.substr(0, where.rfind('/'));
  return PlaceResult::kFound;
}

}  // namespace catalog
