// Scenario tests of the song-title window: entering songs after F2 and with
// Ctrl-T, storing, rewriting and removing the song-title record with its key
// and owner key, Esc, the "Titles" indicator, the songs following an edit of
// the album and leaving with F7, the report's song blocks, and Ctrl-T where
// no album is on show.
#include <gtest/gtest.h>

#include "catalog/test_support.h"
#include "console/key_codes.h"

namespace catalog {
namespace {

using console::kCtrlT;
using console::kEsc;
using console::kF10;
using console::kF2;
using console::kF4;
using console::kF7;
using console::kF8;

// In capitals, as the form stores them (Seed stores them as they stand).
const Album kAbbey{"ABBEY ROAD", "THE BEATLES", "APPLE", "PCS 7088", "1969", "R", "L", ""};
const Album kBlue{"KIND OF BLUE", "MILES DAVIS", "COLUMBIA", "CS 8163", "1959", "J", "L", ""};
const std::string kAbbeyKey = "ABBEYROADTHEBEATLES";

using IndexItems = std::vector<std::pair<std::string, int32_t>>;

std::vector<std::string> SongsOf(const SongTitleRecord& r) {
  std::vector<std::string> songs;
  for (size_t i = 0; i < kSongCount; ++i) songs.push_back(r.Song(i));
  while (!songs.empty() && songs.back().empty()) songs.pop_back();
  return songs;
}

TEST(SongTitles, TheWindowNamesTheAlbumAndHasFourteenFieldsInTheFormsColours) {
  CatalogRig rig;
  rig.keys.PushKey('y');
  rig.keys.PushKey(kF2);
  rig.TypeForm(kAbbey);
  rig.keys.PushKeys({'y', '\r', '\r'});  // the script ends in the window, on song 3
  EXPECT_EQ(rig.Run(), 129);
  EXPECT_EQ(rig.Text(35, 3, 11), "SONG TITLES");
  EXPECT_EQ(rig.Attr(35, 3), 0x71);  // blue on light grey, over the frame line
  EXPECT_EQ(rig.Text(1, 3, 2), "\xD5\xCD");
  EXPECT_EQ(rig.Text(79, 23, 2), "\xCD\xBE");
  EXPECT_EQ(rig.Text(6, 5, 19), "Album    ABBEY ROAD");
  EXPECT_EQ(rig.Text(6, 6, 20), "Artist   THE BEATLES");
  EXPECT_EQ(rig.Attr(6, 5), 0x4E);   // yellow on red
  EXPECT_EQ(rig.Attr(15, 5), 0x4F);  // white on red
  EXPECT_EQ(rig.Text(6, 8, 7), "Song  1");
  EXPECT_EQ(rig.Text(6, 21, 7), "Song 14");
  EXPECT_EQ(rig.Attr(15, 8), 0x30);  // idle: black on cyan
  EXPECT_EQ(rig.Attr(74, 21), 0x30);
  EXPECT_EQ(rig.Attr(75, 21), 0x4E);  // 60 positions wide
  EXPECT_EQ(rig.Attr(15, 10), 0x50);  // active: black on magenta
  EXPECT_EQ(rig.Text(15, 10, 2), "\xFA\xFA");
  EXPECT_EQ(rig.keys.PresentedCursorCol(), 15);
  EXPECT_EQ(rig.keys.PresentedCursorShape(), console::CursorShape::kUnderline);
  EXPECT_NE(rig.Row(24).find("Enter the title of song 3."), std::string::npos);
  EXPECT_TRUE(rig.keys.ShowedOnRow24("Enter the title of song 1."));
  EXPECT_EQ(rig.Text(1, 25, 49), "        ESC-Escape  END-Save  ALT D-Erase Field  ");
  EXPECT_NE(rig.Row(2).find("DISCARIA"), std::string::npos);  // the clock's row stays
}

TEST(SongTitles, SongsTypedAfterF2AreStoredUnderTheSongKeyAndShown) {
  CatalogRig rig;
  rig.keys.PushKey('y');
  rig.TypeAddWithSongs(kAbbey, {"Come Together", "Something", "", std::string(65, 'x')});
  EXPECT_EQ(rig.Run(), 129);
  EXPECT_EQ(rig.Text(6, 19, 6), "Titles");
  EXPECT_EQ(rig.Text(44, 21, 10), "S - Spoken");  // the question's row put back
  EXPECT_EQ(rig.Text(1, 24, 80), std::string(80, '\xB0'));
  EXPECT_EQ(rig.Text(1, 25, 7), " F1-Hel");
  StoredCatalogue c = ReadCatalogue(rig.env);
  ASSERT_EQ(c.songs.size(), 1u);
  const SongTitleRecord& r = c.songs.at(1);  // the free record 1 is reused
  EXPECT_EQ(SongsOf(r),
            (std::vector<std::string>{"COME TOGETHER", "SOMETHING", "", std::string(60, 'X')}));
  EXPECT_EQ(r.OwnerKey(), kAbbeyKey);
  // The owner key: length byte 19, the key, zeros to the songs.
  std::string reserved(reinterpret_cast<const char*>(r.bytes.data()) + 4, 47);
  EXPECT_EQ(reserved, "\x13" + kAbbeyKey + std::string(27, '\0'));
  EXPECT_EQ(c.indexes.at("song"), (IndexItems{{kAbbeyKey, 1}}));
  ExpectIndexesMatch(c);
}

TEST(SongTitles, CtrlTShowsTheStoredSongsAndF10RewritesTheRecordInPlace) {
  CatalogRig rig;
  rig.Seed({kAbbey, kBlue});
  rig.SeedSongs(kBlue, {"SO WHAT"});
  int32_t songRecNo = rig.SeedSongs(kAbbey, {"COME TOGETHER", "SOMETHING"});
  rig.keys.PushKey(kCtrlT);  // Abbey Road, the first in title order
  rig.keys.PushKeys({console::kDown, console::kEnd});
  rig.keys.PushText(" in the way");
  rig.keys.PushKeys({console::kDown});
  rig.keys.PushText("Maxwell's Silver Hammer");
  rig.keys.PushKeys({kF10});
  rig.keys.PushKey(kCtrlT);  // the script ends in the window opened again
  rig.Run();
  EXPECT_EQ(rig.Text(15, 8, 13), "COME TOGETHER");
  EXPECT_EQ(rig.Text(15, 9, 26), "SOMETHING IN THE WAY" + std::string(6, '\xFA'));  // idle fill
  EXPECT_EQ(rig.Text(15, 10, 23), "MAXWELL'S SILVER HAMMER");
  StoredCatalogue c = ReadCatalogue(rig.env);
  ASSERT_EQ(c.songs.size(), 2u);
  EXPECT_EQ(SongsOf(c.songs.at(songRecNo)),
            (std::vector<std::string>{"COME TOGETHER", "SOMETHING IN THE WAY",
                                      "MAXWELL'S SILVER HAMMER"}));
  EXPECT_EQ(c.songs.at(songRecNo).OwnerKey(), kAbbeyKey);
  EXPECT_EQ(c.indexes.at("song"),
            (IndexItems{{kAbbeyKey, songRecNo}, {"KINDOFBLUEMILESDAVIS", 1}}));
}

TEST(SongTitles, EscChangesNothingInANewOrAnExistingRecord) {
  // A new album: songs typed, then Esc.
  CatalogRig fresh;
  fresh.keys.PushKey('y');
  fresh.keys.PushKey(kF2);
  fresh.TypeForm(kAbbey);
  fresh.keys.PushKey('y');
  fresh.keys.PushText("Come Together\rSomething");
  fresh.keys.PushKey(kEsc);
  fresh.Run();
  EXPECT_EQ(fresh.Text(6, 19, 9), std::string(9, ' '));
  StoredCatalogue c = ReadCatalogue(fresh.env);
  EXPECT_EQ(c.live.size(), 1u);
  EXPECT_TRUE(c.songs.empty());
  EXPECT_TRUE(c.indexes.at("song").empty());

  // An existing record: a song changed, all erased, then Esc.
  CatalogRig rig;
  rig.Seed({kAbbey});
  rig.SeedSongs(kAbbey, {"COME TOGETHER", "SOMETHING"});
  const std::string songFile = rig.dir.Read("AUDTITLE.DAT");
  const std::string songIndex = rig.dir.Read("AUDTITLE.NDX");
  rig.keys.PushKey(kCtrlT);
  rig.keys.PushText("X\r");
  rig.keys.PushKeys({console::kAltE, 'y', kEsc});
  rig.Run();
  EXPECT_EQ(rig.Text(6, 19, 6), "Titles");
  EXPECT_EQ(rig.dir.Read("AUDTITLE.DAT"), songFile);
  EXPECT_EQ(rig.dir.Read("AUDTITLE.NDX"), songIndex);
}

TEST(SongTitles, TheWindowPutsBackEveryCellUnderIt) {
  auto screenAfter = [](std::initializer_list<console::Key> keys) {
    auto rig = std::make_unique<CatalogRig>();
    rig->Seed({kAbbey});
    rig->SeedSongs(kAbbey, {"COME TOGETHER"});
    rig->keys.PushKeys(keys);
    rig->Run();
    return rig->LowerScreen();
  };
  auto before = screenAfter({});
  EXPECT_EQ(screenAfter({kCtrlT, kEsc}), before);
  EXPECT_EQ(screenAfter({kCtrlT, kF10}), before);
}

TEST(SongTitles, F10WithEveryFieldEmptyRemovesTheRecordWhichTheNextSongsReuse) {
  CatalogRig rig;
  rig.Seed({kAbbey, kBlue});
  int32_t abbeySongs = rig.SeedSongs(kAbbey, {"COME TOGETHER", "", "", "", "", "HER MAJESTY"});
  rig.keys.PushKeys({kCtrlT, console::kAltE, 'y', kF10});
  rig.keys.PushKey(kF4);  // Kind of Blue
  rig.keys.PushKey(kCtrlT);
  rig.TypeSongs({"So What"});
  rig.keys.PushKey(kF4);  // Abbey Road again: no titles
  rig.Run();
  EXPECT_EQ(rig.ShownTitle(), "ABBEY ROAD");
  EXPECT_EQ(rig.Text(6, 19, 9), std::string(9, ' '));
  StoredCatalogue c = ReadCatalogue(rig.env);
  ASSERT_EQ(c.songs.size(), 1u);
  EXPECT_EQ(SongsOf(c.songs.at(abbeySongs)), (std::vector<std::string>{"SO WHAT"}));
  EXPECT_EQ(c.indexes.at("song"), (IndexItems{{"KINDOFBLUEMILESDAVIS", abbeySongs}}));
  ExpectIndexesMatch(c);
}

TEST(SongTitles, TheIndicatorFollowsTheAlbumOnShow) {
  CatalogRig rig;
  rig.Seed({kAbbey, kBlue});
  rig.SeedSongs(kBlue, {"SO WHAT"});
  rig.keys.PushKey(kF4);
  rig.Run();
  EXPECT_EQ(rig.ShownTitle(), "KIND OF BLUE");
  EXPECT_EQ(rig.Text(6, 19, 6), "Titles");
  EXPECT_EQ(rig.Attr(6, 19), 0x15);  // magenta on blue

  CatalogRig back;
  back.Seed({kAbbey, kBlue});
  back.SeedSongs(kBlue, {"SO WHAT"});
  back.keys.PushKeys({kF4, kF4});
  back.Run();
  EXPECT_EQ(back.ShownTitle(), "ABBEY ROAD");
  EXPECT_EQ(back.Text(6, 19, 9), std::string(9, ' '));
}

TEST(SongTitles, AnEditOfTheTitleKeepsTheSongsUnderTheNewKey) {
  CatalogRig rig;
  rig.Seed({kAbbey});
  int32_t songRecNo = rig.SeedSongs(kAbbey, {"COME TOGETHER"});
  rig.keys.PushKeys({kF8, console::kEnd});
  rig.keys.PushText(" Remaster");
  rig.keys.PushKeys({kF10, kCtrlT});  // the script ends in the window
  rig.Run();
  EXPECT_EQ(rig.Text(15, 5, 20), "ABBEY ROAD REMASTER ");
  EXPECT_EQ(rig.Text(15, 8, 13), "COME TOGETHER");
  StoredCatalogue c = ReadCatalogue(rig.env);
  const std::string newKey = "ABBEYROADREMASTERTHEBEATLES";
  EXPECT_EQ(c.indexes.at("song"), (IndexItems{{newKey, songRecNo}}));
  EXPECT_EQ(c.songs.at(songRecNo).OwnerKey(), newKey);
  ExpectIndexesMatch(c);
}

TEST(SongTitles, F7RemovesTheSongsWithTheAlbum) {
  CatalogRig rig;
  rig.Seed({kAbbey, kBlue});
  rig.SeedSongs(kAbbey, {"COME TOGETHER"});
  rig.SeedSongs(kBlue, {"SO WHAT"});
  rig.keys.PushKeys({kF7, 'y'});
  rig.Run();
  EXPECT_EQ(rig.ShownTitle(), "KIND OF BLUE");
  StoredCatalogue c = ReadCatalogue(rig.env);
  ASSERT_EQ(c.songs.size(), 1u);
  EXPECT_EQ(c.indexes.at("song"), (IndexItems{{"KINDOFBLUEMILESDAVIS", 2}}));
  ExpectIndexesMatch(c);
}

TEST(SongTitles, CtrlTWithNoAlbumOnShowOnlyChimes) {
  // An empty catalogue, and right after the last album was deleted.
  CatalogRig empty;
  empty.keys.PushKeys({'y', kCtrlT});
  empty.Run();
  CatalogRig deleted;
  deleted.Seed({kAbbey});
  deleted.keys.PushKeys({kF7, 'y', kCtrlT});  // F7 chimes once itself
  deleted.Run();
  for (CatalogRig* rig : {&empty, &deleted}) {
    EXPECT_EQ(rig->CountTones(600, 100), rig == &empty ? 1 : 2);
    EXPECT_EQ(rig->Text(35, 3, 11).find("SONG"), std::string::npos);
    StoredCatalogue c = ReadCatalogue(rig->env);
    EXPECT_TRUE(c.songs.empty());
    EXPECT_TRUE(c.indexes.at("song").empty());
  }
}

TEST(SongTitles, InMultipleEntryTheNextEmptyFormFollowsTheSongs) {
  CatalogRig rig;
  rig.keys.PushKeys({'y', console::kCtrlA, console::kCtrlA, kEsc});  // Multiple
  rig.keys.PushKey(kF2);
  rig.TypeForm(kAbbey);
  rig.keys.PushKey('y');
  rig.TypeSongs({"Come Together"});
  rig.TypeForm(kBlue);
  rig.keys.PushKey('n');
  rig.keys.PushKey(kEsc);
  rig.Run();
  StoredCatalogue c = ReadCatalogue(rig.env);
  EXPECT_EQ(c.live.size(), 2u);
  EXPECT_EQ(c.indexes.at("song"), (IndexItems{{kAbbeyKey, 1}}));
}

TEST(SongTitles, EveryFifthStoreOfSongsFlushesTheSongFiles) {
  for (int stores : {4, 5, 9, 10}) {
    CatalogRig rig;
    rig.Seed({kAbbey});
    SyncCounter env(&rig.env);
    console::Console con(env, rig.keys, rig.ticks);
    for (int i = 0; i < stores; ++i) {
      rig.keys.PushKey(kCtrlT);
      rig.TypeSongs({"TAKE " + std::to_string(i)});
    }
    rig.RunAudio(con);
    // The song file is committed at every fifth store and at the close when
    // written since; its index is written out then and committed at the
    // close only; the album file, untouched, never.
    EXPECT_EQ(env.syncs["AUDTITLE.DAT"], stores / 5 + (stores % 5 != 0)) << stores;
    EXPECT_EQ(env.syncs["AUDTITLE.NDX"], 1) << stores;
    EXPECT_EQ(env.syncs["DISCARIA.DAT"], 0) << stores;
  }
}

TEST(SongTitles, TheMultipleLineReportPrintsThemAndABlockMayStartANewPage) {
  CatalogRig rig;
  rig.ReportToFile();
  std::vector<Album> albums;
  for (int n = 1; n <= 8; ++n) {
    albums.push_back({"ALBUM " + std::to_string(n), "ARTIST", "", "", "", "", "", ""});
  }
  rig.Seed(albums);
  // The eighth album in title order, reached with F5 from the first.
  rig.keys.PushKeys({console::kF5, kCtrlT});
  rig.TypeSongs({"First Song", "", "Third Song"});
  rig.keys.PushKeys({console::kF6, 'f', 'n', 'm', 'y'});
  rig.Run();
  std::string report = rig.dir.Read("REPORT.PRN");
  size_t pageBreak = report.find('\f');
  size_t block = report.find(
      "        *** Titles ***\r\n            FIRST SONG\r\n"
      "            THIRD SONG\r\n\r\n");
  ASSERT_NE(block, std::string::npos) << report;
  // Seven albums count 42 lines: the eighth's block goes to page 2.
  EXPECT_LT(report.find("Album Title: ALBUM 8\r\n"), pageBreak);
  EXPECT_GT(block, pageBreak);
  EXPECT_NE(report.find("Discaria Report, page -  2", pageBreak), std::string::npos);
}

}  // namespace
}  // namespace catalog
