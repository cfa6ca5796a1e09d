// Fuzz target: damaged catalogue directories through the check, the repair
// and the check again, then a few album operations through the store.
//
// The input is a list of damages to a small real catalogue (70 albums, two
// of them deleted again, three with song titles): each entry names one of
// the ten files and overwrites bytes, cuts the file, appends to it or
// removes it. Whatever the damage, the check and the repair must end (no
// crash, no fatal report); when the repair runs, the second check must find
// nothing wrong, and the repaired catalogue must take an album, find it and
// remove one.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "catalog/album_store.h"
#include "catalog/catalog_files.h"
#include "catalog/catalogue_check.h"
#include "catalog/catalogue_repair.h"
#include "catalog/open_files.h"
#include "platform/mem_env.h"
#include "platform/program_stop.h"

namespace {

const char* const kFiles[] = {"DISCARIA.DAT", "TITLE.NDX",   "CLASS.NDX",  "NAME.NDX",
                              "LABEL.NDX",    "CATALOG.NDX", "MEDIUM.NDX", "P_DATE.NDX",
                              "AUDTITLE.DAT", "AUDTITLE.NDX"};
constexpr int kFileCount = 10;

catalog::AlbumRecord MadeUpAlbum(int n) {
  static const char* kArtists[] = {"MILES DAVIS", "THE BEATLES", "NINA SIMONE", "BOB DYLAN"};
  static const char* kMedia[] = {"LP RECORD", "COMPACT DISK", "CASSETTE"};
  catalog::AlbumRecord a;
  a.Set(catalog::kTitleField, "ALBUM NUMBER " + std::to_string(n));
  a.Set(catalog::kArtistField, kArtists[n % 4]);
  a.Set(catalog::kLabelField, n % 2 ? "COLUMBIA" : "BLUE NOTE");
  a.Set(catalog::kCatalogNoField, "CL " + std::to_string(1000 + n));
  a.Set(catalog::kProgramDateField, std::to_string(1950 + n % 60));
  a.Set(catalog::kClassField, n % 3 ? "JAZZ" : "ROCK");
  a.Set(catalog::kMediumField, kMedia[n % 3]);
  return a;
}

// The files of the small real catalogue, made once.
const std::map<std::string, std::string>& SeedFiles() {
  static const std::map<std::string, std::string> files = [] {
    platform::MemEnv env;
    store::Store st(env, nullptr);
    catalog::CatalogFiles cat;
    if (catalog::OpenCatalogFilesQuietly(st, cat, env, "") != catalog::OpenResult::kOpen) {
      std::abort();
    }
    catalog::Catalogue c{st, cat};
    uint8_t saves = 0, rekeys = 0;
    for (int n = 0; n < 70; ++n) {
      catalog::AlbumRecord album = MadeUpAlbum(n);
      int32_t r = catalog::StoreNewAlbum(c, album);
      catalog::CountSave(c, saves);
      if (n < 3) {
        catalog::SongTitleRecord songs;
        songs.SetSong(0, "SONG OF " + std::to_string(n));
        int32_t songRecNo = 0;
        catalog::StoreSongTitles(c, catalog::MakeAlbumKeys(album).song, songs, songRecNo, rekeys);
      }
      if (n == 20 || n == 40) catalog::RemoveAlbum(c, r, album);
    }
    catalog::CloseCatalogFiles(st, cat);
    std::map<std::string, std::string> bytes;
    for (const char* name : kFiles) bytes[name] = *env.Files().at(name);
    return bytes;
  }();
  return files;
}

// Applies the damages the input describes; each entry is
//   file (1 byte), operation (1 byte), offset (2 bytes), length (1 byte), data.
void Damage(const uint8_t* data, size_t size, std::map<std::string, std::string>& files) {
  size_t at = 0;
  while (at + 5 <= size) {
    const std::string name = kFiles[data[at] % kFileCount];
    const int op = data[at + 1] % 8;
    size_t offset = data[at + 2] | static_cast<size_t>(data[at + 3]) << 8;
    const size_t length = data[at + 4];
    at += 5;
    const size_t take = std::min(length, size - at);
    std::string bytes(reinterpret_cast<const char*>(data + at), take);
    at += take;
    std::string& file = files[name];
    if (op == 7) {
      files.erase(name);  // the file removed
      continue;
    }
    if (op == 6) {
      file.resize(std::min(file.size(), offset * 16));  // cut short
      continue;
    }
    if (op == 5) {
      file += bytes;  // something appended
      continue;
    }
    // Overwrite: the offset scaled to reach the whole of a larger file.
    if (op >= 2) offset *= 1 << (op - 1);
    if (file.empty()) continue;
    offset %= file.size();
    file.replace(offset, std::min(bytes.size(), file.size() - offset), bytes);
  }
}

[[noreturn]] void Failed(const char* what, const catalog::CatalogueCheck& check) {
  std::fprintf(stderr, "%s\n%s", what, catalog::CheckListing(check).c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::map<std::string, std::string> files = SeedFiles();
  Damage(data, size, files);
  platform::MemEnv env;
  for (auto& [name, bytes] : files) {
    env.Files()[name] = std::make_shared<std::string>(std::move(bytes));
  }
  catalog::CatalogueCheck check = catalog::CheckCatalogue(env, "");
  if (!check.catalogueThere || !check.repairable) return 0;
  if (!check.Sound()) {
    catalog::CatalogueRepair repair = catalog::RepairCatalogue(env, "", check);
    if (repair.error != 0) Failed(("the repair stopped: " + repair.failedStep).c_str(), check);
    catalog::CatalogueCheck again = catalog::CheckCatalogue(env, "");
    if (!again.Sound()) Failed("the repaired catalogue does not pass the check", again);
  }

  // The repaired catalogue works: an album in, found, one out.
  store::Store st(env, nullptr);
  catalog::CatalogFiles cat;
  try {
    if (catalog::OpenCatalogFilesQuietly(st, cat, env, "") != catalog::OpenResult::kOpen) {
      std::abort();
    }
    catalog::Catalogue c{st, cat};
    catalog::AlbumRecord album = MadeUpAlbum(1000);
    int32_t r = catalog::StoreNewAlbum(c, album);
    std::string key = catalog::MakeAlbumKeys(album).title;
    int32_t found = 0;
    st.FindKey(cat.TitleIndex, found, key);
    if (!st.StoreOk || found != r) std::abort();
    catalog::RemoveAlbum(c, r, album);
    catalog::CloseCatalogFiles(st, cat);
  } catch (const platform::ProgramStop&) {
    std::fprintf(stderr, "a fatal store error in the repaired catalogue\n");
    std::abort();
  }
  if (!catalog::CheckCatalogue(env, "").Sound()) std::abort();
  return 0;
}
