// Scenario tests of F7: deleting the current album, deleting one chosen by
// its title, the repositioning, the last album, and a free record on show.
#include <gtest/gtest.h>

#include "catalog/test_support.h"
#include "console/key_codes.h"

namespace catalog {
namespace {

using console::kEsc;
using console::kF4;
using console::kF7;

// By title: ABBEY ROAD (2), BLUE TRAIN (3), KIND OF BLUE (4), LET IT BE (1).
// By class: CLASSICAL (4), JAZZ (3), ROCK (1, 2).
const std::vector<Album> kShelf = {
    {"LET IT BE", "THE BEATLES", "APPLE", "PCS 7096", "1970", "R", "L", ""},
    {"ABBEY ROAD", "THE BEATLES", "APPLE", "PCS 7088", "1969", "R", "L", ""},
    {"BLUE TRAIN", "JOHN COLTRANE", "BLUE NOTE", "BLP 1577", "1957", "J", "L", ""},
    {"KIND OF BLUE", "MILES DAVIS", "COLUMBIA", "CL 1355", "1959", "C", "D", ""},
};

TEST(DeleteAlbum, YesDeletesTheCurrentAlbumAndShowsTheFirstOfTheOrder) {
  CatalogRig rig;
  rig.Seed(kShelf);
  // BLUE TRAIN, then the class order (Ctrl-B opens the window, twice more:
  // Name, Class); delete it.
  rig.keys.PushKeys({kF4, console::kCtrlB, console::kCtrlB, console::kCtrlB, kEsc, kF7});
  rig.keys.PushText("x");  // not an answer
  rig.keys.PushText("y");
  rig.Run();
  EXPECT_EQ(rig.ShownTitle(), "KIND OF BLUE");  // the first in class order
  EXPECT_EQ(rig.Text(60, 3, 15), "Record: 4/3    ");
  EXPECT_EQ(rig.CountTones(800, 150), 1);              // the Chime as the window opens
  EXPECT_EQ(rig.Text(1, 20, 10), "\xB0 \xB3  Entry");  // the window is gone
  StoredCatalogue c = ReadCatalogue(rig.env);
  EXPECT_EQ(c.live.count(3), 0u);
  ExpectIndexesMatch(c);
}

TEST(DeleteAlbum, TheAlbumDeletedIsTheOneAtTheCurrentRecordShownFirst) {
  CatalogRig rig;
  rig.Seed(kShelf);
  // On ABBEY ROAD (record 2) the name order lands on the first album of THE
  // BEATLES, record 1, while the screen still shows ABBEY ROAD. F7 shows
  // record 1 before it asks, and deletes it with its own keys.
  rig.keys.PushKeys({console::kCtrlB, console::kCtrlB, kEsc, kF7});
  rig.Run();
  EXPECT_EQ(rig.ShownTitle(), "LET IT BE");
  EXPECT_EQ(rig.Text(5, 19, 9), "Do You Re");

  CatalogRig rig2;
  rig2.Seed(kShelf);
  rig2.keys.PushKeys({console::kCtrlB, console::kCtrlB, kEsc, kF7, 'y'});
  rig2.Run();
  StoredCatalogue c = ReadCatalogue(rig2.env);
  EXPECT_EQ(c.live.count(1), 0u);
  EXPECT_EQ(c.live.count(2), 1u);
  ExpectIndexesMatch(c);
}

TEST(DeleteAlbum, TheQuestionWindow) {
  CatalogRig rig;
  rig.Seed(kShelf);
  rig.keys.PushKey(kF7);
  rig.Run();
  EXPECT_EQ(rig.Text(5, 19, 43), "Do You Really Want To Delete This Record? _");
  EXPECT_EQ(rig.Attr(5, 19), 0x4E);
  EXPECT_EQ(rig.keys.PresentedCursorCol(), 47);
  EXPECT_EQ(rig.keys.PresentedCursorRow(), 19);
  EXPECT_EQ(rig.keys.PresentedCursorShape(), console::CursorShape::kUnderline);
}

TEST(DeleteAlbum, NoThenEscDeletesNothing) {
  CatalogRig rig;
  rig.Seed(kShelf);
  std::string before = rig.dir.Read("DISCARIA.DAT");
  rig.keys.PushKeys({kF7, 'n', kEsc});
  rig.Run();
  EXPECT_EQ(rig.ShownTitle(), "ABBEY ROAD");
  EXPECT_EQ(rig.Text(1, 20, 10), "\xB0 \xB3  Entry");
  EXPECT_EQ(rig.keys.PresentedCursorShape(), console::CursorShape::kHidden);
  EXPECT_EQ(rig.dir.Read("DISCARIA.DAT"), before);
}

TEST(DeleteAlbum, NoAsksForATitle) {
  CatalogRig rig;
  rig.Seed(kShelf);
  rig.keys.PushKeys({kF7, 'N'});
  rig.Run();
  EXPECT_EQ(rig.Text(4, 19, 57), " Enter Title to be deleted or ESC to quit.               ");
  EXPECT_EQ(rig.Attr(60, 19), 0x4E);
  EXPECT_EQ(rig.keys.PresentedCursorCol(), 5);
  EXPECT_EQ(rig.keys.PresentedCursorRow(), 20);
}

TEST(DeleteAlbum, ByTitleFindsTheFirstAlbumWithTheKeyAndAsksAgain) {
  CatalogRig rig;
  rig.Seed(kShelf);
  rig.keys.PushKeys({kF7, 'N'});
  rig.keys.PushText("  kind of   blue \r");
  rig.Run();
  EXPECT_EQ(rig.Text(29, 20, 21), "Delete This Record? _");
  EXPECT_EQ(rig.keys.PresentedCursorCol(), 49);
  EXPECT_EQ(rig.Text(17, 5, 12), "KIND OF BLUE");  // shown above the window
  EXPECT_EQ(rig.Text(60, 3, 15), "Record: 4/4    ");
}

TEST(DeleteAlbum, ByTitleYesDeletesNoKeepsTheAlbumFoundCurrent) {
  for (bool yes : {true, false}) {
    CatalogRig rig;
    rig.Seed(kShelf);
    rig.keys.PushKeys({kF7, 'n'});
    rig.keys.PushText("blue train\r");
    rig.keys.PushKey(yes ? 'y' : 'n');
    rig.Run();
    EXPECT_EQ(rig.ShownTitle(), yes ? "ABBEY ROAD" : "BLUE TRAIN");
    EXPECT_EQ(rig.Text(1, 20, 10), "\xB0 \xB3  Entry");
    StoredCatalogue c = ReadCatalogue(rig.env);
    EXPECT_EQ(c.live.count(3), yes ? 0u : 1u);
    ExpectIndexesMatch(c);
  }
}

TEST(DeleteAlbum, ByTitleOfferedTheLowerRecordOfEqualKeys) {
  CatalogRig rig;
  std::vector<Album> twins = kShelf;
  twins.push_back({"LETITBE", "SOMEONE ELSE", "", "", "", "", "", ""});
  rig.Seed(twins);
  rig.keys.PushKeys({kF7, 'n'});
  rig.keys.PushText("LET IT BE\ry");
  rig.Run();
  StoredCatalogue c = ReadCatalogue(rig.env);
  EXPECT_EQ(c.live.count(1), 0u);
  EXPECT_EQ(c.live.count(5), 1u);
  ExpectIndexesMatch(c);
}

TEST(DeleteAlbum, AnUnknownTitleSaysRecordNotFound) {
  CatalogRig rig;
  rig.Seed(kShelf);
  rig.keys.PushKeys({kF4, kF7, 'n'});
  rig.keys.PushText("HELP\r");
  rig.Run();
  EXPECT_TRUE(rig.keys.ShowedOnRow24("RECORD NOT FOUND"));
  EXPECT_EQ(rig.CountTones(800, 150), 2);  // the window's Chime and the message's
  EXPECT_EQ(rig.ShownTitle(), "BLUE TRAIN");
  EXPECT_EQ(rig.Text(60, 3, 15), "Record: 3/4    ");
  EXPECT_EQ(ReadCatalogue(rig.env).live.size(), 4u);
}

TEST(DeleteAlbum, TheLastAlbumLeavesAnEmptyAlbumThatCannotBeDeletedAgain) {
  CatalogRig rig;
  rig.Seed({kShelf[2]});
  rig.keys.PushKeys({kF7, 'y'});
  rig.Run();
  EXPECT_EQ(rig.Text(60, 3, 15), "Record: 1/0    ");
  EXPECT_EQ(rig.ShownTitle(), "");
  EXPECT_EQ(rig.Text(17, 7, 60), std::string(60, ' '));
  std::string after = rig.dir.Read("DISCARIA.DAT");

  // Next run: the empty album again; F7 only chimes, and the next add
  // reuses the freed record.
  rig.keys.ClearTones();
  rig.keys.PushKey(kF7);
  rig.keys.PushText("y");
  rig.Run();
  EXPECT_EQ(rig.CountTones(800, 150), 2);  // F7 and the y that followed
  EXPECT_EQ(rig.ShownTitle(), "");
  EXPECT_EQ(rig.dir.Read("DISCARIA.DAT"), after);
  rig.TypeAdd({"BORN AGAIN", "", "", "", "", "", "", ""});
  rig.Run();
  EXPECT_EQ(rig.Text(60, 3, 15), "Record: 1/1    ");
  StoredCatalogue c = ReadCatalogue(rig.env);
  EXPECT_EQ(c.recordTotal, 2);
  ExpectIndexesMatch(c);
}

TEST(DeleteAlbum, TheFreedRecordIsTheOneTheNextAddReuses) {
  CatalogRig rig;
  rig.Seed(kShelf);
  rig.keys.PushKeys({kF4, kF7, 'y'});  // BLUE TRAIN, record 3
  rig.TypeAdd({"NEW ONE", "", "", "", "", "", "", ""});
  rig.Run();
  EXPECT_EQ(rig.Text(60, 3, 15), "Record: 3/4    ");
  StoredCatalogue c = ReadCatalogue(rig.env);
  EXPECT_EQ(c.live.at(3).Title(), "NEW ONE");
  EXPECT_EQ(c.recordTotal, 5);
  ExpectIndexesMatch(c);
}

}  // namespace
}  // namespace catalog
