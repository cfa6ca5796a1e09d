// Scenario tests of Ctrl-B's reposition: an order that keeps the album on
// show puts its index on that very album among the many that share its
// key, so that F4 and F5 step on from it.
#include "catalog/navigation.h"

#include <gtest/gtest.h>

#include "catalog/test_support.h"
#include "console/key_codes.h"

namespace catalog {
namespace {

// 200 albums that share class, label, medium and date (their class index
// spans several pages); artists and catalogue numbers differ, so that the
// orders Ctrl-B passes on its way, which go to the first album of the key,
// stay on the album. Record n is "TITLE t" with t = 7 (n - 150) mod 200:
// record 150 comes first by title, record 151 is TITLE 007 and record 149
// TITLE 193, while the title order steps from TITLE 000 to TITLE 001.
std::vector<Album> Shelf() {
  std::vector<Album> albums;
  for (int n = 1; n <= 200; ++n) {
    int t = ((n - 150) * 7 % 200 + 200) % 200;
    std::string number = std::string(t < 100 ? "0" : "") + (t < 10 ? "0" : "") + std::to_string(t);
    albums.push_back(
        {"TITLE " + number, "ARTIST " + number, "APPLE", "CAT " + number, "1970", "R", "L", ""});
  }
  return albums;
}

TEST(CtrlB, AnOrderThatKeepsTheAlbumStepsOnFromItAmongEqualKeys) {
  struct Case {
    int ctrlBs;  // the first opens the window: 3 class, 4 label, 5 medium, 7 date
    console::KeyCode step;
    const char* shown;
  };
  const Case cases[] = {
      {3, console::kF4, "TITLE 007"}, {3, console::kF5, "TITLE 193"},
      {4, console::kF4, "TITLE 007"}, {5, console::kF5, "TITLE 193"},
      {7, console::kF4, "TITLE 007"},
  };
  for (const Case& c : cases) {
    CatalogRig rig;
    rig.Seed(Shelf());
    for (int i = 0; i < c.ctrlBs; ++i) rig.keys.PushKey(console::kCtrlB);
    rig.keys.PushKeys({console::kEsc, c.step});
    rig.Run();
    EXPECT_EQ(rig.ShownTitle(), c.shown) << c.ctrlBs << " " << c.step;
  }
}

}  // namespace
}  // namespace catalog
