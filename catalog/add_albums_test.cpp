// Scenario tests of F2: the entry form, ditto, class and medium names, Esc,
// Single and Multiple entry, and the flushes at every fifth save.
#include <gtest/gtest.h>

#include "catalog/test_support.h"
#include "console/key_codes.h"

namespace catalog {
namespace {

using console::kEsc;
using console::kF2;

const Album kAbbey{"Abbey Road", "The Beatles", "Apple", "PCS 7088", "1969", "R", "L", ""};

TEST(AddAlbums, StoresTheTypedAlbumUpperCasedWithItsKeysAndShowsIt) {
  CatalogRig rig;
  rig.keys.PushKey('y');
  rig.TypeAdd(kAbbey);
  EXPECT_EQ(rig.Run(), 129);
  EXPECT_EQ(rig.ShownTitle(), "ABBEY ROAD");
  EXPECT_EQ(rig.Text(60, 3, 15), "Record: 1/1    ");
  EXPECT_EQ(rig.Text(57, 11, 13), "ROCK         ");
  EXPECT_EQ(rig.Text(22, 13, 16), "LP RECORD       ");
  EXPECT_EQ(rig.Text(1, 25, 7), " F1-Hel");  // the main key bar again
  StoredCatalogue c = ReadCatalogue(rig.env);
  ASSERT_EQ(c.live.size(), 1u);
  const AlbumRecord& a = c.live.at(1);  // the free record 1 is reused
  EXPECT_EQ(a.Title(), "ABBEY ROAD");
  EXPECT_EQ(a.Artist(), "THE BEATLES");
  EXPECT_EQ(a.CatalogNo(), "PCS 7088");
  EXPECT_EQ(a.Class(), "ROCK");
  EXPECT_EQ(a.Medium(), "LP RECORD");
  ExpectIndexesMatch(c);
}

TEST(AddAlbums, ShowsTheExpandedNamesAndAsksForSongTitles) {
  CatalogRig rig;
  rig.keys.PushKey('y');
  rig.keys.PushKey(kF2);
  rig.TypeForm({"KIND OF BLUE", "MILES DAVIS", "", "", "", "A", "C", ""});
  rig.keys.PushText("x");  // not an answer: it is echoed and the question stays
  rig.Run();
  // ANTHOLOGY with four blanks (nine, cut to 13), CASSETTE with eight.
  EXPECT_EQ(rig.Text(57, 11, 13), "ANTHOLOGY    ");
  EXPECT_EQ(rig.Attr(57, 11), 0x03);
  EXPECT_EQ(rig.Attr(69, 11), 0x03);
  EXPECT_EQ(rig.Text(22, 13, 16), "CASSETTE        ");
  EXPECT_EQ(rig.Text(44, 21, 33), " Enter Song Titles? (Y/N) X      ");
  EXPECT_EQ(rig.Attr(44, 21), 0x9E);  // blinking yellow on blue
  EXPECT_EQ(rig.keys.PresentedCursorCol(), 70);
  EXPECT_EQ(ReadCatalogue(rig.env).live.size(), 1u);  // stored before the question
}

TEST(AddAlbums, TheAnswerRestoresTheRowUnderTheQuestion) {
  CatalogRig rig;
  rig.keys.PushKey('y');
  rig.keys.PushKey(kF2);
  rig.TypeForm(kAbbey);
  rig.keys.PushKeys({'y', kEsc});  // the song-title window, left at once
  rig.Run();
  EXPECT_EQ(rig.Text(44, 21, 10), "S - Spoken");  // the class legend again
  EXPECT_EQ(rig.Text(1, 24, 80), std::string(80, '\xB0'));
}

TEST(AddAlbums, ClassLabelsAndMediumLettersBecomeNamesOtherTextStays) {
  struct Case {
    std::string klass, medium, storedClass, storedMedium;
  };
  const Case cases[] = {
      {"A1", "D", "SOUNDTRACKS", "COMPACT DISK"},
      {"jazz", "7", "JAZZ", "78 RECORD"},
      {"B", "t", "", "REEL TO REEL"},  // an unused class letter gives an empty class
      {"AB", "4X", "AB", "4X"},
      {"J", "CD", "JAZZ", "CD"},
  };
  for (const Case& k : cases) {
    CatalogRig rig;
    rig.SetClassName(26, "Soundtracks");
    rig.keys.PushKey('y');
    rig.TypeAdd({"T", "A", "", "", "", k.klass, k.medium, ""});
    rig.Run();
    const AlbumRecord a = ReadCatalogue(rig.env).live.at(1);
    EXPECT_EQ(a.Class(), k.storedClass) << k.klass;
    EXPECT_EQ(a.Medium(), k.storedMedium) << k.medium;
  }
}

TEST(AddAlbums, DittoRepeatsTheValueLastLeftInTheField) {
  CatalogRig rig;
  rig.keys.PushKey('y');
  // At the first entry of the run there is nothing to repeat.
  rig.TypeAdd({"'", "'", "'", "X1", "1970", "'", "'", ""});
  rig.TypeAdd({"LET IT BE", "THE BEATLES", "APPLE", "PCS 7096", "1970", "R", "L", ""});
  rig.keys.PushKey(kF2);
  rig.TypeForm({"'", "'", "'", "'", "'", "'", "'", "'"});
  rig.keys.PushKeys({'y', 'n'});  // the second album again: saved anyway, no songs
  rig.TypeAdd({"'S WONDERFUL", "'", "EMI", "", "", "J", "'", ""});
  rig.Run();
  StoredCatalogue c = ReadCatalogue(rig.env);
  ASSERT_EQ(c.live.size(), 4u);
  const AlbumRecord& first = c.live.at(1);
  EXPECT_EQ(first.Title(), "");
  EXPECT_EQ(first.Artist(), "");
  EXPECT_EQ(first.Class(), "");
  EXPECT_EQ(first.Medium(), "");
  const AlbumRecord& third = c.live.at(3);
  EXPECT_EQ(third.Title(), "LET IT BE");
  EXPECT_EQ(third.Artist(), "THE BEATLES");
  EXPECT_EQ(third.Label(), "APPLE");
  EXPECT_EQ(third.Class(), "ROCK");  // the letter R, repeated, becomes the name again
  EXPECT_EQ(third.Medium(), "LP RECORD");
  // The other three fields have no ditto value.
  EXPECT_EQ(third.CatalogNo(), "'");
  EXPECT_EQ(third.ProgramDate(), "'");
  EXPECT_EQ(third.Comment(), "'");
  const AlbumRecord& fourth = c.live.at(4);
  EXPECT_EQ(fourth.Title(), "'S WONDERFUL");  // more than the apostrophe: kept
  EXPECT_EQ(fourth.Artist(), "THE BEATLES");
  EXPECT_EQ(fourth.Medium(), "LP RECORD");
  ExpectIndexesMatch(c);
}

TEST(AddAlbums, EscWritesNothingButTheDittoValuesComeFromWhatTheFormHeld) {
  CatalogRig rig;
  rig.keys.PushKey('y');
  rig.TypeAdd(kAbbey);
  // Title left (stored), artist typed but still active at Esc (dropped).
  rig.keys.PushKey(kF2);
  rig.keys.PushText("HELP\rSOMEONE");
  rig.keys.PushKey(kEsc);
  rig.TypeAdd({"'", "'", "", "", "", "", "", ""});
  rig.Run();
  StoredCatalogue c = ReadCatalogue(rig.env);
  ASSERT_EQ(c.live.size(), 2u);
  EXPECT_EQ(c.live.at(2).Title(), "HELP");
  EXPECT_EQ(c.live.at(2).Artist(), "");  // the artist's value before the form
  ExpectIndexesMatch(c);
}

TEST(AddAlbums, EscShowsTheAlbumThatWasCurrent) {
  CatalogRig rig;
  rig.Seed({{"ALPHA", "A", "", "", "", "", "", ""}, {"BETA", "B", "", "", "", "", "", ""}});
  rig.keys.PushKey(kF2);
  rig.keys.PushText("GAMMA");
  rig.keys.PushKey(kEsc);
  rig.Run();
  EXPECT_EQ(rig.ShownTitle(), "ALPHA");
  EXPECT_EQ(rig.Text(60, 3, 15), "Record: 1/2    ");
  EXPECT_EQ(rig.keys.PresentedCursorShape(), console::CursorShape::kHidden);
  EXPECT_EQ(ReadCatalogue(rig.env).live.size(), 2u);
}

TEST(AddAlbums, MultipleEntryKeepsOfferingTheFormAndReturnsToTheAlbumBefore) {
  CatalogRig rig;
  rig.Seed({{"ZEBRA", "Z", "", "", "", "", "", ""}});
  rig.keys.PushKeys({console::kCtrlA, console::kCtrlA, kEsc});  // Multiple
  rig.keys.PushKey(kF2);
  rig.TypeForm({"ONE", "", "", "", "", "", "", ""});
  rig.keys.PushKey('n');
  rig.TypeForm({"TWO", "", "", "", "", "", "", ""});
  rig.keys.PushKey('n');
  rig.keys.PushKey(kEsc);
  rig.Run();
  EXPECT_EQ(rig.ShownTitle(), "ZEBRA");
  EXPECT_EQ(rig.Text(60, 3, 15), "Record: 1/3    ");
  EXPECT_EQ(ReadCatalogue(rig.env).live.size(), 3u);
}

// Every fifth save commits the record files and writes out the eight
// indexes; closing commits what was written since. A file with nothing new
// (here the song-title pair) is never committed.
TEST(AddAlbums, EveryFifthSaveOfTheRunFlushesAllTenFiles) {
  struct Case {
    int adds, keyEdits, commentEdits;
    int albumCommits;  // at the fifth saves, and at the close when written since
  };
  const Case cases[] = {{4, 0, 1, 1}, {5, 0, 0, 1}, {3, 2, 0, 1}, {9, 0, 0, 2}, {10, 0, 0, 2}};
  for (const Case& k : cases) {
    CatalogRig rig;
    rig.Seed({});  // the files are made before the count starts
    SyncCounter env(&rig.env);
    console::Console con(env, rig.keys, rig.ticks);
    for (int i = 0; i < k.adds; ++i) rig.TypeAdd(MadeUpAlbum(i));
    // F8 on the album just added: a new label, or only a new comment.
    for (int i = 0; i < k.keyEdits; ++i) {
      rig.keys.PushKey(console::kF8);
      rig.keys.PushText("\r\rNEW ");
      rig.keys.PushKey(console::kF10);
    }
    for (int i = 0; i < k.commentEdits; ++i) {
      rig.keys.PushKeys({console::kF8, console::kUp});
      rig.keys.PushText("!");
      rig.keys.PushKey(console::kF10);
    }
    rig.RunAudio(con);
    EXPECT_EQ(env.syncs["DISCARIA.DAT"], k.albumCommits) << "after " << k.adds << " adds";
    for (const char* name : {"TITLE.NDX", "CLASS.NDX", "NAME.NDX", "LABEL.NDX", "CATALOG.NDX",
                             "MEDIUM.NDX", "P_DATE.NDX"}) {
      EXPECT_EQ(env.syncs[name], 1) << name << " after " << k.adds << " adds";
    }
    for (const char* name : {"AUDTITLE.DAT", "AUDTITLE.NDX"}) {
      EXPECT_EQ(env.syncs[name], 0) << name << " after " << k.adds << " adds";
    }
  }
}

TEST(AddAlbums, AnAlbumAlreadyThereIsSavedAgainOnlyWithY) {
  const Album kAgain{"abbey  road", "The Beatles", "EMI", "", "", "", "", ""};
  struct Case {
    Album typed;
    std::vector<console::KeyCode> after;  // the keys after F10
    bool asked;
    std::vector<std::string> titles;  // stored, by record number
  };
  const Case cases[] = {
      {kAgain, {'y', 'n'}, true, {"Abbey Road", "ABBEY  ROAD"}},
      // N: the form again with what was typed; Esc then saves nothing.
      {kAgain, {'n', kEsc}, true, {"Abbey Road"}},
      // N, then the title made another: saved without a question.
      {kAgain, {'n', 'X', console::kF10, 'n'}, true, {"Abbey Road", "XABBEY  ROAD"}},
      // Another artist is another album.
      {{"ABBEY ROAD", "GEORGE BENSON", "", "", "", "", "", ""},
       {'n'},
       false,
       {"Abbey Road", "ABBEY ROAD"}},
  };
  for (const Case& k : cases) {
    CatalogRig rig;
    rig.Seed({kAbbey});
    rig.keys.PushKey(kF2);
    rig.TypeForm(k.typed);
    for (console::KeyCode key : k.after) rig.keys.PushKey(key);
    rig.Run();
    EXPECT_EQ(rig.keys.ShowedOnRow24(
                  "\xB0 Already in the Catalogue as Record 1. Save Anyway? (Y/N) _ \xB0"),
              k.asked)
        << k.typed.title;
    std::vector<std::string> titles;
    StoredCatalogue c = ReadCatalogue(rig.env);
    for (const auto& [r, album] : c.live) titles.push_back(album.Title());
    EXPECT_EQ(titles, k.titles) << k.typed.title;
    ExpectIndexesMatch(c);
  }

  CatalogRig rig;  // the question itself, and the form kept after N
  rig.Seed({kAbbey});
  rig.keys.PushKey(kF2);
  rig.TypeForm(kAgain);
  rig.Run();
  EXPECT_EQ(rig.Attr(12, 24), 0x9E);             // blinking yellow on blue
  EXPECT_EQ(rig.keys.PresentedCursorCol(), 68);  // on the "_"
  rig.keys.PushKey(kF2);
  rig.TypeForm(kAgain);
  rig.keys.PushKey('n');
  rig.Run();
  EXPECT_EQ(rig.ShownTitle(), "ABBEY  ROAD");
  EXPECT_EQ(rig.Text(17, 9, 3), "EMI");
  EXPECT_EQ(rig.Attr(17, 5), 0x50);  // the title field active again
}

TEST(AddAlbums, EditingAnAlbumToTheTitleAndArtistOfAnotherAsksNothing) {
  CatalogRig rig;
  rig.Seed({kAbbey, {"LET IT BE", "THE BEATLES", "APPLE", "", "", "", "", ""}});
  rig.keys.PushKeys({console::kF8, console::kAltD});  // ABBEY ROAD, the first by title
  rig.keys.PushText("LET IT BE");
  rig.keys.PushKey(console::kF10);
  rig.Run();
  EXPECT_FALSE(rig.keys.ShowedOnRow24("Already in the Catalogue"));
  StoredCatalogue c = ReadCatalogue(rig.env);
  EXPECT_EQ(c.live.at(1).Title(), "LET IT BE");
}

}  // namespace
}  // namespace catalog
