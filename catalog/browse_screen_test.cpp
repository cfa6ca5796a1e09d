// Scenario tests of the browse screen (Ctrl-C): the first page, moving the
// highlight, scrolling, paging, short pages, and the return with F8.
#include "catalog/browse_screen.h"

#include <gtest/gtest.h>

#include "catalog/test_support.h"
#include "console/headless_rig.h"
#include "console/key_codes.h"
#include "console/text.h"

namespace catalog {
namespace {

using console::kCtrlC;
using console::kDown;
using console::kF4;
using console::kF8;
using console::kPgDn;
using console::kUp;

// Albums whose title order is their number order: "TITLE 01" .. "TITLE nn".
std::vector<Album> Numbered(int n) {
  std::vector<Album> albums;
  for (int i = 1; i <= n; ++i) {
    // The zero padding keeps the title keys in number order: "TITLE 09" sorts before "TITLE 10".
    std::string number = (i < 10 ? "0" : "") + std::to_string(i);
    albums.push_back({"TITLE " + number, "ARTIST " + number, "", "", "", "R", "", ""});
  }
  return albums;
}

std::string LineOf(int n) {
  std::string number = (n < 10 ? "0" : "") + std::to_string(n);
  // The expected list line of album n, in BrowseLine's columns of 13, 38, a blank and 28.
  return console::PadRight("ROCK", 13) + console::PadRight("TITLE " + number, 38) + " " +
         console::PadRight("ARTIST " + number, 28);
}

// The album on each of rows 1..rows, 0 for a blank row.
std::vector<int> ListedAlbums(const CatalogRig& rig, int rows = 24) {
  std::vector<int> listed;
  for (int row = 1; row <= rows; ++row) {
    std::string text = rig.Row(row);
    // Zero-based columns 13 to 18 hold the start of the title column, and the two digits follow at
    // 19. For example, LineOf(7) gives 7, while a blank row gives 0.
    listed.push_back(text.substr(13, 6) == "TITLE " ? std::stoi(text.substr(19, 2)) : 0);
  }
  return listed;
}

// The rows shown in the highlight colours.
std::vector<int> HighlightedRows(const CatalogRig& rig) {
  std::vector<int> rows;
  for (int row = 1; row <= 24; ++row) {
    // The browse screen writes the bar row in light grey on black (0x07) and every other list row
    // in cyan (0x03), so only the bar row matches.
    if (rig.Attr(1, row) == 0x07) rows.push_back(row);
  }
  return rows;
}

std::vector<int> Sequence(std::initializer_list<std::pair<int, int>> runs) {
  // The inclusive runs are joined in turn: {{28, 30}, {1, 21}} gives 28, 29, 30, then 1 to 21,
  // which is 24 values, a full page.
  std::vector<int> out;
  for (auto [from, to] : runs) {
    for (int i = from; i <= to; ++i) out.push_back(i);
  }
  return out;
}

// Starts with album `current` (1-based title order) on show.
void OpenOn(CatalogRig& rig, int albums, int current) {
  rig.Seed(Numbered(albums));
  // Each F4 moves one album on in title order from the first, so current - 1 presses land on album
  // `current`. The tones made while seeding are then dropped.
  for (int i = 1; i < current; ++i) rig.keys.PushKey(kF4);
  rig.keys.ClearTones();
  rig.keys.PushKey(kCtrlC);
}

TEST(BrowseScreen, BrowseLineFillsTheThreeColumns) {
  AlbumRecord a;
  a.Set(kClassField, "CLASSICAL");
  a.Set(kTitleField, std::string(45, 'T'));
  a.Set(kArtistField, "GLENN GOULD");
  std::string line = BrowseLine(a);
  ASSERT_EQ(line.size(), 80u);
  EXPECT_EQ(line.substr(0, 13), "CLASSICAL    ");
  EXPECT_EQ(line.substr(13, 39), std::string(38, 'T') + " ");
  EXPECT_EQ(line.substr(52), console::PadRight("GLENN GOULD", 28));
}

TEST(BrowseScreen, ThirtyAlbumsOpenedOnTheTwentyEighth) {
  CatalogRig rig;
  OpenOn(rig, 30, 28);
  rig.Run();
  // The page holds 3 albums up to the end and 21 after the wrap, for 24 rows.
  EXPECT_EQ(ListedAlbums(rig), Sequence({{28, 30}, {1, 21}}));
  EXPECT_EQ(rig.Row(1), LineOf(28));
  EXPECT_EQ(HighlightedRows(rig), std::vector<int>{1});
  EXPECT_EQ(rig.Attr(1, 2), 0x03);
  // The end passed once going down; the way back is a search in title order.
  EXPECT_EQ(rig.keys.Tones().size(), 1u);
  EXPECT_EQ(rig.CountTones(800, 100), 1);
  EXPECT_EQ(rig.Text(1, 25, 14), "  \x18-Scroll Up ");
  EXPECT_EQ(rig.keys.PresentedCursorShape(), console::CursorShape::kHidden);
}

TEST(BrowseScreen, DownAndUpMoveTheHighlightAndScrollAtTheEdges) {
  CatalogRig rig;
  OpenOn(rig, 30, 1);
  // Presses 1 to 23 move the bar down to row 24. The 24th press scrolls the rows up and brings
  // album 25 onto row 24.
  for (int i = 0; i < 24; ++i) rig.keys.PushKey(kDown);
  rig.Run();
  EXPECT_EQ(ListedAlbums(rig), Sequence({{2, 25}}));
  EXPECT_EQ(HighlightedRows(rig), std::vector<int>{24});
  EXPECT_EQ(rig.Text(1, 25, 4), "  \x18-");  // row 25 stays

  CatalogRig up;
  OpenOn(up, 30, 5);
  // Down puts the bar on album 6 in row 2, and the first Up brings it back to row 1. The second
  // Up, on row 1 of a full page, scrolls the rows down and shows album 4.
  up.keys.PushKeys({kDown, kUp, kUp});
  up.Run();
  EXPECT_EQ(ListedAlbums(up), Sequence({{4, 27}}));
  EXPECT_EQ(HighlightedRows(up), std::vector<int>{1});
  EXPECT_EQ(up.Row(1), LineOf(4));
}

TEST(BrowseScreen, UpOnRowOneOfAFullPageScrollsDownPastTheStart) {
  CatalogRig rig;
  OpenOn(rig, 30, 1);
  rig.keys.PushKey(kUp);
  rig.Run();
  // Stepping back from album 1 wraps to album 30, passing the end once.
  EXPECT_EQ(ListedAlbums(rig), Sequence({{30, 30}, {1, 23}}));
  EXPECT_EQ(HighlightedRows(rig), std::vector<int>{1});
  EXPECT_EQ(rig.CountTones(800, 100), 1);
}

TEST(BrowseScreen, ScrollRowsMovesRowsOneToTwentyFourAndLeavesABlackLine) {
  console::HeadlessRig rig;
  for (int row = 1; row <= 25; ++row) {
    // Each of the 25 rows is filled with its own letter, A to Y, so every shift can be seen.
    rig.con.PutText(1, row, 3, 0, std::string(80, static_cast<char>('A' + row - 1)));
  }
  ScrollRows(rig.con, true);
  EXPECT_EQ(rig.RowText(1), std::string(80, 'B'));
  EXPECT_EQ(rig.RowText(23), std::string(80, 'X'));
  EXPECT_EQ(rig.RowText(24), std::string(80, ' '));
  EXPECT_EQ(rig.AttrAt(80, 24), 0x00);
  EXPECT_EQ(rig.RowText(25), std::string(80, 'Y'));
  ScrollRows(rig.con, false);
  EXPECT_EQ(rig.RowText(1), std::string(80, ' '));
  EXPECT_EQ(rig.AttrAt(1, 1), 0x00);
  EXPECT_EQ(rig.RowText(2), std::string(80, 'B'));
  EXPECT_EQ(rig.RowText(24), std::string(80, 'X'));
  EXPECT_EQ(rig.RowText(25), std::string(80, 'Y'));
}

TEST(BrowseScreen, PgDnStartsThePageTwentyFourAlbumsOn) {
  CatalogRig rig;
  OpenOn(rig, 30, 1);
  // The bar stands on album 3 after the two Downs. PgDn steps 24 on to album 27, and the page is
  // redrawn from there.
  rig.keys.PushKeys({kDown, kDown, kPgDn});
  rig.Run();
  EXPECT_EQ(ListedAlbums(rig), Sequence({{27, 30}, {1, 20}}));
  EXPECT_EQ(HighlightedRows(rig), std::vector<int>{1});
}

TEST(BrowseScreen, AShortPageWrapsTheHighlight) {
  CatalogRig rig;
  OpenOn(rig, 3, 2);
  rig.Run();
  // Three albums give a three-row page: 2, 3 and the wrap to 1, with row 4 left blank.
  EXPECT_EQ(ListedAlbums(rig, 4), (std::vector<int>{2, 3, 1, 0}));

  struct Case {
    std::vector<console::KeyCode> keys;
    int row;
    int album;
  };
  const Case cases[] = {
      {{kDown, kDown}, 3, 1},
      // Wrapping forgets the title position: the first (last) title follows.
      {{kDown, kDown, kDown}, 1, 1},
      {{kUp}, 3, 3},
  };
  for (const Case& k : cases) {
    CatalogRig r;
    OpenOn(r, 3, 2);
    for (console::KeyCode key : k.keys) r.keys.PushKey(key);
    r.keys.PushKey(kF8);
    r.Run();
    // The number of keys streamed here tells the three cases apart.
    EXPECT_EQ(r.ShownTitle(), "TITLE 0" + std::to_string(k.album)) << k.keys.size();
  }
}

TEST(BrowseScreen, F8ReturnsWithTheHighlightedAlbumAndF4GoesOnFromIt) {
  CatalogRig rig;
  OpenOn(rig, 30, 1);
  // Three Downs from album 1 put the bar on album 4. F8 restores the main screen on that album.
  rig.keys.PushKeys({kDown, kDown, kDown, kF8});
  rig.Run();
  EXPECT_EQ(rig.ShownTitle(), "TITLE 04");
  EXPECT_EQ(rig.Text(60, 3, 15), "Record: 4/30   ");
  EXPECT_EQ(rig.Text(1, 25, 7), " F1-Hel");
  EXPECT_EQ(rig.Text(5, 5, 12), "ALBUM TITLE:");

  CatalogRig next;
  OpenOn(next, 30, 1);
  next.keys.PushKeys({kDown, kDown, kDown, kF8, kF4});
  next.Run();
  EXPECT_EQ(next.ShownTitle(), "TITLE 05");
}

TEST(BrowseScreen, TheNameOrderListsByArtistKey) {
  CatalogRig rig;
  rig.Seed({{"ZED", "AARON", "", "", "", "J", "", ""}, {"ABC", "ZOE", "", "", "", "R", "", ""}});
  // The two Ctrl-B presses and Esc leave the browse mode in the name order before Ctrl-C.
  rig.keys.PushKeys({console::kCtrlB, console::kCtrlB, console::kEsc, kCtrlC});
  rig.Run();
  // From the current album (ABC by ZOE, first by title) on in artist order.
  EXPECT_EQ(rig.Text(1, 1, 17), "ROCK         ABC ");
  EXPECT_EQ(rig.Text(53, 1, 3), "ZOE");
  // ZOE is the last artist key, so the ring wraps to AARON on row 2.
  EXPECT_EQ(rig.Text(1, 2, 17), "JAZZ         ZED ");
}

TEST(BrowseScreen, TheOtherOrdersAreRefusedWithTheChime) {
  CatalogRig rig;
  rig.Seed(Numbered(3));
  // Ctrl-B: Name, Class, Label.
  rig.keys.PushKeys(
      {console::kCtrlB, console::kCtrlB, console::kCtrlB, console::kCtrlB, console::kEsc, kCtrlC});
  rig.Run();
  EXPECT_EQ(rig.CountTones(800, 150), 1);
  EXPECT_EQ(rig.Text(5, 5, 12), "ALBUM TITLE:");
}

TEST(BrowseScreen, AnEmptyCatalogueShowsTheEmptyAlbumOnRowOne) {
  CatalogRig rig;
  // The page length is 0 here. Down wraps the bar back to row 1, and Up keeps it at max(0, 1) = 1,
  // so row 1 shows the empty album and stays highlighted.
  rig.keys.PushKeys({'y', kCtrlC, kDown, kUp});
  rig.Run();
  EXPECT_EQ(HighlightedRows(rig), std::vector<int>{1});
  EXPECT_EQ(rig.Row(1), std::string(80, ' '));
  EXPECT_EQ(rig.Row(2), std::string(80, ' '));
}

}  // namespace
}  // namespace catalog
