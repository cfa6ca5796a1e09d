// Search and walk: hits and misses with and without duplicates, what a miss
// leaves behind, key clipping, and steps across page boundaries.
#include "store/test_support.h"

namespace store {
namespace {

using KeySearchTest = StoreTest;

TEST_F(KeySearchTest, EmptyIndexFindsNothingAndLeavesTheVariables) {
  IndexFile x;
  s.MakeIndex(x, "A.NDX", 4, true);
  using Op = void (Store::*)(IndexFile&, int32_t&, std::string&);
  for (Op op : {&Store::FindKey, &Store::SearchKey, &Store::NextKey, &Store::PrevKey}) {
    int32_t d = 42;
    std::string key = "ABCDEF";
    (s.*op)(x, d, key);
    EXPECT_FALSE(s.StoreOk);
    EXPECT_EQ(d, 42);
    EXPECT_TRUE(key == "ABCD" || key == "ABCDEF") << key;
  }
}

// ABC twice (data references 7 and 3) in an index with duplicates.
class DuplicatesTest : public StoreTest {
 protected:
  void SetUp() override {
    s.MakeIndex(x, "A.NDX", 4, true);
    std::string key = "ABC";
    s.AddKey(x, 7, key);
    s.AddKey(x, 3, key);
  }
  IndexFile x;
};

TEST_F(DuplicatesTest, FindKeyGivesTheFirstOfTheEqualItems) {
  int32_t d = 0;
  std::string key = "ABC";
  s.FindKey(x, d, key);
  EXPECT_TRUE(s.StoreOk);
  EXPECT_EQ(d, 3);
  s.NextKey(x, d, key);
  EXPECT_TRUE(s.StoreOk);
  EXPECT_EQ(key, "ABC");
  EXPECT_EQ(d, 7);
}

TEST_F(DuplicatesTest, MissBelowAnItemMovesToItAndMissAboveAllClears) {
  int32_t d = 0;
  std::string key = "ABB";
  s.FindKey(x, d, key);
  EXPECT_FALSE(s.StoreOk);
  EXPECT_EQ(key, "ABC");
  EXPECT_EQ(d, 3);
  s.NextKey(x, d, key);
  EXPECT_EQ(d, 7);  // the position was on (ABC, 3)

  d = 99;
  key = "ABD";
  s.FindKey(x, d, key);
  EXPECT_FALSE(s.StoreOk);
  EXPECT_EQ(key, "ABD");
  EXPECT_EQ(d, 99);
  EXPECT_EQ(x.PathDepth, 0);
  s.NextKey(x, d, key);
  EXPECT_EQ(d, 3);  // no position: the walk starts over
}

// 300 items of one key, between items of a smaller and a larger key, fill
// leaves and interior pages alike: FindItem lands on the very item, from
// which the walk goes on in both directions; an item the index lacks gives
// no position.
TEST_F(KeySearchTest, FindItemLandsOnTheItemAmongEqualKeys) {
  IndexFile x;
  s.MakeIndex(x, "A.NDX", 4, true);
  std::string key = "AAA";
  s.AddKey(x, 1000, key);
  for (int n = 300; n >= 1; --n) {
    key = "SAME";
    s.AddKey(x, 2 * n, key);
  }
  key = "ZZZ";
  s.AddKey(x, 1, key);
  for (int32_t d : {2, 56, 58, 114, 300, 598, 600}) {
    key = "SAME";
    s.FindItem(x, d, key);
    ASSERT_TRUE(s.StoreOk) << d;
    int32_t next = 0, prev = 0;
    std::string nextKey, prevKey;
    s.NextKey(x, next, nextKey);
    EXPECT_EQ(next, d == 600 ? 1 : d + 2) << d;
    s.FindItem(x, d, key);
    s.PrevKey(x, prev, prevKey);
    EXPECT_EQ(prev, d == 2 ? 1000 : d - 2) << d;
  }
  for (auto [missingKey, d] :
       {std::pair<std::string, int32_t>{"SAME", 3}, {"SAME", 1000}, {"SAMF", 2}, {"ZZZ", 2}}) {
    key = missingKey;
    s.FindItem(x, d, key);
    EXPECT_FALSE(s.StoreOk) << missingKey << d;
    EXPECT_EQ(x.PathDepth, 0) << missingKey << d;
  }
  IndexFile unique;
  s.MakeIndex(unique, "B.NDX", 4, false);
  AddNumbers(unique, 1, 100);
  key = NumberKey(77);
  s.FindItem(unique, 5, key);  // without duplicates the key alone decides
  EXPECT_TRUE(s.StoreOk);
  int32_t d = 0;
  s.NextKey(unique, d, key);
  EXPECT_EQ(d, 78);
}

TEST_F(KeySearchTest, SearchKeyWithoutDuplicates) {
  IndexFile x;
  s.MakeIndex(x, "A.NDX", 4, false);
  for (int n = 10; n <= 90; n += 10) {
    std::string key = NumberKey(n);
    s.AddKey(x, n, key);
  }
  struct Case {
    std::string key;
    bool ok;
    std::string foundKey;
    int32_t d;
  };
  for (const Case& c :
       {Case{"0040", true, "0040", 40}, Case{"0041", true, "0050", 50}, Case{"0", true, "0010", 10},
        Case{"0091", false, "0091", -1}, Case{"004000", true, "0040", 40}}) {
    int32_t d = -1;
    std::string key = c.key;
    s.SearchKey(x, d, key);
    EXPECT_EQ(s.StoreOk, c.ok) << c.key;
    EXPECT_EQ(key, c.foundKey) << c.key;
    EXPECT_EQ(d, c.d) << c.key;
  }
}

TEST_F(KeySearchTest, KeysAreClippedToTheKeyLength) {
  IndexFile x;
  s.MakeIndex(x, "A.NDX", 4, false);
  std::string key = "ABCDXYZ";
  s.AddKey(x, 1, key);
  EXPECT_EQ(key, "ABCD");
  key = "ABCDE";
  int32_t d = 0;
  s.SearchKey(x, d, key);
  EXPECT_TRUE(s.StoreOk);
  EXPECT_EQ(key, "ABCD");
  EXPECT_EQ(d, 1);
}

// Keys 1..57 make leaves 1..28 and 30..57 under a root holding 29.
TEST_F(KeySearchTest, StepsCrossPageBoundariesThroughTheParent) {
  IndexFile x;
  s.MakeIndex(x, "A.NDX", 4, false);
  AddNumbers(x, 1, 57);
  int32_t d = 0;
  std::string key = NumberKey(28);
  s.FindKey(x, d, key);
  ASSERT_TRUE(s.StoreOk);
  for (int expected : {29, 30, 31}) {
    s.NextKey(x, d, key);
    EXPECT_EQ(d, expected);
  }
  key = NumberKey(29);
  s.SearchKey(x, d, key);
  EXPECT_EQ(x.PathDepth, 1);  // on the root's item
  s.PrevKey(x, d, key);
  EXPECT_EQ(d, 28);
  EXPECT_EQ(x.PathDepth, 2);
  key = NumberKey(57);
  s.FindKey(x, d, key);
  s.NextKey(x, d, key);
  EXPECT_FALSE(s.StoreOk);
  EXPECT_EQ(d, 57);
  s.NextKey(x, d, key);
  EXPECT_EQ(d, 1);  // after the end the walk starts over
}

}  // namespace
}  // namespace store
