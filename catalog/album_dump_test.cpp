// The dump: what it writes, that the loader takes it back to the same
// catalogue (the round trip, in UTF-8 and in code page 437), its orders,
// and the catalogues it refuses to read.
#include "catalog/album_dump.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "catalog/album_loader.h"
#include "catalog/album_orders.h"
#include "catalog/open_files.h"
#include "catalog/open_marker.h"
#include "catalog/test_support.h"
#include "store/store.h"

namespace catalog {
namespace {

// Albums as the form or the loader stores them (upper case), with what a
// CSV line has to take care of: commas, quotes, letters beyond ASCII, blanks
// at the ends, a title that starts like a comment, one named like the header.
const std::vector<Album> kShelf = {
    {"ABBEY ROAD", "THE BEATLES", "APPLE", "PCS 7088", "1969", "R", "L", ""},
    {"HERE, THERE AND \"EVERYWHERE\"", "BJ\x99RK", "ONE LITTLE INDIAN", "TPLP 31", "1993", "M", "D",
     "CAF\x90 \xAB"},
    {"  LEADING AND TRAILING  ", "ARTIST", "", "", "", "", "", " "},
    {"#1 RECORD", "BIG STAR", "ARDENT", "ADS-2803", "1972", "R", "L", "# NOT A COMMENT"},
    {"TITLE", "THE BEATLES", "", "", "", "", "C", ""},
    {"", "", "", "", "", "", "", ""},
};

void SeedShelf(CatalogRig& rig) {
  rig.Seed(kShelf);
  rig.SeedSongs(kShelf[0], {"COME TOGETHER", "", "OH! DARLING"});
  rig.SeedSongs(kShelf[1], {"\"QUOTED\", AND COMMA", "  BLANKS  ", "\x8E\x99\x9A"});
}

int Dump(platform::Env& env, const DumpOptions& options, std::string& csv, std::string& report) {
  std::ostringstream out;
  int code = DumpAlbums(env, "", options, out, report);
  csv = out.str();
  return code;
}

// The albums and their songs as field texts, whatever their record numbers.
std::multiset<std::vector<std::string>> Contents(platform::Env& env) {
  StoredCatalogue c = ReadCatalogue(env);
  std::map<std::string, std::vector<std::string>> songsByOwner;
  for (const auto& [r, songs] : c.songs) {
    for (size_t i = 0; i < kSongCount; ++i) songsByOwner[songs.OwnerKey()].push_back(songs.Song(i));
  }
  std::multiset<std::vector<std::string>> albums;
  for (const auto& [r, a] : c.live) {
    std::vector<std::string> fields = {a.Title(),       a.Artist(), a.Label(),  a.CatalogNo(),
                                       a.ProgramDate(), a.Class(),  a.Medium(), a.Comment()};
    const auto& songs = songsByOwner[MakeAlbumKeys(a).song];
    fields.insert(fields.end(), songs.begin(), songs.end());
    albums.insert(fields);
  }
  return albums;
}

TEST(AlbumDump, WritesAHeaderAndOneLineOfAllColumnsForEachAlbumInTitleOrder) {
  CatalogRig rig;
  SeedShelf(rig);
  std::string csv, report;
  ASSERT_EQ(Dump(rig.env, {}, csv, report), 0) << report;
  EXPECT_EQ(report, "6 albums");
  // Each line: the eight fields, then the songs up to the last one there,
  // then the commas of the empty song columns after it.
  const std::pair<std::string, size_t> lines[] = {
      {"title,artist,label,catalog number,date,class,medium,comment,song 1,song 2,song 3,song 4,"
       "song 5,song 6,song 7,song 8,song 9,song 10,song 11,song 12,song 13,song 14",
       0},
      {",,,,,,,", 14},
      {"\"#1 RECORD\",BIG STAR,ARDENT,ADS-2803,1972,ROCK,LP RECORD,# NOT A COMMENT", 14},
      {"ABBEY ROAD,THE BEATLES,APPLE,PCS 7088,1969,ROCK,LP RECORD,,COME TOGETHER,,OH! DARLING", 11},
      {"\"HERE, THERE AND \"\"EVERYWHERE\"\"\",BJ\xC3\x96RK,ONE LITTLE INDIAN,TPLP 31,1993,"
       "MISCELLANEOU,COMPACT DISK,CAF\xC3\x89 \xC2\xBD,\"\"\"QUOTED\"\", AND COMMA\",\"  BLANKS  "
       "\","
       "\xC3\x84\xC3\x96\xC3\x9C",
       11},
      {"\"  LEADING AND TRAILING  \",ARTIST,,,,,,\" \"", 14},
      {"TITLE,THE BEATLES,,,,,CASSETTE,", 14},
  };
  std::string expected;
  for (const auto& [text, emptySongs] : lines)
    expected += text + std::string(emptySongs, ',') + "\n";
  EXPECT_EQ(csv, expected);
}

TEST(AlbumDump, LoadingADumpGivesTheSameCatalogueAndTheSameDump) {
  for (ListEncoding encoding : {ListEncoding::kUtf8, ListEncoding::kCp437}) {
    CatalogRig first;
    SeedShelf(first);
    DumpOptions options;
    options.encoding = encoding;
    std::string csv, report;
    ASSERT_EQ(Dump(first.env, options, csv, report), 0) << report;

    CatalogRig second;
    second.dir.Write("dump.csv", csv);
    ASSERT_EQ(LoadAlbums(second.env, second.dir.File("dump.csv"), report, encoding), 0) << report;
    EXPECT_EQ(report, "6 albums loaded, 2 of them with song titles; the catalogue holds 6.");
    std::string again;
    ASSERT_EQ(Dump(second.env, options, again, report), 0) << report;
    EXPECT_EQ(again, csv);
    EXPECT_EQ(Contents(second.env), Contents(first.env));
    ExpectIndexesMatch(ReadCatalogue(second.env));
  }
}

TEST(AlbumDump, TheLoaderRefusesADumpWithAMalformedLine) {
  CatalogRig rig;
  SeedShelf(rig);
  std::string csv, report;
  ASSERT_EQ(Dump(rig.env, {}, csv, report), 0);
  // Line 5 loses the quote that closes its first field.
  size_t at = csv.find("EVERYWHERE\"\"\",");
  csv.erase(at + 12, 1);
  CatalogRig target;
  target.dir.Write("dump.csv", csv);
  EXPECT_EQ(LoadAlbums(target.env, target.dir.File("dump.csv"), report), 1);
  EXPECT_EQ(report, target.dir.File("dump.csv") +
                        ", line 5: text after a closing quote; nothing was loaded.");
  EXPECT_FALSE(target.dir.Exists("DISCARIA.DAT"));
}

TEST(AlbumDump, FollowsTheOrderOfAnyOfTheSevenIndexes) {
  CatalogRig rig;
  rig.Seed({MadeUpAlbum(1), MadeUpAlbum(2), MadeUpAlbum(3), MadeUpAlbum(4), MadeUpAlbum(5),
            MadeUpAlbum(6), MadeUpAlbum(7), MadeUpAlbum(8)});
  for (char order : {'T', 'C', 'N', 'L', 'G', 'M', 'P'}) {
    std::string csv, report;
    ASSERT_EQ(Dump(rig.env, {order, ListEncoding::kUtf8}, csv, report), 0);
    // The titles in the dump's order are those of a walk of the index.
    store::Store st(rig.env, nullptr);
    CatalogFiles files;
    ASSERT_EQ(OpenCatalogFilesQuietly(st, files, rig.env, ""), OpenResult::kOpen);
    std::string walked;
    int32_t d = 0;
    std::string key;
    for (st.NextKey(*IndexOfLetter(files, order), d, key); st.StoreOk;
         st.NextKey(*IndexOfLetter(files, order), d, key)) {
      AlbumRecord album;
      st.GetRec(files.AlbumFile, d, album.bytes.data());
      walked += album.Title() + "\n";
    }
    CloseCatalogFiles(st, files);
    std::string dumped;
    std::istringstream lines(csv);
    std::string line;
    std::getline(lines, line);  // the header
    while (std::getline(lines, line)) dumped += line.substr(0, line.find(',')) + "\n";
    EXPECT_EQ(dumped, walked) << order;
  }
}

TEST(AlbumDump, RefusesACatalogueInUseNotClosedOrMissingAndBytesCp437CannotHold) {
  CatalogRig rig;
  std::string csv, report;
  EXPECT_EQ(Dump(rig.env, {}, csv, report), 1);  // no catalogue yet
  EXPECT_EQ(report, "no catalogue there (DISCARIA.DAT is missing)");

  SeedShelf(rig);
  {
    std::unique_ptr<platform::FileLock> audio;
    ASSERT_EQ(rig.env.LockDirectoryOf("DISCARIA.DAT", &audio), 0);
    EXPECT_EQ(Dump(rig.env, {}, csv, report), 1);
    EXPECT_EQ(csv, "");
    EXPECT_NE(report.find("in use"), std::string::npos) << report;
  }
  ASSERT_EQ(SetOpenMarker(rig.env, ""), 0);
  EXPECT_EQ(Dump(rig.env, {}, csv, report), 1);
  EXPECT_EQ(csv, "");
  EXPECT_NE(report.find("discaria-check --repair"), std::string::npos) << report;
  ASSERT_EQ(ClearOpenMarker(rig.env, ""), 0);

  rig.SeedSongs(kShelf[4], {"LINE\nBREAK"});
  EXPECT_EQ(Dump(rig.env, {'T', ListEncoding::kCp437}, csv, report), 1);
  EXPECT_EQ(csv, "");
  EXPECT_NE(report.find("without --cp437"), std::string::npos) << report;
  EXPECT_EQ(Dump(rig.env, {}, csv, report), 0);  // UTF-8 shows it as a glyph
  EXPECT_NE(csv.find("LINE\u25D9BREAK"), std::string::npos);
}

}  // namespace
}  // namespace catalog
