// Benchmark of the catalogue's bulk work beside SQLite, on the same disk:
//  - loading a list of albums with discaria-load's own code (the CSV read
//    and checked, the records appended, the indexes built once), beside
//    SQLite loading the same albums (already parsed) into a table with seven
//    indexes in one transaction (WAL, synchronous=FULL);
//  - the check of the loaded catalogue, and the rebuild of its eight
//    indexes from the records, as a repair does;
//  - the same for a large catalogue (default 1,000,000 albums), alone.
// One album in ten has ten song titles. Prints wall-clock and processor
// seconds and the ratio to SQLite.
//
// Usage: bulk_bench [directory]
//   BENCH_ALBUMS  albums of the first catalogue (default 100000)
//   BENCH_BIG     albums of the large one (default 1000000, 0: none)
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "catalog/album_list.h"
#include "catalog/album_loader.h"
#include "catalog/catalogue_check.h"
#include "catalog/catalogue_repair.h"
#include "catalog/records.h"
#include "config/config_defaults.h"
#include "config/config_file.h"
#include "platform/posix_env.h"
#include "store/bench_timing.h"

namespace {

using bench::Measure;
using bench::Timing;

void Row(const char* what, Timing ours, const Timing* theirs = nullptr) {
  if (theirs) {
    std::printf("%-40s %9.2f %9.2f %6.2f   %9.2f %9.2f %6.2f\n", what, ours.wall, theirs->wall,
                ours.wall / theirs->wall, ours.cpu, theirs->cpu, ours.cpu / theirs->cpu);
  } else {
    std::printf("%-40s %9.2f %9s %6s   %9.2f\n", what, ours.wall, "", "", ours.cpu);
  }
  std::fflush(stdout);
}

std::string Word(std::mt19937& rng, int minLen, int maxLen) {
  int len = minLen + static_cast<int>(rng() % (maxLen - minLen + 1));
  std::string w;
  for (int i = 0; i < len; ++i) w.push_back(static_cast<char>('a' + rng() % 26));
  return w;
}

// A CSV list of `count` made-up albums in the loader's format.
std::string MakeList(int count) {
  std::mt19937 rng(1977);
  std::vector<std::string> artists, labels;
  for (int i = 0; i < 5000; ++i) artists.push_back(Word(rng, 4, 10) + " " + Word(rng, 3, 9));
  for (int i = 0; i < 400; ++i) labels.push_back(Word(rng, 3, 10));
  const char* classes[] = {"A", "B", "C", "F", "J", "R", "S", "jazz"};
  const char* media[] = {"C", "D", "L", "T", "4", "7"};
  std::string csv;
  csv.reserve(static_cast<size_t>(count) * 120);
  for (int n = 0; n < count; ++n) {
    csv += Word(rng, 3, 8) + " " + Word(rng, 2, 9) + " " + Word(rng, 0, 6) + ",";
    csv += artists[rng() % artists.size()] + "," + labels[rng() % labels.size()] + ",";
    csv += Word(rng, 2, 3) + " " + std::to_string(rng() % 100000) + ",";
    csv += std::to_string(1950 + rng() % 76) + ",";
    csv += std::string(classes[rng() % 8]) + "," + media[rng() % 6] + ",";
    if (n % 4 == 0) csv += "first pressing";
    if (n % 10 == 0) {
      for (int s = 0; s < 10; ++s) csv += "," + Word(rng, 3, 12) + " " + Word(rng, 2, 10);
    }
    csv += "\n";
  }
  return csv;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A directory with the settings of discprep and nothing else.
std::string FreshCatalogueDir(const std::string& root, const std::string& name) {
  std::string dir = root + "/" + name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  config::RecordBytes settings = config::Encode(config::DefaultSettings());
  WriteFile(dir + "/AUDIO.CFG", std::string(settings.begin(), settings.end()));
  return dir;
}

Timing SqliteLoad(const std::string& path, const catalog::AlbumList& list) {
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) exit(1);
  auto exec = [&](const std::string& sql) {
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) exit(1);
  };
  exec("PRAGMA journal_mode=WAL");
  exec("PRAGMA synchronous=FULL");
  exec(
      "CREATE TABLE albums(id INTEGER PRIMARY KEY, title TEXT, class TEXT, name TEXT, "
      "label TEXT, catalog TEXT, medium TEXT, pdate TEXT, rec BLOB)");
  exec("CREATE TABLE songs(id INTEGER PRIMARY KEY, songkey TEXT, rec BLOB)");
  for (const char* c : {"title", "class", "name", "label", "catalog", "medium", "pdate"}) {
    exec(std::string("CREATE INDEX idx_") + c + " ON albums(" + c + ")");
  }
  exec("CREATE INDEX idx_songkey ON songs(songkey)");
  sqlite3_stmt* album = nullptr;
  sqlite3_stmt* songs = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO albums VALUES(NULL,?,?,?,?,?,?,?,?)", -1, &album, nullptr);
  sqlite3_prepare_v2(db, "INSERT INTO songs VALUES(NULL,?,?)", -1, &songs, nullptr);
  Timing t = Measure([&] {
    exec("BEGIN");
    for (size_t i = 0; i < list.albums.size(); ++i) {
      catalog::AlbumKeys k = catalog::MakeAlbumKeys(list.albums[i]);
      const std::string* keys[] = {&k.title,   &k.klass,  &k.name, &k.label,
                                   &k.catalog, &k.medium, &k.date};
      for (int c = 0; c < 7; ++c) {
        sqlite3_bind_text(album, c + 1, keys[c]->data(), static_cast<int>(keys[c]->size()),
                          SQLITE_STATIC);
      }
      sqlite3_bind_blob(album, 8, list.albums[i].bytes.data(), catalog::kAlbumRecordSize,
                        SQLITE_STATIC);
      if (sqlite3_step(album) != SQLITE_DONE) exit(1);
      sqlite3_reset(album);
      if (!list.songs[i].HasSongs()) continue;
      sqlite3_bind_text(songs, 1, k.song.data(), static_cast<int>(k.song.size()), SQLITE_STATIC);
      sqlite3_bind_blob(songs, 2, list.songs[i].bytes.data(), catalog::kSongRecordSize,
                        SQLITE_STATIC);
      if (sqlite3_step(songs) != SQLITE_DONE) exit(1);
      sqlite3_reset(songs);
    }
    exec("COMMIT");
  });
  sqlite3_finalize(album);
  sqlite3_finalize(songs);
  sqlite3_close(db);
  return t;
}

