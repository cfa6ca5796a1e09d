// The album loader: the files it writes are those F2 writes for the same
// albums, and a refused list or a missing configuration writes nothing.
#include "catalog/album_loader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "catalog/album_list.h"
#include "catalog/test_support.h"
#include "config/config_defaults.h"
#include "console/headless_rig.h"
#include "platform/fake_env.h"

namespace catalog {
namespace {

constexpr const char* kCatalogueFiles[] = {
    "DISCARIA.DAT", "TITLE.NDX",  "CLASS.NDX",  "NAME.NDX",     "LABEL.NDX",
    "CATALOG.NDX",  "MEDIUM.NDX", "P_DATE.NDX", "AUDTITLE.DAT", "AUDTITLE.NDX",
};

std::string CsvLine(const Album& a, const std::vector<std::string>& songs = {}) {
  std::string line = a.title + "," + a.artist + "," + a.label + "," + a.catalog + "," + a.date +
                     "," + a.klass + "," + a.medium + "," + a.comment;
  for (const std::string& song : songs) line += "," + song;
  return line + "\n";
}

// Song titles for every third made-up album, some with a gap; none for the rest.
std::vector<std::string> MadeUpSongs(int n) {
  if (n % 3 != 0) return {};
  std::vector<std::string> songs;
  for (int i = 1; i <= 1 + n % 14; ++i) {
    songs.push_back(i == 2 ? "" : "song " + std::to_string(i) + " of " + std::to_string(n));
  }
  return songs;
}

// The records are byte for byte those F2 writes; the indexes, built in one
// go, hold the same entries.
TEST(AlbumLoader, WritesTheSameCatalogueAsF2ForTheSameAlbums) {
  CatalogRig typed;
  typed.keys.PushKey('y');
  std::string csv = "title,artist,label,catalog,date,class,medium,comment\n";
  for (int n = 0; n < 70; ++n) {
    if (MadeUpSongs(n).empty()) {
      typed.TypeAdd(MadeUpAlbum(n));
    } else {
      typed.TypeAddWithSongs(MadeUpAlbum(n), MadeUpSongs(n));
    }
    csv += CsvLine(MadeUpAlbum(n), MadeUpSongs(n));
  }
  typed.keys.PushKey(console::kF9);
  ASSERT_EQ(typed.Run(), 0);

  shell::AudioRig loaded;  // AUDIO.CFG with the same settings
  loaded.dir.Write("list.csv", csv);
  std::string report;
  EXPECT_EQ(LoadAlbums(loaded.env, loaded.dir.File("list.csv"), report), 0);
  EXPECT_EQ(report, "70 albums loaded, 24 of them with song titles; the catalogue holds 70.");
  for (const char* name : {"DISCARIA.DAT", "AUDTITLE.DAT"}) {
    EXPECT_EQ(loaded.dir.Read(name), typed.dir.Read(name)) << name;
  }
  StoredCatalogue fromList = ReadCatalogue(loaded.env), fromKeys = ReadCatalogue(typed.env);
  EXPECT_EQ(fromList.indexes, fromKeys.indexes);
  EXPECT_FALSE(loaded.dir.Exists("DISCARIA.OPN"));

  // A second list adds to the catalogue.
  loaded.dir.Write("more.csv", CsvLine(MadeUpAlbum(100)));
  EXPECT_EQ(LoadAlbums(loaded.env, loaded.dir.File("more.csv"), report), 0);
  EXPECT_EQ(report, "1 albums loaded; the catalogue holds 71.");
  ExpectIndexesMatch(ReadCatalogue(loaded.env));
}

TEST(AlbumLoader, AMalformedListWritesNothing) {
  struct Case {
    std::string line, error;
  };
  const Case cases[] = {
      {"only,three,fields\n", "line 2: expected 7 to 22 fields, found 3"},
      {CsvLine(MadeUpAlbum(2), std::vector<std::string>(15, "SONG")),
       "line 2: expected 7 to 22 fields, found 23"},
  };
  for (const Case& k : cases) {
    shell::AudioRig rig;
    rig.dir.Write("list.csv", CsvLine(MadeUpAlbum(1), {"A SONG"}) + k.line);
    std::string report;
    EXPECT_EQ(LoadAlbums(rig.env, rig.dir.File("list.csv"), report), 1);
    EXPECT_EQ(report, rig.dir.File("list.csv") + ", " + k.error + "; nothing was loaded.");
    for (const char* name : kCatalogueFiles) EXPECT_FALSE(rig.dir.Exists(name)) << name;
  }
}

// A directory, a device, a file that cannot be read or that is no list is an
// error (exit 1), and nothing is written; an endless line is not read whole.
TEST(AlbumLoader, WhatIsNoListOfAlbumsIsAnError) {
  shell::AudioRig rig;
  std::filesystem::create_directory(rig.dir.File("dir.csv"));
  rig.dir.Write("long.csv", std::string(kMaxAlbumLineBytes + 1, 'x') + "\n");
  struct Case {
    std::string path, report;
  };
  const Case cases[] = {
      {rig.dir.File("dir.csv"), ": is a directory, not a list of albums"},
      {"/dev/zero", ": is a device, not a list of albums"},
      {rig.dir.File("none.csv"), ": cannot be read: No such file or directory"},
      {"/proc/self/mem", ", the file cannot be read to its end"},  // every read fails
      {rig.dir.File("long.csv"),
       ", line 1: longer than 65536 bytes, more than any album takes (is this a list of "
       "albums?)"},
  };
  for (const Case& c : cases) {
    std::string report;
    EXPECT_EQ(LoadAlbums(rig.env, c.path, report), 1) << c.path;
    EXPECT_EQ(report, c.path + c.report + "; nothing was loaded.");
  }
  for (const char* name : kCatalogueFiles) EXPECT_FALSE(rig.dir.Exists(name)) << name;
}

TEST(AlbumLoader, NeedsTheSettings) {
  console::TempDir dir;
  platform::FakeEnv env(dir.Path());
  dir.Write("list.csv", CsvLine(MadeUpAlbum(1)));
  std::string report;
  EXPECT_EQ(LoadAlbums(env, dir.File("list.csv"), report), 1);
  EXPECT_FALSE(dir.Exists("DISCARIA.DAT"));
  EXPECT_EQ(report, "AUDIO.CFG is missing here: run discprep (or discprep-defaults) first.");
  config::RecordBytes settings = config::Encode(config::DefaultSettings());
  dir.Write("AUDIO.CFG", std::string(settings.begin(), settings.end()));
  EXPECT_EQ(LoadAlbums(env, dir.File("list.csv"), report), 0);
  EXPECT_TRUE(dir.Exists("DISCARIA.DAT"));
  EXPECT_EQ(LoadAlbums(env, dir.File("missing.csv"), report), 1);
}

}  // namespace
}  // namespace catalog
