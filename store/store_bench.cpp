// Benchmark of the keyed record store beside SQLite, in one process on the
// same disk: 100,000 albums entered the way the catalogue enters them (one
// record and seven keys each; every fifth album the album file committed to
// the disk and the indexes written out, to be committed at the close), the
// same without flushing, a full walk of the title index, and 10,000 random
// FindKey. SQLite gets a table with seven indexes and the same durability:
// WAL with synchronous=FULL and a commit every fifth album, or
// synchronous=OFF in one transaction. Prints each time, the ratio to
// SQLite, and the page reads of a cold FindKey against the tree's height.
//
// Usage: store_bench [directory]   (BENCH_ALBUMS overrides the album count)
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/posix_env.h"
#include "store/bench_timing.h"
#include "store/store.h"

namespace {

constexpr int kAlbumSize = 272;
constexpr int kIndexes = 7;
constexpr std::array<int, kIndexes> kKeyLengths = {20, 10, 10, 10, 10, 10, 4};
const std::array<const char*, kIndexes> kIndexNames = {
    "TITLE.NDX", "CLASS.NDX", "NAME.NDX", "LABEL.NDX", "CATALOG.NDX", "MEDIUM.NDX", "P_DATE.NDX"};
const std::array<const char*, kIndexes> kColumns = {"title",   "class",  "name", "label",
                                                    "catalog", "medium", "pdate"};

struct Album {
  std::array<std::string, kIndexes> keys;
  std::vector<uint8_t> record;
};

std::string Word(std::mt19937& rng, int minLen, int maxLen) {
  int len = minLen + static_cast<int>(rng() % (maxLen - minLen + 1));
  std::string w;
  for (int i = 0; i < len; ++i) w.push_back(static_cast<char>('A' + rng() % 26));
  return w;
}

// Albums as the catalogue keys them: upper case, no blanks, cut to length.
std::vector<Album> MakeAlbums(int count) {
  std::mt19937 rng(1977);
  std::vector<std::string> artists, labels, classes;
  for (int i = 0; i < 5000; ++i) artists.push_back(Word(rng, 4, 10));
  for (int i = 0; i < 400; ++i) labels.push_back(Word(rng, 3, 10));
  for (int i = 0; i < 27; ++i) classes.push_back(Word(rng, 4, 10));
  const char* media[] = {"CASSETTE", "CD", "LP", "REEL", "45", "78"};
  std::vector<Album> albums(count);
  for (Album& a : albums) {
    a.keys[0] = (Word(rng, 3, 8) + Word(rng, 2, 9) + Word(rng, 0, 6)).substr(0, 20);
    a.keys[1] = classes[rng() % classes.size()];
    a.keys[2] = artists[rng() % artists.size()];
    a.keys[3] = labels[rng() % labels.size()];
    a.keys[4] = Word(rng, 2, 3) + std::to_string(rng() % 100000);
    a.keys[5] = media[rng() % 6];
    a.keys[6] = std::to_string(1950 + rng() % 76);
    a.record.assign(kAlbumSize, 0);
    size_t at = 0;
    for (const std::string& k : a.keys) {
      a.record[at] = static_cast<uint8_t>(k.size());
      std::copy(k.begin(), k.end(), a.record.begin() + at + 1);
      at += 31;
    }
  }
  return albums;
}

using bench::Best;
using bench::Measure;
using bench::Timing;

// ---- the store ----

struct StoreFiles {
  store::DataFile albums;
  std::array<store::IndexFile, kIndexes> indexes;
  store::DataFile songs;  // the song-title pair, flushed with the albums
  store::IndexFile songIndex;
};

void OpenStore(store::Store& s, StoreFiles& files, bool make) {
  if (make) {
    s.MakeFile(files.albums, "DISCARIA.DAT", kAlbumSize);
    s.MakeFile(files.songs, "AUDTITLE.DAT", 905);
    s.MakeIndex(files.songIndex, "AUDTITLE.NDX", 30, true);
  } else {
    s.OpenFile(files.albums, "DISCARIA.DAT", kAlbumSize);
    s.OpenFile(files.songs, "AUDTITLE.DAT", 905);
    s.OpenIndex(files.songIndex, "AUDTITLE.NDX", 30, true);
  }
  for (int i = 0; i < kIndexes; ++i) {
    auto length = static_cast<uint8_t>(kKeyLengths[i]);
    if (make) {
      s.MakeIndex(files.indexes[i], kIndexNames[i], length, true);
    } else {
      s.OpenIndex(files.indexes[i], kIndexNames[i], length, true);
    }
  }
}

void CloseStore(store::Store& s, StoreFiles& files) {
  s.CloseFile(files.albums);
  s.CloseFile(files.songs);
  s.CloseIndex(files.songIndex);
  for (auto& x : files.indexes) s.CloseIndex(x);
}

Timing StoreInsert(platform::Env& env, const std::vector<Album>& albums, bool flush) {
  store::Store s(env, nullptr);
  StoreFiles files;
  OpenStore(s, files, true);
  return Measure([&] {
    int saves = 0;
    for (const Album& a : albums) {
      int32_t r = 0;
      s.AddRec(files.albums, r, a.record.data());
      for (int i = 0; i < kIndexes; ++i) {
        std::string key = a.keys[i];
        s.AddKey(files.indexes[i], r, key);
      }
      if (flush && ++saves % 5 == 0) {
        // The catalogue's flush: the album file committed, each of its
        // indexes written out (they are committed at the close, and rebuilt
        // from the records after a power cut), then the song-title pair.
        s.FlushFile(files.albums);
        for (auto& x : files.indexes) s.WriteIndex(x);
        s.FlushFile(files.songs);
        s.WriteIndex(files.songIndex);
      }
    }
    CloseStore(s, files);
  });
}

// ---- SQLite ----

void Exec(sqlite3* db, const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    std::fprintf(stderr, "sqlite: %s: %s\n", sql, err);
    exit(1);
  }
}