// Loads `count` albums into a fresh catalogue, then checks it and rebuilds
// its indexes; with `sqlitePath`, SQLite loads the same albums beside it.
void Catalogue(const std::string& root, int count, const std::string& sqlitePath) {
  std::string csvPath = root + "/albums.csv";
  WriteFile(csvPath, MakeList(count));
  std::string dir = FreshCatalogueDir(root, "catalogue-" + std::to_string(count));
  platform::PosixEnv env(dir);
  std::string report;
  Timing load = Measure([&] {
    if (catalog::LoadAlbums(env, csvPath, report) != 0) {
      std::fprintf(stderr, "load: %s\n", report.c_str());
      exit(1);
    }
  });
  std::string what = "load " + std::to_string(count) + " albums";
  if (!sqlitePath.empty()) {
    std::ifstream in(csvPath, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    catalog::AlbumList list = catalog::ReadAlbumList(text, config::DefaultSettings());
    Timing theirs = SqliteLoad(sqlitePath, list);
    Row(what.c_str(), load, &theirs);
  } else {
    Row(what.c_str(), load);
  }

  catalog::CatalogueCheck check;
  Timing checking = Measure([&] { check = catalog::CheckCatalogue(env, ""); });
  if (!check.Sound() || check.albums != count) {
    std::fprintf(stderr, "the loaded catalogue does not pass its check\n");
    exit(1);
  }
  Row(("check " + std::to_string(count) + " albums").c_str(), checking);
  std::string step;
  Timing rebuild = Measure([&] {
    if (catalog::RebuildIndexes(env, "", &step) != 0) exit(1);
  });
  Row(("rebuild the indexes of " + std::to_string(count)).c_str(), rebuild);
  std::filesystem::remove_all(dir);
  std::filesystem::remove(csvPath);
}

}  // namespace

int main(int argc, char** argv) {
  std::string root =
      argc > 1 ? argv[1] : std::filesystem::temp_directory_path() / "discaria-bulk-bench";
  std::filesystem::create_directories(root);
  const char* countText = getenv("BENCH_ALBUMS");
  const char* bigText = getenv("BENCH_BIG");
  int count = countText ? atoi(countText) : 100000;
  int big = bigText ? atoi(bigText) : 1000000;

  std::printf("%-40s %29s   %29s\n", "", "wall-clock seconds", "processor seconds");
  std::printf("%-40s %9s %9s %6s   %9s %9s %6s\n", "", "DISCARIA", "SQLite", "ratio", "DISCARIA",
              "SQLite", "ratio");
  Catalogue(root, count, root + "/bench.sqlite");
  if (big > 0) Catalogue(root, big, "");
  return 0;
}
