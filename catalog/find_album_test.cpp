// Scenario tests of F3 (search, then edit) and of F4/F5 stepping through the
// orders as rings.
#include <gtest/gtest.h>

#include "catalog/test_support.h"
#include "console/key_codes.h"

namespace catalog {
namespace {

using console::kEsc;
using console::kF4;
using console::kF5;

// By title the order is ABBEY ROAD (2), ABBEY ROAD (4), A LOVE SUPREME (5), BLUE TRAIN (3), LET IT
// BE (1). The fifth title is longer than the title key, so a search that differs only past the key
// length still hits it.
const std::vector<Album> kShelf = {
    {"LET IT BE", "THE BEATLES", "APPLE", "PCS 7096", "1970", "R", "L", ""},
    {"ABBEY ROAD", "THE BEATLES", "APPLE", "PCS 7088", "1969", "R", "L", ""},
    {"BLUE TRAIN", "JOHN COLTRANE", "BLUE NOTE", "BLP 1577", "1957", "J", "L", ""},
    {"ABBEY ROAD", "THE BEATLES", "PARLOPHONE", "CDP 7", "1987", "R", "D", ""},
    {"A LOVE SUPREME AND MORE AND MORE", "JOHN COLTRANE", "IMPULSE", "A-77", "1965", "J", "L", ""},
};

// The form is open on the album: the title field active (black on magenta).
void ExpectEditing(const CatalogRig& rig, const std::string& title) {
  // Attribute 0x50 on the title field, together with the title's help line on row 24, marks the
  // form as being edited rather than just shown.
  EXPECT_EQ(rig.ShownTitle(), title);
  EXPECT_EQ(rig.Attr(17, 5), 0x50);
  EXPECT_EQ(rig.Text(24, 24, 29), "Enter the Title of the Album.");
}

// After "X", Esc only asks again, because ReadAnswer repeats until Enter; "G" then picks the
// catalog-number prompt. Column 19 is the first column after the 16-character prompt that starts
// at column 3.
TEST(FindAlbum, TheSearchWindowAsksForTheKeyLetterThenTheValue) {
  CatalogRig rig;
  rig.Seed(kShelf);
  rig.keys.PushKey(console::kF3);
  rig.keys.PushText("X");
  rig.keys.PushKey(kEsc);  // Esc asks again
  rig.keys.PushText("G\r");
  rig.Run();
  EXPECT_EQ(rig.Text(35, 17, 10), "SEARCH KEY");
  EXPECT_EQ(rig.Attr(35, 17), 0x71);
  EXPECT_EQ(rig.Text(3, 18, 69),
            "T)itle, N)ame, C)lass, L)abel, cataloG) #, P)rogram Date or M)edium ?");
  EXPECT_EQ(rig.Text(3, 19, 16), "Enter Catalog #:");
  EXPECT_EQ(rig.Attr(1, 17), 0x4E);
  EXPECT_EQ(rig.keys.PresentedCursorCol(), 19);
}

// "cdp7" matches "CDP 7" because the key drops blanks. For the N and C cases both records 3 and 5
// qualify, and the lower one, BLUE TRAIN, opens.
TEST(FindAlbum, HitsOnTheWholeKeyOpenTheAlbumForEditing) {
  struct Case {
    char letter;
    std::string value, title;
  };
  const Case cases[] = {
      {'T', "abbey road", "ABBEY ROAD"},  // lower case and blanks: same key
      {'T', "a love supreme and more and less", "A LOVE SUPREME AND MORE AND MORE"},
      {'N', "john coltrane", "BLUE TRAIN"},  // the lower record number first
      {'G', "cdp7", "ABBEY ROAD"},
      {'M', "compact disk", "ABBEY ROAD"},
      {'P', "1965", "A LOVE SUPREME AND MORE AND MORE"},
      {'L', "blue note", "BLUE TRAIN"},
      {'C', "jazz", "BLUE TRAIN"},
  };
  for (const Case& k : cases) {
    CatalogRig rig;
    rig.Seed(kShelf);
    rig.TypeSearch(k.letter, k.value);
    rig.Run();
    ExpectEditing(rig, k.title);
  }
}

// The counter 2/5 and the label APPLE together tell record 2 apart from record 4, the other ABBEY
// ROAD.
TEST(FindAlbum, EqualKeysOpenTheLowestRecordNumber) {
  CatalogRig rig;
  rig.Seed(kShelf);
  rig.TypeSearch('T', "ABBEY ROAD");
  rig.Run();
  EXPECT_EQ(rig.Text(60, 3, 15), "Record: 2/5    ");
  EXPECT_EQ(rig.Text(17, 9, 5), "APPLE");
}

// The miss stops on the next larger key, record 2. F4 then goes on to record 4, which shows that
// the index position is kept. Attribute 0x30 shows the album on display and not in the form.
TEST(FindAlbum, AMissStopsAtTheNextHigherKey) {
  CatalogRig rig;
  rig.Seed(kShelf);
  rig.TypeSearch('T', "ABBEY");
  rig.keys.PushKey(kF4);  // the order goes on from there
  rig.Run();
  EXPECT_TRUE(rig.keys.ShowedOnRow24("NOT FOUND, STOPPING AT NEXT CLOSEST RECORD"));
  EXPECT_EQ(rig.Text(1, 24, 80), std::string(80, '\xB0'));
  EXPECT_EQ(rig.Text(60, 3, 15), "Record: 4/5    ");  // the second ABBEY ROAD follows
  EXPECT_EQ(rig.ShownTitle(), "ABBEY ROAD");
  EXPECT_EQ(rig.Attr(17, 5), 0x30);  // shown, not being edited
}

// "ZZ TOP" is above every name, so record 4 stays current. Row 21 shows "Name" because the search
// set the browse mode to N.
TEST(FindAlbum, AMissPastTheLastKeyKeepsTheCurrentAlbum) {
  CatalogRig rig;
  rig.Seed(kShelf);
  rig.keys.PushKey(kF4);  // the second ABBEY ROAD
  rig.TypeSearch('N', "ZZ TOP");
  rig.Run();
  EXPECT_TRUE(rig.keys.ShowedOnRow24("NOT FOUND, STOPPING AT NEXT CLOSEST RECORD"));
  EXPECT_EQ(rig.Text(60, 3, 15), "Record: 4/5    ");
  EXPECT_EQ(rig.Text(24, 21, 12), "Name        ");
}

// Lower-case "t" names no order here, so nothing is searched. F4 and F5 then neither move nor
// sound the tone, and row 21 shows no mode.
TEST(FindAlbum, ALetterOutsideTheSevenMakesNoSearchAndStopsStepping) {
  CatalogRig rig;
  rig.Seed(kShelf);
  rig.keys.PushKey(console::kF3);
  rig.keys.PushText("t\r");
  rig.keys.PushKeys({kF4, kF5});
  rig.Run();
  EXPECT_TRUE(rig.keys.ShowedOnRow24("NOT FOUND, STOPPING AT NEXT CLOSEST RECORD"));
  EXPECT_EQ(rig.Text(60, 3, 15), "Record: 2/5    ");
  EXPECT_EQ(rig.Text(24, 21, 12), std::string(12, ' '));
  EXPECT_EQ(rig.CountTones(800, 100), 0);
}

// Traced through the title order: five F4s wrap from the last album to the first with one tone. F5
// from the first wraps to LET IT BE with a tone, and PgUp then steps back one album to record 3.
TEST(NextAlbum, TheOrdersAreRingsWithTheToneAtEitherEnd) {
  struct Case {
    std::vector<console::KeyCode> keys;
    std::string counter;
    int tones;
  };
  // By title: ABBEY ROAD (2), ABBEY ROAD (4), A LOVE SUPREME (5), BLUE TRAIN
  // (3), LET IT BE (1); start-up leaves the index on the first.
  const Case cases[] = {
      {{kF4}, "Record: 4/5    ", 0},
      {{console::kPgDn, kF4, kF4, kF4}, "Record: 1/5    ", 0},
      {{kF4, kF4, kF4, kF4, kF4}, "Record: 2/5    ", 1},
      {{kF5}, "Record: 1/5    ", 1},
      {{kF5, console::kPgUp}, "Record: 3/5    ", 1},
      {{kF5, kF4}, "Record: 2/5    ", 2},
  };
  for (const Case& k : cases) {
    CatalogRig rig;
    rig.Seed(kShelf);
    for (console::KeyCode key : k.keys) rig.keys.PushKey(key);
    rig.Run();
    EXPECT_EQ(rig.Text(60, 3, 15), k.counter) << k.keys.size() << " keys";
    EXPECT_EQ(rig.CountTones(800, 100), k.tones) << k.keys.size() << " keys";
  }
}

// KAPPA sorts between BLUE TRAIN and LET IT BE, yet F4 shows the first album and F5 the last,
// without a tone. The step starts from an end of the order, not from the album just added.
TEST(NextAlbum, AfterAnAddNextStartsFromTheFirstAndPreviousFromTheLast) {
  for (bool forward : {true, false}) {
    CatalogRig rig;
    rig.Seed(kShelf);
    rig.TypeAdd({"KAPPA", "", "", "", "", "", "", ""});
    rig.keys.PushKey(forward ? kF4 : kF5);
    rig.Run();
    EXPECT_EQ(rig.ShownTitle(), forward ? "ABBEY ROAD" : "LET IT BE");
    EXPECT_EQ(rig.CountTones(800, 100), 0);
  }
}

// With no album at all, F4 sounds the tone once and the counter stays at 1/0.
TEST(NextAlbum, AnEmptyCatalogueSoundsTheToneAndChangesNothing) {
  CatalogRig rig;
  rig.keys.PushKeys({'y', kF4});
  rig.Run();
  EXPECT_EQ(rig.CountTones(800, 100), 1);
  EXPECT_EQ(rig.Text(60, 3, 15), "Record: 1/0    ");
}

}  // namespace
}  // namespace catalog
