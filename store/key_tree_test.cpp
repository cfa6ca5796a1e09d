// Insertion and deletion: the split of a full page, refusals that change
// nothing, borrowing and merging on both sides, replacement of an interior
// item, the shrinking of the tree to nothing, and a long random run against
// a sorted model with walks both ways and a reopen.
#include <map>
#include <random>
#include <set>

#include "store/test_support.h"

namespace store {
namespace {

// Each test works on the fixture's index x; the helpers read pages through PageView on the shared
// page stack.
class KeyTreeTest : public StoreTest {
 protected:
  // The keys of a page, in order.
  std::vector<int> PageNumbers(int32_t page) {
    // Fetching the page puts it on the page stack, and std::stoi parses each key, so this works
    // only on pages whose keys are decimal NumberKey keys. Item positions run from 1 to Count().
    PageView view(s, x, s.FetchPage(x, page));
    std::vector<int> numbers;
    for (int i = 1; i <= view.Count(); ++i) numbers.push_back(std::stoi(view.Key(i)));
    return numbers;
  }
  // Inclusive at both ends, so Range(1, 28) has 28 numbers.
  static std::vector<int> Range(int from, int to) {
    std::vector<int> v;
    for (int n = from; n <= to; ++n) v.push_back(n);
    return v;
  }
  // The tests flush before a refused operation, so a dirty slot here would mean the refusal wrote
  // to a page.
  bool AnyDirty() {
    for (int i = 1; i <= kPageStackSlots; ++i) {
      if (s.Slot(i).Dirty) return true;
    }
    return false;
  }
  IndexFile x;
};

// With key length 4 a page takes 56 items, so the 57th splits it: the left half stays in page 1 as
// 1..28, the middle item 29 goes up into a new root page 3, and page 2 takes 30..57. A RecordCount
// of 4 is the header plus these three pages.
TEST_F(KeyTreeTest, FiftySeventhItemSplitsTheRootLeaf) {
  s.MakeIndex(x, "A.NDX", 4, false);
  AddNumbers(x, 1, 56);
  EXPECT_EQ(x.Root, 1);
  EXPECT_EQ(PageNumbers(1), Range(1, 56));
  AddNumbers(x, 57, 57);
  EXPECT_EQ(x.Root, 3);
  EXPECT_EQ(Store::RecordCount(x.file), 4);
  EXPECT_EQ(PageNumbers(3), std::vector<int>{29});
  EXPECT_EQ(PageNumbers(1), Range(1, 28));
  EXPECT_EQ(PageNumbers(2), Range(30, 57));
}

// The split rule for every place the new item can take in a full page.
TEST_F(KeyTreeTest, SplitKeepsTwentyEightOnEachSideWhereverTheNewItemGoes) {
  // h is where the odd key 2h+1 falls among the 56 even keys: 0 puts it before all of them, 56
  // after all. For h = 28 the keys are 0..54 and 58..112, and the new key 57 is item 28 itself, so
  // it is the item that goes up to the root.
  for (int h : {0, 1, 27, 28, 29, 30, 55, 56}) {
    IndexFile y;
    s.MakeIndex(y, "S.NDX", 4, false);
    for (int n = 0; n < 56; ++n) {
      std::string key = NumberKey(n < h ? 2 * n : 2 * n + 2);
      s.AddKey(y, 1, key);
    }
    std::string key = NumberKey(2 * h + 1);
    s.AddKey(y, 1, key);
    std::vector<std::pair<std::string, int32_t>> items = WalkForward(y);
    ASSERT_EQ(items.size(), 57u) << h;
    PageView root(s, y, s.FetchPage(y, y.Root));
    EXPECT_EQ(root.Count(), 1);
    EXPECT_EQ(root.Key(1), items[28].first) << h;
    // CheckTree gives the tree's height: one root over two leaves.
    EXPECT_EQ(CheckTree(y), 2) << h;
    s.CloseIndex(y);
  }
}

TEST_F(KeyTreeTest, RefusedAddChangesNothing) {
  s.MakeIndex(x, "A.NDX", 4, false);
  AddNumbers(x, 1, 10);
  s.FlushIndex(x);
  // Fetching the clean root after the flush puts a page on the stack that a refused AddKey would
  // have to dirty if it wrote.
  s.FetchPage(x, x.Root);
  std::string key = NumberKey(5);
  s.AddKey(x, 77, key);
  EXPECT_FALSE(s.StoreOk);
  // Key 5 already exists in an index without duplicates, so the add is refused and leaves no
  // position (PathDepth 0).
  EXPECT_FALSE(AnyDirty());
  EXPECT_EQ(x.PathDepth, 0);
}

TEST_F(KeyTreeTest, DuplicatesAreOrderedByDataReference) {
  s.MakeIndex(x, "A.NDX", 4, true);
  // The keys go in out of order (9, 4, 6), yet the walk gives them back sorted by data reference.
  // Adding the pair (K, 6) again is refused.
  for (int32_t d : {9, 4, 6}) {
    std::string key = "K";
    s.AddKey(x, d, key);
    EXPECT_TRUE(s.StoreOk);
  }
  std::string key = "K";
  s.AddKey(x, 6, key);
  EXPECT_FALSE(s.StoreOk);
  auto items = WalkForward(x);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].second, 4);
  EXPECT_EQ(items[1].second, 6);
  EXPECT_EQ(items[2].second, 9);
  int32_t d = 5;
  key = "K";
  s.DeleteKey(x, d, key);
  EXPECT_FALSE(s.StoreOk);  // the exact data reference is needed
  d = 6;
  s.DeleteKey(x, d, key);
  EXPECT_TRUE(s.StoreOk);
  EXPECT_EQ(d, 6);
}

