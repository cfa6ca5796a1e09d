// Scenario tests of Ctrl-F, finding albums by any part of a name: where the
// text is found, the list and its keys, Enter and the order going on from
// the album chosen, Esc and no match leaving everything as it was.
#include <gtest/gtest.h>

#include "catalog/part_search.h"
#include "catalog/test_support.h"
#include "console/key_codes.h"
#include "console/text.h"

namespace catalog {
namespace {

using console::kCtrlF;
using console::kEsc;
using console::kF4;

const Album kAbbey{"ABBEY ROAD", "THE BEATLES", "APPLE", "PCS 7088", "1969", "R", "L", ""};
const std::vector<Album> kShelf = {
    kAbbey,
    {"HORSES", "PATTI SMITH", "ARISTA", "AL 4066", "1975", "R", "L", ""},
    {"BLUE TRAIN", "JOHN COLTRANE", "BLUE NOTE", "BLP 1577", "1957", "J", "L", ""},
    {"LET IT BE", "THE BEATLES", "APPLE", "PCS 7096", "1970", "R", "L", ""},
    {"KIND OF BLUE", "MILES DAVIS", "COLUMBIA", "CL 1355", "1959", "J", "L", "SIX-EYE LABEL"},
};

void OpenShelf(CatalogRig& rig) {
  rig.Seed(kShelf);
  rig.SeedSongs(kAbbey, {"COME TOGETHER", "SOMETHING", "MAXWELL'S SILVER HAMMER"});
}

// The titles on the list rows 1..23, in order.
std::vector<std::string> ListedTitles(const CatalogRig& rig) {
  std::vector<std::string> titles;
  for (int row = 1; row <= 23; ++row) {
    std::string title = rig.Text(14, row, 38);
    title.erase(title.find_last_not_of(' ') + 1);
    if (!title.empty()) titles.push_back(title);
  }
  return titles;
}

std::string PlaceRow(const CatalogRig& rig) {
  std::string row = rig.Row(24);
  return row.erase(row.find_last_not_of(' ') + 1);
}

TEST(FindByPart, ListsEveryAlbumHoldingThePartAndNamesWhere) {
  struct Case {
    std::string typed;
    std::vector<std::string> titles;
    std::string place;  // of the first album, highlighted
  };
  const Case cases[] = {
      {"beat les", {"ABBEY ROAD", "LET IT BE"}, " 1 of 2   Artist: THE BEATLES"},
      {"Patti", {"HORSES"}, " 1 of 1   Artist: PATTI SMITH"},
      {"blue", {"BLUE TRAIN", "KIND OF BLUE"}, " 1 of 2   Title: BLUE TRAIN"},
      {"arista", {"HORSES"}, " 1 of 1   Label: ARISTA"},
      {"pcs7096", {"LET IT BE"}, " 1 of 1   Catalog #: PCS 7096"},
      {"eye label", {"KIND OF BLUE"}, " 1 of 1   Comment: SIX-EYE LABEL"},
      {"SILVER hammer", {"ABBEY ROAD"}, " 1 of 1   Song 3: MAXWELL'S SILVER HAMMER"},
  };
  for (const Case& k : cases) {
    CatalogRig rig;
    OpenShelf(rig);
    rig.keys.PushKey(kCtrlF);
    rig.keys.PushText(k.typed + "\r");
    rig.Run();
    EXPECT_EQ(ListedTitles(rig), k.titles) << k.typed;
    EXPECT_EQ(PlaceRow(rig), k.place) << k.typed;
    EXPECT_EQ(rig.Attr(1, 1), 0x07) << k.typed;  // the highlight
    if (k.titles.size() > 1) {
      EXPECT_EQ(rig.Attr(1, 2), 0x03) << k.typed;
    }
    EXPECT_EQ(rig.Text(1, 25, 14), "  \x18-Scroll Up ");
  }
}

TEST(FindByPart, ThePartOfTheNameThatHoldsTheTextStandsOutInYellow) {
  CatalogRig rig;
  OpenShelf(rig);
  rig.keys.PushKey(kCtrlF);
  rig.keys.PushText("eatl\r");
  rig.Run();
  // THE BEATLES from column 53: E A T L in columns 58 to 61.
  EXPECT_EQ(rig.Attr(57, 1), 0x07);
  for (int col = 58; col <= 61; ++col) EXPECT_EQ(rig.Attr(col, 1), 0x0E) << col;
  EXPECT_EQ(rig.Attr(62, 1), 0x07);
  EXPECT_EQ(rig.Attr(58, 2), 0x0E);  // on the other lines too
  // Row 24: " 1 of 2   Artist: " then the name, the part in white.
  EXPECT_EQ(rig.Attr(23, 24), 0x1E);
  EXPECT_EQ(rig.Attr(24, 24), 0x1F);
  EXPECT_EQ(rig.Attr(27, 24), 0x1F);
  EXPECT_EQ(rig.Attr(28, 24), 0x1E);

  struct Span {
    const char* typed;
    size_t first, end;  // in "The  Wall"
  };
  for (const Span& k : {Span{"thewall", 0, 9}, Span{"ew", 2, 6}, Span{"wal l", 5, 9}}) {
    auto part = FindPart("The  Wall", FoldForSearch(k.typed));
    ASSERT_TRUE(part) << k.typed;
    EXPECT_EQ(*part, std::make_pair(k.first, k.end)) << k.typed;
  }
  EXPECT_FALSE(FindPart("The  Wall", FoldForSearch("walls")));
}

TEST(FindByPart, EnterMakesTheAlbumCurrentAndTheOrderGoesOnFromIt) {
  struct Case {
    std::vector<console::KeyCode> modeKeys;  // choosing the browse mode first
    std::string typed;
    int downs;
    std::string chosen, next;
  };
  const Case cases[] = {
      {{}, "beatles", 1, "LET IT BE", "ABBEY ROAD"},  // title order: the last, then the first
      {{}, "blue", 0, "BLUE TRAIN", "HORSES"},
      // Name order: LET IT BE shares THE BEATLES with ABBEY ROAD before it;
      // Next goes on from LET IT BE itself, the last, to the first.
      {{console::kCtrlB, console::kCtrlB, kEsc}, "let it", 0, "LET IT BE", "BLUE TRAIN"},
  };
  for (const Case& k : cases) {
    for (bool next : {false, true}) {
      CatalogRig rig;
      OpenShelf(rig);
      for (console::KeyCode key : k.modeKeys) rig.keys.PushKey(key);
      rig.keys.PushKey(kCtrlF);
      rig.keys.PushText(k.typed + "\r");
      for (int i = 0; i < k.downs; ++i) rig.keys.PushKey(console::kDown);
      rig.keys.PushKey('\r');
      if (next) rig.keys.PushKey(kF4);
      rig.Run();
      EXPECT_EQ(rig.ShownTitle(), next ? k.next : k.chosen) << k.typed;
      EXPECT_EQ(rig.Text(1, 25, 7), " F1-Hel");
      EXPECT_NE(rig.keys.Presented().RowBytes(2).substr(2, 10),
                std::string(10, ' '));  // the clock runs
    }
  }
}

TEST(FindByPart, EscAndNoMatchLeaveTheScreenAndTheAlbumAsTheyWere) {
  auto screenAfter = [](std::initializer_list<console::Key> keys, const std::string& text,
                        bool* notFoundShown = nullptr) {
    auto rig = std::make_unique<CatalogRig>();
    OpenShelf(*rig);
    rig->keys.PushKey(kF4);  // BLUE TRAIN
    if (!text.empty()) rig->keys.PushKey(kCtrlF);
    rig->keys.PushText(text);
    rig->keys.PushKeys(keys);
    rig->keys.PushKey(kF4);  // then HORSES, whatever came between
    rig->Run();
    if (notFoundShown) {
      *notFoundShown = rig->keys.ShowedOnRow24(
          "NOT FOUND IN ANY TITLE, ARTIST, LABEL, CATALOG #, COMMENT OR SONG");
    }
    return rig->LowerScreen();
  };
  auto before = screenAfter({}, "");
  EXPECT_EQ(screenAfter({console::kDown, kEsc}, "beatles\r"), before);
  EXPECT_EQ(screenAfter({kEsc}, "beatles"), before);  // Esc at the prompt
  EXPECT_EQ(screenAfter({}, "  \r"), before);         // nothing to look for
  bool notFoundShown = false;
  EXPECT_EQ(screenAfter({}, "zappa\r", &notFoundShown), before);
  EXPECT_TRUE(notFoundShown);
}

TEST(FindByPart, SongsCountOnlyInTheRecordTheSongTitleIndexGivesForTheKey) {
  // Editing ALPHA into a second BETA leaves two song-title records under
  // BETA's key; the index gives the first, which both albums then show.
  const Album alpha{"ALPHA", "ARTIST", "", "", "", "", "", ""};
  const Album beta{"BETA", "ARTIST", "", "", "", "", "", ""};
  for (const char* typed : {"first song", "second song"}) {
    CatalogRig rig;
    rig.Seed({alpha, beta});
    rig.SeedSongs(alpha, {"FIRST SONG"});
    rig.SeedSongs(beta, {"SECOND SONG"});
    rig.keys.PushKeys({console::kF8, console::kAltD});
    rig.keys.PushText("BETA");
    rig.keys.PushKeys({console::kF10, kCtrlF});
    rig.keys.PushText(std::string(typed) + "\r");
    rig.Run();
    if (typed[0] == 'f') {
      EXPECT_EQ(ListedTitles(rig), (std::vector<std::string>{"BETA", "BETA"}));
      EXPECT_EQ(PlaceRow(rig), " 1 of 2   Song 1: FIRST SONG");
    } else {
      EXPECT_TRUE(rig.keys.ShowedOnRow24("NOT FOUND"));
    }
  }
}

TEST(FindByPart, TheListPagesAndWrapsWithTheEndTone) {
  std::vector<Album> albums;
  for (int i = 1; i <= 30; ++i) {
    std::string number = (i < 10 ? "0" : "") + std::to_string(i);
    albums.push_back({"TITLE " + number, "ARTIST", "", "", "", "R", "", ""});
  }
  struct Case {
    std::vector<console::KeyCode> keys;
    std::string top, highlighted;
    int highlightRow, endTones;
  };
  const Case cases[] = {
      {{}, "TITLE 01", "TITLE 01", 1, 0},
      {{console::kUp}, "TITLE 08", "TITLE 30", 23, 1},
      {{console::kUp, console::kDown}, "TITLE 01", "TITLE 01", 1, 2},
      {{console::kPgDn}, "TITLE 08", "TITLE 24", 17, 0},
      {{console::kPgDn, console::kPgDn}, "TITLE 08", "TITLE 30", 23, 0},
      {{console::kEnd, console::kPgDn}, "TITLE 08", "TITLE 30", 23, 1},
      {{console::kEnd, console::kPgUp}, "TITLE 01", "TITLE 07", 7, 0},
      {{console::kEnd, console::kHome}, "TITLE 01", "TITLE 01", 1, 0},
  };
  for (const Case& k : cases) {
    CatalogRig rig;
    rig.Seed(albums);
    rig.keys.PushKey(kCtrlF);
    rig.keys.PushText("title\r");
    for (console::KeyCode key : k.keys) rig.keys.PushKey(key);
    rig.Run();
    std::vector<std::string> titles = ListedTitles(rig);
    ASSERT_EQ(titles.size(), 23u);
    EXPECT_EQ(titles[0], k.top) << k.keys.size();
    EXPECT_EQ(rig.Text(14, k.highlightRow, 8), k.highlighted);
    EXPECT_EQ(rig.Attr(1, k.highlightRow), 0x07);
    EXPECT_EQ(rig.CountTones(800, 100), k.endTones);
  }
}

}  // namespace
}  // namespace catalog
