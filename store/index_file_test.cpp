// Index files and the page stack: the header of a fresh index, the key
// length check, least-recently-used replacement with write-back of dirty
// pages, FlushIndex, the packed disk layout, and a handle whose open failed.
#include <filesystem>

#include "store/test_support.h"

namespace store {
namespace {

using IndexFileTest = StoreTest;

TEST_F(IndexFileTest, FreshIndexIsOneHeaderRecord) {
  IndexFile x;
  s.MakeIndex(x, "TITLE.NDX", 10, true);
  EXPECT_EQ(DiskLength("TITLE.NDX"), 1069);
  Header h = DiskHeader("TITLE.NDX");
  EXPECT_EQ(h.rootPage, 0);
  EXPECT_EQ(h.recordSize, 1069);
  EXPECT_EQ(h.freeHead, -1);
  EXPECT_EQ(PageSize(4), 733);
  EXPECT_EQ(PageSize(20), 1629);
  EXPECT_EQ(PageSize(30), 2189);
}

TEST_F(IndexFileTest, KeyLengthDecidesThePageSizeNotTheDuplicatesSetting) {
  IndexFile x;
  s.MakeIndex(x, "A.NDX", 10, true);
  s.CloseIndex(x);
  s.OpenIndex(x, "A.NDX", 10, false);
  EXPECT_TRUE(s.StoreOk);
  s.CloseIndex(x);
  EXPECT_EQ(FatalCode([&] { s.OpenIndex(x, "A.NDX", 9, true); }), 1004);
  IndexFile y;
  EXPECT_EQ(FatalCode([&] { s.MakeIndex(y, "B.NDX", 31, true); }), 1002);
}

// Thirty pages touched in turn: the 30th fetch takes the slot of the first,
// writing it first when it was changed.
TEST_F(IndexFileTest, ThirtiethFetchEvictsTheFirstPageAfterWritingIt) {
  IndexFile x;
  s.MakeIndex(x, "A.NDX", 4, false);
  for (int p = 1; p <= 30; ++p) {
    int32_t n = 0;
    PageSlot& slot = s.AllocPage(x, n);
    ASSERT_EQ(n, p);
    std::fill_n(slot.image, kPageImageSize, 0);
    slot.image[kPageItemCount] = 1;
    slot.image[kPageItems + kItemKey] = 1;
    slot.image[kPageItems + kItemKey + 1] = static_cast<uint8_t>('@' + p);
    Store::MarkPageDirty(slot);
  }
  s.FlushIndex(x);
  for (int p = 1; p <= 29; ++p) s.FetchPage(x, p);
  PageSlot& first = s.FetchPage(x, 1);
  s.FetchPage(x, 1);
  first.image[kPageItems + kItemKey + 1] = 'z';
  Store::MarkPageDirty(first);
  for (int p = 2; p <= 29; ++p) s.FetchPage(x, p);  // page 1 is now the least recent
  int firstSlotNo = static_cast<int>(&first - &s.Slot(1)) + 1;
  ASSERT_EQ(s.PageOrder().front(), firstSlotNo);
  PageSlot& thirtieth = s.FetchPage(x, 30);
  EXPECT_EQ(&thirtieth, &first);
  EXPECT_EQ(s.PageOrder().back(), firstSlotNo);
  EXPECT_EQ(thirtieth.image[kPageItems + kItemKey + 1], '@' + 30);
  EXPECT_EQ(dir.Read("A.NDX")[733 + kPageItems + kItemKey + 1], 'z');
}

// A page view kept past the fetches that gave its slot to another page: debug
// builds stop at its next access instead of letting it change that page.
TEST_F(IndexFileTest, AViewWhoseSlotWentToAnotherPageStopsDebugBuilds) {
  IndexFile x;
  s.MakeIndex(x, "A.NDX", 4, false);
  AddNumbers(x, 1, 2000);
  ASSERT_GT(x.file.RecordTotal, kPageStackSlots + 2);
  PageView root(s, x, s.FetchPage(x, x.Root));
  for (int32_t p = 1; p < x.file.RecordTotal; ++p) {
    if (p != x.Root) s.FetchPage(x, p);
  }
  EXPECT_DEBUG_DEATH(root.SetCount(0), "Holds");
}

TEST_F(IndexFileTest, FlushIndexWritesItsPagesKeepsOthersAndThePosition) {
  IndexFile x, y;
  s.MakeIndex(x, "X.NDX", 4, false);
  s.MakeIndex(y, "Y.NDX", 4, false);
  AddNumbers(x, 1, 100);
  AddNumbers(y, 1, 10);
  int32_t d = 0;
  std::string key = NumberKey(40);
  s.FindKey(x, d, key);
  ASSERT_TRUE(s.StoreOk);
  s.FlushIndex(x);
  EXPECT_EQ(DiskHeader("X.NDX").rootPage, x.Root);
  EXPECT_EQ(DiskLength("X.NDX"), 733 * Store::RecordCount(x.file));
  bool yCached = false;
  for (int i = 1; i <= kPageStackSlots; ++i) {
    EXPECT_NE(s.Slot(i).Owner, &x);
    yCached = yCached || s.Slot(i).Owner == &y;
  }
  EXPECT_TRUE(yCached);
  s.NextKey(x, d, key);
  EXPECT_EQ(key, NumberKey(41));
  EXPECT_EQ(d, 41);
}

// WriteIndex puts the pages and the header on the disk as FlushIndex does,
// but only closing commits an index.
TEST_F(IndexFileTest, WriteIndexWritesWithoutCommittingAndClosingCommits) {
  FaultEnv faults(&env);
  Store st(faults, nullptr);
  IndexFile x;
  st.MakeIndex(x, "X.NDX", 4, false);
  for (int n = 1; n <= 100; ++n) {
    std::string key = NumberKey(n);
    st.AddKey(x, n, key);
  }
  st.WriteIndex(x);
  EXPECT_EQ(faults.syncs, 0);
  EXPECT_EQ(DiskHeader("X.NDX").rootPage, x.Root);
  EXPECT_EQ(DiskLength("X.NDX"), 733 * Store::RecordCount(x.file));
  for (int i = 1; i <= kPageStackSlots; ++i) EXPECT_NE(st.Slot(i).Owner, &x);
  st.CloseIndex(x);
  EXPECT_EQ(faults.syncs, 1);
}

// On the disk each item takes KeyLength + 9 bytes; in memory 39.
TEST_F(IndexFileTest, PagesArePackedToTheKeyLengthOnDisk) {
  for (int keyLength : {4, 30}) {
    IndexFile x;
    std::string name = "K" + std::to_string(keyLength) + ".NDX";
    s.MakeIndex(x, name, static_cast<uint8_t>(keyLength), false);
    AddNumbers(x, 1, 56);
    ASSERT_EQ(x.Root, 1);
    s.FlushIndex(x);
    std::string page = dir.Read(name).substr(PageSize(keyLength), PageSize(keyLength));
    ASSERT_EQ(static_cast<int>(page.size()), PageSize(keyLength));
    EXPECT_EQ(page[kPageItemCount], 56);
    for (int i = 1; i <= 56; ++i) {
      size_t at = kPageItems + (i - 1) * (keyLength + 9);
      EXPECT_EQ(GetInt32(reinterpret_cast<const uint8_t*>(page.data()) + at), i);
      EXPECT_EQ(page.substr(at + kItemKey, 5), "\x04" + NumberKey(i)) << keyLength << " " << i;
    }
    // Read back through the page stack, the same 56 items.
    auto items = WalkForward(x);
    ASSERT_EQ(items.size(), 56u);
    for (int i = 1; i <= 56; ++i) EXPECT_EQ(items[i - 1], std::make_pair(NumberKey(i), i));
    s.CloseIndex(x);
  }
  uint8_t image[kPageImageSize];
  for (int i = 0; i < kPageImageSize; ++i) image[i] = static_cast<uint8_t>(i * 7);
  uint8_t copy[kPageImageSize];
  std::memcpy(copy, image, sizeof image);
  PackPage(image, 30);
  EXPECT_EQ(std::memcmp(image, copy, sizeof image), 0);
}

TEST_F(IndexFileTest, ResetPositionStartsWalksAtEitherEnd) {
  IndexFile x;
  s.MakeIndex(x, "A.NDX", 4, true);
  AddNumbers(x, 1, 200);
  int32_t d = 0;
  std::string key = NumberKey(77);
  s.FindKey(x, d, key);
  Store::ResetPosition(x);
  s.NextKey(x, d, key);
  EXPECT_EQ(key, NumberKey(1));
  Store::ResetPosition(x);
  s.PrevKey(x, d, key);
  EXPECT_EQ(key, NumberKey(200));
}

TEST_F(IndexFileTest, HandleWhoseOpenFailedFindsNothingAndStopsOnWrites) {
  IndexFile x;
  s.OpenIndex(x, "NONE.NDX", 4, true);
  EXPECT_FALSE(s.StoreOk);
  int32_t d = 5;
  std::string key = "AB";
  s.FindKey(x, d, key);
  EXPECT_FALSE(s.StoreOk);
  s.SearchKey(x, d, key);
  EXPECT_FALSE(s.StoreOk);
  s.NextKey(x, d, key);
  EXPECT_FALSE(s.StoreOk);
  s.PrevKey(x, d, key);
  EXPECT_FALSE(s.StoreOk);
  s.DeleteKey(x, d, key);
  EXPECT_FALSE(s.StoreOk);
  EXPECT_EQ(d, 5);
  EXPECT_EQ(FatalCode([&] { s.AddKey(x, 1, key); }), 103);
  EXPECT_EQ(FatalCode([&] { s.FlushIndex(x); }), 103);
  EXPECT_EQ(FatalCode([&] { s.CloseIndex(x); }), 103);
  EXPECT_FALSE(dir.Exists("NONE.NDX"));
}

TEST_F(IndexFileTest, IndexThatCannotBeCreatedIsFatal) {
  std::filesystem::create_directory(dir.File("A.NDX"));  // in the way of the file
  IndexFile x;
  EXPECT_EQ(FatalCode([&] { s.MakeIndex(x, "A.NDX", 4, true); }), 5);
}

}  // namespace
}  // namespace store