// Without duplicates, DeleteKey ignores the d it is given (-5) and writes back the stored
// reference. A second delete of the same key is refused and leaves d and every page untouched.
TEST_F(KeyTreeTest, DeleteWithoutDuplicatesReturnsTheDataReference) {
  s.MakeIndex(x, "A.NDX", 4, false);
  AddNumbers(x, 1, 10);
  int32_t d = -5;
  std::string key = NumberKey(7);
  s.DeleteKey(x, d, key);
  EXPECT_TRUE(s.StoreOk);
  EXPECT_EQ(d, 7);
  s.FlushIndex(x);
  s.FetchPage(x, x.Root);
  d = 123;
  s.DeleteKey(x, d, key);
  EXPECT_FALSE(s.StoreOk);
  EXPECT_EQ(d, 123);
  EXPECT_FALSE(AnyDirty());
}

// Two leaves under one root, then one deletion: which sibling helps and how.
TEST_F(KeyTreeTest, BorrowAndMergeOnBothSides) {
  struct Case {
    const char* what;
    int from, to;  // keys entered in this order
    int extra;     // one more key entered last (0: none)
    int remove;
    std::vector<int> root;  // expected root keys (empty: the root is one leaf)
    size_t left, right;     // expected leaf sizes
  };
  // Deleting 1 from 1..58 leaves 27 items on the left. The right has 29, one to spare, so 30 goes
  // up and 29 comes down. With 1..85 the right holds 56; the left gains 14, leaving 41 and 42
  // under 43. When the right has only 28, the two leaves and their separator merge: 27 + 1 + 28 =
  // 56 fits in one page, and the root becomes that leaf.
  const Case cases[] = {
      {"merge with right", 1, 57, 0, 1, {}, 56, 0},
      {"borrow one from right", 1, 58, 0, 1, {30}, 28, 28},
      {"borrow 14 from right", 1, 85, 0, 1, {43}, 41, 42},
      {"borrow one from left", 2, 58, 1, 58, {29}, 28, 28},
      {"merge with left", 1, 57, 0, 57, {}, 56, 0},
  };
  for (const Case& c : cases) {
    IndexFile y;
    s.MakeIndex(y, "B.NDX", 4, false);
    for (int n = c.from; n <= c.to; ++n) {
      std::string key = NumberKey(n);
      s.AddKey(y, n, key);
    }
    if (c.extra) {
      std::string key = NumberKey(c.extra);
      s.AddKey(y, c.extra, key);
    }
    int32_t d = 0;
    std::string key = NumberKey(c.remove);
    s.DeleteKey(y, d, key);
    ASSERT_TRUE(s.StoreOk) << c.what;
    // The root is fetched again after the delete, because a merge replaces it.
    PageView root(s, y, s.FetchPage(y, y.Root));
    if (c.root.empty()) {
      // A left child of 0 marks a leaf.
      EXPECT_EQ(root.LeftChild(), 0) << c.what;
      EXPECT_EQ(static_cast<size_t>(root.Count()), c.left) << c.what;
    } else {
      ASSERT_EQ(root.Count(), static_cast<int>(c.root.size())) << c.what;
      EXPECT_EQ(std::stoi(root.Key(1)), c.root[0]) << c.what;
      int32_t leftPage = root.LeftChild(), rightPage = root.ChildRef(1);
      EXPECT_EQ(static_cast<size_t>(PageView(s, y, s.FetchPage(y, leftPage)).Count()), c.left)
          << c.what;
      EXPECT_EQ(static_cast<size_t>(PageView(s, y, s.FetchPage(y, rightPage)).Count()), c.right)
          << c.what;
    }
    // The set drops the removed key and sorts the extra one into place; each key's data reference
    // is its own number.
    std::vector<std::pair<std::string, int32_t>> expected;
    std::set<int> keys;
    for (int n = c.from; n <= c.to; ++n) keys.insert(n);
    if (c.extra) keys.insert(c.extra);
    keys.erase(c.remove);
    for (int n : keys) expected.emplace_back(NumberKey(n), n);
    EXPECT_EQ(WalkForward(y), expected) << c.what;
    CheckTree(y);
    s.CloseIndex(y);
  }
}

