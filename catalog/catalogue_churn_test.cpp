// Several hundred albums added, edited and deleted through the commands, so
// that every index splits, borrows and merges; afterwards every index must
// hold each album under each of its keys and nothing else.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "catalog/test_support.h"
#include "console/key_codes.h"

namespace catalog {
namespace {

using console::kAltD;
using console::kEsc;
using console::kF10;

std::string Title(const AlbumRecord& a) {
  return a.Title();
}

TEST(CatalogueChurn, EveryIndexMatchesTheLiveAlbumsAfterHundredsOfChanges) {
  constexpr int kAlbums = 360;
  CatalogRig rig;
  rig.keys.PushKey('y');
  rig.keys.PushKeys({console::kCtrlA, console::kCtrlA, kEsc});  // Multiple entry
  rig.keys.PushKey(console::kF2);
  std::map<std::string, Album> expected;  // by title
  for (int n = 0; n < kAlbums; ++n) {
    Album a = MadeUpAlbum(n);
    rig.TypeForm(a);
    rig.keys.PushKey('n');
    expected[a.title] = a;
  }
  rig.keys.PushKey(kEsc);

  // Every third album: a new title, artist and class through F3.
  for (int n = 0; n < kAlbums; n += 3) {
    Album a = MadeUpAlbum(n);
    rig.TypeSearch('T', a.title);
    rig.keys.PushKey(kAltD);
    std::string title = "EDITED " + std::to_string(n);
    rig.keys.PushText(title + "\r");
    rig.keys.PushKey(kAltD);
    rig.keys.PushText("SOMEONE " + std::to_string(n % 17) + "\r\r\r\r");
    rig.keys.PushKey(kAltD);
    rig.keys.PushText("CLASS " + std::to_string(n % 11));
    rig.keys.PushKey(kF10);
    expected.erase(a.title);
    a.title = title;
    expected[title] = a;
  }
  // Two albums in five deleted: by title, or found, left with Esc and
  // deleted as the current album.
  for (int n = 1; n < kAlbums; n += 5) {
    for (int m : {n, n + 2}) {
      std::string title = m % 3 == 0 ? "EDITED " + std::to_string(m) : MadeUpAlbum(m).title;
      if (m % 2 == 0) {
        rig.keys.PushKeys({console::kF7, 'n'});
        rig.keys.PushText(title + "\ry");
      } else {
        rig.TypeSearch('T', title);
        rig.keys.PushKeys({kEsc, console::kF7, 'y'});
      }
      expected.erase(title);
    }
  }
  rig.keys.PushKey(console::kF9);
  ASSERT_EQ(rig.Run(), 0);

  StoredCatalogue c = ReadCatalogue(rig.env);
  std::set<std::string> titles, expectedTitles;
  for (const auto& [r, album] : c.live) titles.insert(Title(album));
  for (const auto& [title, a] : expected) expectedTitles.insert(title);
  EXPECT_EQ(titles, expectedTitles);
  EXPECT_EQ(c.live.size(), expected.size());
  EXPECT_EQ(c.live.size(), 216u);
  EXPECT_GT(c.recordTotal, 300);
  ExpectIndexesMatch(c);
  EXPECT_TRUE(c.indexes.at("song").empty());
}

}  // namespace
}  // namespace catalog