sqlite3* OpenSqlite(const std::string& path, bool fresh) {
  if (fresh) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
      std::filesystem::remove(path + suffix);
  }
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) exit(1);
  return db;
}

Timing SqliteInsert(const std::string& path, const std::vector<Album>& albums, bool flush) {
  sqlite3* db = OpenSqlite(path, true);
  Exec(db, "PRAGMA journal_mode=WAL");
  Exec(db, flush ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF");
  Exec(db,
       "CREATE TABLE albums(id INTEGER PRIMARY KEY, title TEXT, class TEXT, name TEXT, "
       "label TEXT, catalog TEXT, medium TEXT, pdate TEXT, rec BLOB)");
  for (const char* c : kColumns) {
    Exec(db, ("CREATE INDEX idx_" + std::string(c) + " ON albums(" + c + ")").c_str());
  }
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO albums VALUES(NULL,?,?,?,?,?,?,?,?)", -1, &insert, nullptr);
  Timing t = Measure([&] {
    Exec(db, "BEGIN");
    int saves = 0;
    for (const Album& a : albums) {
      for (int i = 0; i < kIndexes; ++i) {
        sqlite3_bind_text(insert, i + 1, a.keys[i].data(), static_cast<int>(a.keys[i].size()),
                          SQLITE_STATIC);
      }
      sqlite3_bind_blob(insert, 8, a.record.data(), kAlbumSize, SQLITE_STATIC);
      if (sqlite3_step(insert) != SQLITE_DONE) exit(1);
      sqlite3_reset(insert);
      if (flush && ++saves % 5 == 0) {
        Exec(db, "COMMIT");
        Exec(db, "BEGIN");
      }
    }
    Exec(db, "COMMIT");
    if (!flush) Exec(db, "PRAGMA wal_checkpoint(FULL)");
  });
  sqlite3_finalize(insert);
  sqlite3_close(db);
  return t;
}

void Row(const char* what, Timing ours, Timing theirs) {
  std::printf("%-36s %9.3f %9.3f %6.2f   %9.3f %9.3f %6.2f\n", what, ours.wall, theirs.wall,
              ours.wall / theirs.wall, ours.cpu, theirs.cpu, ours.cpu / theirs.cpu);
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir = argc > 1 ? argv[1] : std::filesystem::temp_directory_path() / "discaria-bench";
  std::filesystem::create_directories(dir);
  const char* countText = getenv("BENCH_ALBUMS");
  int count = countText ? atoi(countText) : 100000;
  platform::PosixEnv env(dir);
  std::vector<Album> albums = MakeAlbums(count);
  std::string sqlitePath = dir + "/bench.sqlite";

  std::printf("%d albums in %s\n", count, dir.c_str());
  std::printf("%-36s %29s   %29s\n", "", "wall-clock seconds", "processor seconds");
  std::printf("%-36s %9s %9s %6s   %9s %9s %6s\n", "", "store", "SQLite", "ratio", "store",
              "SQLite", "ratio");

  // Each insertion line runs `runs` times, the two sides taking turns; the
  // best time of each side counts, as the disk is shared with other work.
  const char* runsText = getenv("BENCH_RUNS");
  int runs = runsText ? atoi(runsText) : 3;
  for (bool flush : {true, false}) {
    Timing ours, theirs;
    for (int run = 0; run < runs; ++run) {
      ours = Best(ours, StoreInsert(env, albums, flush));
      theirs = Best(theirs, SqliteInsert(sqlitePath, albums, flush));
    }
    Row(flush ? "insert, every fifth album flushed" : "insert, no flushing", ours, theirs);
  }
  Timing ours, theirs;

  // A full walk of the title index, then random lookups of present titles.
  store::Store s(env, nullptr);
  StoreFiles files;
  OpenStore(s, files, false);
  store::IndexFile& title = files.indexes[0];
  int32_t d = 0;
  std::string key;
  int64_t walked = 0;
  ours = Measure([&] {
    for (s.NextKey(title, d, key); s.StoreOk; s.NextKey(title, d, key)) ++walked;
  });

  sqlite3* db = OpenSqlite(sqlitePath, false);
  sqlite3_stmt* scan = nullptr;
  sqlite3_prepare_v2(db, "SELECT title, id FROM albums INDEXED BY idx_title ORDER BY title, id", -1,
                     &scan, nullptr);
  int64_t scanned = 0;
  theirs = Measure([&] {
    while (sqlite3_step(scan) == SQLITE_ROW) {
      const unsigned char* t = sqlite3_column_text(scan, 0);
      d = sqlite3_column_int(scan, 1);
      key.assign(reinterpret_cast<const char*>(t));
      ++scanned;
    }
  });
  sqlite3_finalize(scan);
  if (walked != count || scanned != count)
    std::printf("walk counts differ: %lld %lld\n", static_cast<long long>(walked),
                static_cast<long long>(scanned));
  Row("full walk of the title index", ours, theirs);

  std::mt19937 rng(7);
  std::vector<int> probes(10000);
  for (int& p : probes) p = static_cast<int>(rng() % count);
  int found = 0;
  ours = Measure([&] {
    for (int p : probes) {
      key = albums[p].keys[0];
      s.FindKey(title, d, key);
      found += s.StoreOk;
    }
  });
  sqlite3_stmt* find = nullptr;
  sqlite3_prepare_v2(db, "SELECT id FROM albums WHERE title = ? ORDER BY id LIMIT 1", -1, &find,
                     nullptr);
  int sqliteFound = 0;
  theirs = Measure([&] {
    for (int p : probes) {
      const std::string& t = albums[p].keys[0];
      sqlite3_bind_text(find, 1, t.data(), static_cast<int>(t.size()), SQLITE_STATIC);
      sqliteFound += sqlite3_step(find) == SQLITE_ROW;
      sqlite3_reset(find);
    }
  });
  sqlite3_finalize(find);
  sqlite3_close(db);
  if (found != 10000 || sqliteFound != 10000)
    std::printf("lookups missed: %d %d\n", found, sqliteFound);
  Row("10,000 random FindKey", ours, theirs);

  // Page reads of a lookup that finds none of the index's pages cached.
  int height = 0;
  for (int32_t page = title.Root; page != 0;) {
    ++height;
    const store::PageSlot& slot = s.FetchPage(title, page);
    page = store::GetInt32(slot.image + store::kPageLeftChild);
  }
  int64_t reads = 0;
  for (int p : probes) {
    s.ReleaseIndexPages(title);
    int64_t before = s.PageReads();
    key = albums[p].keys[0];
    s.FindKey(title, d, key);
    reads += s.PageReads() - before;
  }
  std::printf("cold FindKey: %.2f page reads on average, tree height %d\n",
              static_cast<double>(reads) / probes.size(), height);
  CloseStore(s, files);
  return 0;
}