TEST_F(KeyTreeTest, InteriorItemGivesWayToItsPredecessor) {
  s.MakeIndex(x, "A.NDX", 4, false);
  AddNumbers(x, 1, 58);
  int32_t d = 0;
  std::string key = NumberKey(29);
  s.DeleteKey(x, d, key);
  EXPECT_EQ(d, 29);
  // 28 went up, leaf 1 fell to 27 and borrowed back through the root.
  EXPECT_EQ(PageNumbers(x.Root), std::vector<int>{30});
  std::vector<int> left = Range(1, 28);
  EXPECT_EQ(PageNumbers(1), left);
  auto items = WalkForward(x);
  EXPECT_EQ(items.size(), 57u);
  // WalkBackward's result must equal the forward walk, so the backward walk has to visit the same
  // 57 items.
  EXPECT_EQ(WalkBackward(x), items);
}

TEST_F(KeyTreeTest, DeletingTheOnlyItemFreesTheRoot) {
  s.MakeIndex(x, "A.NDX", 4, true);
  std::string key = "ONLY";
  s.AddKey(x, 1, key);
  int32_t d = 1;
  s.DeleteKey(x, d, key);
  EXPECT_TRUE(s.StoreOk);
  EXPECT_EQ(x.Root, 0);
  // DiskHeader reads the file, so the flush must come first for the freed root to be seen. Page 1
  // heads the free list as its only page.
  s.FlushIndex(x);
  Header h = DiskHeader("A.NDX");
  EXPECT_EQ(h.rootPage, 0);
  EXPECT_EQ(h.freeHead, 1);
  EXPECT_EQ(h.freeCount, 1);
  s.AddKey(x, 2, key);
  EXPECT_EQ(x.Root, 1);  // the freed page comes back first
}

// More than 48,777 items can make a tree of four levels, deeper than three
// levels of position path could follow.
TEST_F(KeyTreeTest, TreeOfFourLevelsWalksSearchesAndShrinks) {
  s.MakeIndex(x, "TALL.NDX", 5, true);
  const int count = 60000;
  for (int n = 0; n < count; ++n) {
    std::string key = NumberKey(n, 5);
    s.AddKey(x, n + 1, key);
  }
  ASSERT_EQ(CheckTree(x), 4);
  auto forward = WalkForward(x);
  ASSERT_EQ(forward.size(), static_cast<size_t>(count));
  EXPECT_EQ(forward.back(), std::make_pair(NumberKey(count - 1, 5), count));
  EXPECT_EQ(WalkBackward(x), forward);
  for (int n : {0, 28, 12345, 48776, count - 1}) {
    std::string key = NumberKey(n, 5);
    int32_t d = 0;
    s.FindKey(x, d, key);
    EXPECT_TRUE(s.StoreOk) << n;
    EXPECT_EQ(d, n + 1);
  }
  // The index allows duplicates, so each delete needs the exact reference n + 1. Ten items fit in
  // one page, so the tree falls back to height 1.
  for (int n = 0; n < count - 10; ++n) {
    std::string key = NumberKey(n, 5);
    int32_t d = n + 1;
    s.DeleteKey(x, d, key);
    ASSERT_TRUE(s.StoreOk) << n;
  }
  EXPECT_EQ(CheckTree(x), 1);
  EXPECT_EQ(WalkForward(x).size(), 10u);
}

