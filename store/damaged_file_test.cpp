// Damaged files: pages, links and free lists that no sound file has end in
// the fatal report with their own codes, never in a read or write outside a
// buffer, an endless loop or unbounded recursion.
#include "store/test_support.h"

namespace store {
namespace {

// Fixture for the damage cases; every page offset it computes assumes key length 4, so a page is
// 733 bytes on the disk.
class DamagedFileTest : public StoreTest {
 public:
  // TITLE.NDX, key length 4: leaves 1 (keys 1..28) and 2 (30..57) under
  // root 3 (29).
  void MakeIndexFile() {
    IndexFile x;
    s.MakeIndex(x, "TITLE.NDX", 4, false);
    AddNumbers(x, 1, 57);
    s.CloseIndex(x);
  }
  // Byte offset of record p of TITLE.NDX, where record 0 is the header; for example, page 3 starts
  // at 2199.
  static int64_t Page(int p) { return int64_t{p} * 733; }
  // Offset of item i (from 1) of page p; each item takes 13 bytes on the disk, key length plus 9,
  // so Item(1, 5) is 733 + kPageItems + 52.
  static int64_t Item(int p, int i) { return Page(p) + kPageItems + (i - 1) * 13; }
};

enum class Op { kFind, kWalkBack, kAdd, kDelete };

TEST_F(DamagedFileTest, DamagedIndexStopsWithItsOwnCode) {
  struct Case {
    const char* what;
    std::function<void(DamagedFileTest&)> damage;
    Op op;
    int code;
  };
  const Case cases[] = {
      {"item count above 56", [](DamagedFileTest& t) { t.Patch("TITLE.NDX", Page(3), "\x39"); },
       Op::kFind, kIndexDamaged},
      {"negative item count", [](DamagedFileTest& t) { t.Patch("TITLE.NDX", Page(1), "\xFF"); },
       Op::kFind, kIndexDamaged},
      {"empty interior page",
       [](DamagedFileTest& t) { t.Patch("TITLE.NDX", Page(3), std::string(1, '\0')); },
       Op::kWalkBack, kIndexDamaged},
      {"key longer than the key length",
       [](DamagedFileTest& t) { t.Patch("TITLE.NDX", Item(1, 5) + kItemKey, "\x05"); }, Op::kFind,
       kIndexDamaged},
      {"child outside the file",
       [](DamagedFileTest& t) { t.PatchInt32("TITLE.NDX", Page(3) + kPageLeftChild, 99); },
       Op::kFind, kIndexDamaged},
      {"negative child",
       [](DamagedFileTest& t) { t.PatchInt32("TITLE.NDX", Item(3, 1) + kItemChildRef, -4); },
       Op::kWalkBack, kIndexDamaged},
      {"root outside the file",
       [](DamagedFileTest& t) { t.PatchInt32("TITLE.NDX", kHeaderRootPage, 1000000); }, Op::kFind,
       kIndexDamaged},
      {"root is its own child",
       [](DamagedFileTest& t) { t.PatchInt32("TITLE.NDX", Page(3) + kPageLeftChild, 3); },
       Op::kFind, kIndexDamaged},
      {"loop through the tree on insert",
       [](DamagedFileTest& t) { t.PatchInt32("TITLE.NDX", Item(3, 1) + kItemChildRef, 3); },
       Op::kAdd, kIndexDamaged},
      {"sibling below 28 items on delete",
       [](DamagedFileTest& t) { t.Patch("TITLE.NDX", Page(2), "\x0A"); }, Op::kDelete,
       kIndexDamaged},
      {"free-list head outside the file",
       [](DamagedFileTest& t) { t.PatchInt32("TITLE.NDX", kHeaderFreeHead, 40); }, Op::kAdd,
       kFreeListDamaged},
      {"free-list head is the header",
       [](DamagedFileTest& t) { t.PatchInt32("TITLE.NDX", kHeaderFreeHead, 0); }, Op::kAdd,
       kFreeListDamaged},
  };
  // The file is rebuilt undamaged before each patch, so a case meets only its own damage.
  for (const Case& c : cases) {
    MakeIndexFile();
    c.damage(*this);
    Store fresh(env, nullptr);  // each case ends its own program
    IndexFile x;
    fresh.OpenIndex(x, "TITLE.NDX", 4, false);
    // The damage must get past opening, since only the header is checked there; the operation
    // below is what has to detect it.
    ASSERT_TRUE(fresh.StoreOk) << c.what;
    int code = FatalCode(fresh, [&] {
      int32_t d = 0;
      std::string key = NumberKey(10);  // in the left leaf
      switch (c.op) {
        case Op::kFind:
          fresh.FindKey(x, d, key);
          break;
        case Op::kWalkBack:
          // A hundred steps are more than the 57 keys, so the walk has to climb through the
          // damaged root or child however far back it lies.
          for (int i = 0; i < 100; ++i) fresh.PrevKey(x, d, key);
          break;
        case Op::kAdd:
          // Enough new keys to split the right leaf and need a new page.
          for (int n = 100; n < 130; ++n) {
            // Keys 100 to 129 sort after 57 and land in the right leaf of 28 items; the 29th fills
            // it past 56, so it splits and allocates a page from the free list.
            key = NumberKey(n);
            fresh.AddKey(x, n, key);
          }
          break;
        case Op::kDelete:
          // Leaf 1 holds 28 items, so removing key 1 leaves 27 and forces borrowing from leaf 2,
          // whose patched count is below the minimum.
          key = NumberKey(1);
          fresh.DeleteKey(x, d, key);
          break;
      }
    });
    EXPECT_EQ(code, c.code) << c.what;
  }
}

// A free list that cycles must end in its own fatal code rather than an endless walk when a record
// is taken.
TEST_F(DamagedFileTest, LoopInTheFreeListOfADataFileStops) {
  DataFile f;
  MakeDataFile(f, "A.DAT", 16, 4, {2, 3});
  s.CloseFile(f);
  std::vector<uint8_t> rec(16, 1);
  int32_t r = 0;
  PatchInt32("A.DAT", 2 * 16, 3);  // 3 -> 2 -> 3 -> ...
  s.OpenFile(f, "A.DAT", 16);
  // Adding a record takes the free-list head, which is where the cycle is met.
  EXPECT_EQ(FatalCode([&] { s.AddRec(f, r, rec.data()); }), kFreeListDamaged);
}

TEST_F(DamagedFileTest, DamageCodesHaveTexts) {
  EXPECT_EQ(StoreErrorText(kIndexDamaged), "Index File is damaged");
  EXPECT_EQ(StoreErrorText(kFreeListDamaged), "Free list of a file is damaged");
}

}  // namespace
}  // namespace store
