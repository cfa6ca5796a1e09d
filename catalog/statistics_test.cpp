// Scenario tests of Ctrl-N, the statistics window: its numbers on a
// catalogue the size of the demo and on an empty one, and the screen put
// back as it was.
#include <gtest/gtest.h>

#include "catalog/album_loader.h"
#include "catalog/test_support.h"
#include "console/key_codes.h"
#include "console/text.h"

namespace catalog {
namespace {

using console::kCtrlN;

// A name and its count as a column of `width` shows them.
std::string Entry(const std::string& name, int64_t count, int width) {
  std::string number = std::to_string(count);
  return console::PadRight(name, width - 8) + std::string(8 - number.size(), ' ') + number;
}

// 160 made-up albums (MadeUpAlbum: 7 artists; classes R, J, C, F, M and
// JAZZ in turn; media L, D, C, T, 4, 7 in turn; years 1950 + n % 60), every
// eighth with three songs, and two odd ones: no artist, class, medium or
// year; and THE BEATLES written together, a class and a medium typed in
// full that the settings do not name.
void LoadShelf(CatalogRig& rig) {
  std::string csv;
  for (int n = 0; n < 160; ++n) {
    Album a = MadeUpAlbum(n);
    csv += a.title + "," + a.artist + "," + a.label + "," + a.catalog + "," + a.date + "," +
           a.klass + "," + a.medium + "," + a.comment;
    if (n % 8 == 0) csv += ",ONE,TWO,,THREE";
    csv += "\n";
  }
  csv += "UNKNOWN TAPE,,,,70S,,\n";
  csv += "ODD ONE,THEBEATLES,,,1999,AB,8-TRACK\n";
  rig.dir.Write("shelf.csv", csv);
  std::string report;
  ASSERT_EQ(LoadAlbums(rig.env, rig.dir.File("shelf.csv"), report), 0) << report;
}

TEST(Statistics, CountsTheAlbumsArtistsSongsMediaClassesAndDecades) {
  CatalogRig rig;
  LoadShelf(rig);
  rig.keys.PushKey(kCtrlN);
  rig.Run();
  EXPECT_EQ(rig.Text(30, 3, 21), " S T A T I S T I C S ");
  EXPECT_EQ(rig.Attr(30, 3), 0x24);
  const std::vector<std::string> totals = {
      Entry("Albums", 162, 24),
      Entry("Artists", 7, 24),
      Entry("With Song Titles", 20, 24),
      Entry("Songs", 60, 24),
      "",
      "MEDIUM",
      Entry("CASSETTE", 27, 24),
      Entry("COMPACT DISK", 27, 24),
      Entry("LP RECORD", 27, 24),
      Entry("REEL TO REEL", 27, 24),
      Entry("45 RECORD", 26, 24),
      Entry("78 RECORD", 26, 24),
      Entry("Other", 1, 24),
      Entry("None", 1, 24),
  };
  // A column of the window from row 5 down, each line padded to its width.
  auto expectColumn = [&](int col, int width, const std::vector<std::string>& lines) {
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(rig.Text(col, 5 + static_cast<int>(i), width), console::PadRight(lines[i], width))
          << "column " << col << ", line " << i;
    }
  };
  expectColumn(4, 24, totals);
  // The classes as AUDIO.CFG names them, in its order; then those typed in
  // full; then none.
  const std::vector<std::string> classes = {
      "CLASS",
      Entry("Classical", 27, 22),
      Entry("Folk", 27, 22),
      Entry("Jazz", 53, 22),
      Entry("Miscellaneous", 26, 22),
      Entry("Rock", 27, 22),
      Entry("AB", 1, 22),
      Entry("None", 1, 22),
  };
  const std::vector<std::string> decades = {
      "DECADE",
      Entry("1950s", 30, 22),
      Entry("1960s", 30, 22),
      Entry("1970s", 30, 22),
      Entry("1980s", 30, 22),
      Entry("1990s", 21, 22),
      Entry("2000s", 20, 22),
      Entry("No Year", 1, 22),
  };
  expectColumn(30, 22, classes);
  expectColumn(56, 22, decades);
  EXPECT_EQ(rig.Attr(4, 5), 0x05);   // magenta on black
  EXPECT_EQ(rig.Attr(30, 5), 0x02);  // a heading green
  EXPECT_EQ(rig.Text(28, 23, 25), "PRESS ANY KEY TO CONTINUE");
}

TEST(Statistics, AnEmptyCatalogueCountsNothing) {
  CatalogRig rig;
  rig.keys.PushKeys({'y', kCtrlN});
  rig.Run();
  EXPECT_EQ(rig.Text(4, 5, 24), Entry("Albums", 0, 24));
  EXPECT_EQ(rig.Text(4, 8, 24), Entry("Songs", 0, 24));
  EXPECT_EQ(rig.Text(4, 11, 24), Entry("CASSETTE", 0, 24));
  EXPECT_EQ(rig.Text(30, 6, 22), std::string(22, ' '));
  EXPECT_EQ(rig.Text(56, 6, 22), std::string(22, ' '));
}

TEST(Statistics, AnyKeyPutsTheScreenBackAndTheClockRunsAgain) {
  auto screenAfter = [](std::initializer_list<console::Key> keys) {
    auto rig = std::make_unique<CatalogRig>();
    LoadShelf(*rig);
    rig->keys.PushKeys(keys);
    rig->Run();
    EXPECT_NE(rig->keys.Presented().RowBytes(2).substr(2, 10), std::string(10, ' '));
    return rig->LowerScreen();
  };
  EXPECT_EQ(screenAfter({kCtrlN, 'x'}), screenAfter({}));
}

}  // namespace
}  // namespace catalog