// Thousands of random additions and deletions in two indexes that share the
// page stack, one with duplicates, checked against sorted models.
TEST_F(KeyTreeTest, RandomRunMatchesASortedModel) {
  // A fixed seed makes every run the same.
  std::mt19937 rng(20260307);
  IndexFile dup, uniq;
  // Both indexes get 3-digit keys: 400 distinct keys in dup, 999 in uniq, whose key length is 5.
  s.MakeIndex(dup, "DUP.NDX", 3, true);
  s.MakeIndex(uniq, "UNIQ.NDX", 5, false);
  std::set<std::pair<std::string, int32_t>> dupModel;
  std::map<std::string, int32_t> uniqModel;
  auto randomKey = [&rng](int distinct) {
    return NumberKey(static_cast<int>(rng() % distinct), 3);
  };
  auto expectSame = [&](const char* when) {
    std::vector<std::pair<std::string, int32_t>> dupItems(dupModel.begin(), dupModel.end());
    std::vector<std::pair<std::string, int32_t>> uniqItems(uniqModel.begin(), uniqModel.end());
    EXPECT_EQ(WalkForward(dup), dupItems) << when;
    EXPECT_EQ(WalkBackward(dup), dupItems) << when;
    EXPECT_EQ(WalkForward(uniq), uniqItems) << when;
    EXPECT_EQ(WalkBackward(uniq), uniqItems) << when;
  };
  for (int step = 0; step < 12000; ++step) {
    // In the first 8000 steps 70 of every 100 are additions, which grows the trees; after that
    // only 25 are, so deletions shrink them through borrowing and merging.
    bool add = rng() % 100 < (step < 8000 ? 70 : 25);
    std::string key = randomKey(400);
    int32_t d = static_cast<int32_t>(rng() % 40 + 1);
    if (add) {
      s.AddKey(dup, d, key);
      // insert().second is false for a pair already present, just as AddKey refuses it.
      EXPECT_EQ(s.StoreOk, dupModel.insert({key, d}).second);
      key = randomKey(999);
      s.AddKey(uniq, d, key);
      EXPECT_EQ(s.StoreOk, uniqModel.emplace(key, d).second);
    } else {
      int32_t asked = d;
      s.DeleteKey(dup, asked, key);
      EXPECT_EQ(s.StoreOk, dupModel.erase({key, d}) == 1);
      key = randomKey(999);
      int32_t got = -1;
      // got starts at -1 and must come back as the model's stored reference.
      s.DeleteKey(uniq, got, key);
      auto it = uniqModel.find(key);
      EXPECT_EQ(s.StoreOk, it != uniqModel.end());
      if (it != uniqModel.end()) {
        EXPECT_EQ(got, it->second);
        uniqModel.erase(it);
      }
    }
    // Checks run at steps 2999, 5999, 8999 and 11999.
    if (step % 3000 == 2999) {
      expectSame("during the run");
      EXPECT_GE(CheckTree(dup), 1);
      CheckTree(uniq);
      // FindKey gives the first equal item, or moves to the next larger.
      for (int probe = 0; probe < 50; ++probe) {
        const std::string probeKey = randomKey(400);
        std::string k = probeKey;
        int32_t got = -7;
        s.FindKey(dup, got, k);
        // With INT32_MIN as the reference, lower_bound finds the first item whose key is at least
        // the probe. On a miss below it, FindKey moves the key and reference there with StoreOk
        // false; above every item, it leaves both as they were.
        auto it = dupModel.lower_bound({probeKey, INT32_MIN});
        EXPECT_EQ(s.StoreOk, it != dupModel.end() && it->first == probeKey) << probeKey;
        if (it != dupModel.end()) {
          EXPECT_EQ(std::make_pair(k, got), *it) << probeKey;
        } else {
          EXPECT_EQ(std::make_pair(k, got), std::make_pair(probeKey, -7));
        }
      }
    }
  }
  EXPECT_GE(CheckTree(dup), 3);
  s.CloseIndex(dup);
  s.CloseIndex(uniq);
  // Reopening reads the trees back from disk, and they must still match the models.
  s.OpenIndex(dup, "DUP.NDX", 3, true);
  s.OpenIndex(uniq, "UNIQ.NDX", 5, false);
  expectSame("after reopening");
}

}  // namespace
}  // namespace store
