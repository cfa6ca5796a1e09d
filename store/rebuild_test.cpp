// Index files built bottom-up and free chains written anew: the results pass
// the store's check, hold exactly what was given, and work under the store's
// own insertion and deletion afterwards.
#include "store/rebuild.h"

#include <algorithm>
#include <random>

#include "store/store_check.h"
#include "store/test_support.h"

namespace store {
namespace {

// Fixture whose CheckFile runs the store's index check on a written file, collecting each key and
// reference it visits into *items and the tree's measurements into *shape.
class RebuildTest : public StoreTest {
 public:
  std::vector<Fault> CheckFile(const std::string& name, uint8_t keyLength,
                               std::vector<std::pair<std::string, int32_t>>* items,
                               TreeShape* shape) {
    std::unique_ptr<platform::File> file;
    EXPECT_EQ(env.Open(name, platform::OpenMode::kRead, &file), 0);
    RecordFileState state;
    return CheckIndexFile(
        *file, keyLength, true, state,
        [&](const std::string& key, int32_t ref) { items->emplace_back(key, ref); }, shape);
  }
};

// Joins the rule of every fault, one per line, so "" means the file passed and a failure prints
// each broken rule.
std::string Rules(const std::vector<Fault>& faults) {
  std::string all;
  for (const Fault& f : faults) all += f.rule + "\n";
  return all;
}

TEST_F(RebuildTest, BuiltIndexHoldsItsItemsInASoundTreeOfTheLeastHeight) {
  struct Case {
    int items;
    int height;
  };
  // 56 fit one page; 57 need two leaves; 3,248 (56 pages of 57) fit under one
  // root of 56 items, the next needs a third level.
  const Case cases[] = {{0, 0},   {1, 1},   {56, 1},   {57, 2},   {58, 2},
                        {113, 2}, {114, 2}, {3248, 2}, {3249, 3}, {200000, 4}};
  // The cases follow WriteLevel's page count (n + 57) / 57: 3,248 items give 57 leaves and 56
  // separators, one root; 3,249 give 58 leaves and 57 separators, too many for one page.
  std::mt19937 random(7);
  for (const Case& c : cases) {
    std::vector<IndexItem> items;
    std::vector<std::pair<std::string, int32_t>> expected;
    for (int n = 0; n < c.items; ++n) {
      // Only 5,000 key values, so keys repeat; the references n + 1 all differ, so no item is a
      // duplicate and none is dropped.
      std::string key = NumberKey(static_cast<int>(random() % 5000), 6);  // duplicate keys
      items.emplace_back(key, n + 1);
      expected.emplace_back(key, n + 1);
    }
    // Sorted by key, then reference, the order IndexItem uses and the walk reports.
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(ReplaceIndexFile(env, "NAME.NDX", 10, items), 0);
    std::vector<std::pair<std::string, int32_t>> got;
    TreeShape shape;
    EXPECT_EQ(Rules(CheckFile("NAME.NDX", 10, &got, &shape)), "") << c.items;
    EXPECT_EQ(got, expected) << c.items;
    EXPECT_EQ(shape.height, c.height) << c.items;
    EXPECT_EQ(DiskHeader("NAME.NDX").freeHead, -1);
    // One header record plus the pages, each PageSize(10) = 5 + 56 * 19 = 1,069 bytes; no free
    // records are left over.
    EXPECT_EQ(DiskLength("NAME.NDX"), int64_t{shape.pages + 1} * 1069) << c.items;
  }
}

TEST_F(RebuildTest, TheStoreGoesOnWorkingOnABuiltIndex) {
  std::vector<IndexItem> items;
  std::multiset<std::pair<std::string, int32_t>> model;
  for (int n = 1; n <= 10000; ++n) {
    // 7 and 10007 share no factor, so n * 7 % 10007 differs for every n in 1..10000 and the keys
    // start distinct.
    items.emplace_back(NumberKey(n * 7 % 10007, 5), n);
    model.emplace(NumberKey(n * 7 % 10007, 5), n);
  }
  ASSERT_EQ(ReplaceIndexFile(env, "TITLE.NDX", 20, items), 0);
  IndexFile x;
  s.OpenIndex(x, "TITLE.NDX", 20, true);
  ASSERT_TRUE(s.StoreOk);
  std::mt19937 random(11);
  for (int step = 0; step < 4000; ++step) {
    if (random() % 2 == 0) {
      std::string key = NumberKey(static_cast<int>(random() % 10007), 5);
      int32_t d = 20000 + step;
      s.AddKey(x, d, key);
      model.emplace(key, d);
    } else if (!model.empty()) {
      // Deletes an item the model holds, so each DeleteKey targets a pair actually in the index.
      auto it = std::next(model.begin(), static_cast<long>(random() % model.size()));
      std::string key = it->first;
      int32_t d = it->second;
      s.DeleteKey(x, d, key);
      ASSERT_TRUE(s.StoreOk);
      model.erase(it);
    }
  }
  CheckTree(x);
  auto walked = WalkForward(x);
  EXPECT_EQ(walked, (std::vector<std::pair<std::string, int32_t>>(model.begin(), model.end())));
  s.CloseIndex(x);
}

TEST_F(RebuildTest, ReplacingKeepsOneOfEachItemClipsKeysAndLeavesNoTemporaryFile) {
  // Key length 4 clips "196912" to "1969", and the repeated ("1969", 3) is kept once, leaving two
  // items in reference order.
  ASSERT_EQ(ReplaceIndexFile(env, "P_DATE.NDX", 4, {{"1969", 3}, {"1969", 3}, {"196912", 2}}), 0);
  std::vector<std::pair<std::string, int32_t>> got;
  TreeShape shape;
  EXPECT_EQ(Rules(CheckFile("P_DATE.NDX", 4, &got, &shape)), "");
  EXPECT_EQ(got, (std::vector<std::pair<std::string, int32_t>>{{"1969", 2}, {"1969", 3}}));
  ASSERT_EQ(ReplaceIndexFile(env, "P_DATE.NDX", 4, {}), 0);  // replaced, now empty
  // An empty index is the header record alone: PageSize(4) = 5 + 56 * 13 = 733 bytes.
  EXPECT_EQ(DiskLength("P_DATE.NDX"), 733);
  EXPECT_EQ(DiskHeader("P_DATE.NDX").rootPage, 0);
  EXPECT_FALSE(env.FileExists(ReplacementName("P_DATE.NDX")));
}

TEST_F(RebuildTest, FreeListWrittenAnewChainsTheGivenRecordsLowestFirst) {
  DataFile f;
  MakeDataFile(f, "A.DAT", 16, 6);
  s.CloseFile(f);
  std::vector<uint8_t> rec(16, 0);
  int32_t r = 0;
  // Four bytes past the last whole record; RewriteFreeList cuts the file back to 7 * 16.
  Patch("A.DAT", 7 * 16, "torn");   // part of a record after the last one
  PatchInt32("A.DAT", 2 * 16, 77);  // a stale link
  PatchInt32("A.DAT", 5 * 16, 77);
  // Overwrites the stale 77 links: record 2 now links to 5 and 5 ends the chain with -1.
  ASSERT_EQ(RewriteFreeList(env, "A.DAT", 16, {2, 5}), 0);
  EXPECT_EQ(DiskLength("A.DAT"), 7 * 16);
  std::unique_ptr<platform::File> file;
  ASSERT_EQ(env.Open("A.DAT", platform::OpenMode::kRead, &file), 0);
  RecordFileState state;
  EXPECT_EQ(Rules(CheckRecordFile(*file, 16, state)), "");
  EXPECT_EQ(state.FreeHead, 2);
  EXPECT_EQ(state.FreeCount, 2);
  s.OpenFile(f, "A.DAT", 16);
  // The free list gives 2, then 5; once it is empty the next record comes from the file's end, 7.
  for (int32_t expected : {2, 5, 7}) {
    s.AddRec(f, r, rec.data());
    EXPECT_EQ(r, expected);
  }
  s.CloseFile(f);
}

}  // namespace
}  // namespace store
