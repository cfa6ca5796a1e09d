// The check of record files and index trees: a sound file has no fault, and
// each kind of damage is named by the rule it breaks, without a fatal report.
#include "store/store_check.h"

#include "store/test_support.h"

namespace store {
namespace {

class StoreCheckTest : public StoreTest {
 public:
  // TITLE.NDX, key length 4: leaves 1 (keys 1..28) and 2 (30..57) under
  // root 3 (29).
  void MakeIndexFile() {
    // No duplicates are allowed. The layout the comment above describes is the one the damage
    // cases rely on.
    IndexFile x;
    s.MakeIndex(x, "TITLE.NDX", 4, false);
    AddNumbers(x, 1, 57);
    s.CloseIndex(x);
  }
  // Pages lie 733 bytes apart, the record length the header-size case names for this key length of
  // 4.
  static int64_t Page(int p) { return int64_t{p} * 733; }
  // Follows the same item layout that TreeWalk's itemAt reads, with 13 bytes between items.
  static int64_t Item(int p, int i) { return Page(p) + kPageItems + (i - 1) * 13; }

  std::vector<Fault> CheckOnDisk(const std::string& name, uint8_t keyLength, bool duplicates,
                                 std::vector<std::pair<std::string, int32_t>>* items = nullptr) {
    // Opened read-only. When `items` is given, every item the walk meets is appended in walk
    // order.
    std::unique_ptr<platform::File> file;
    EXPECT_EQ(env.Open(name, platform::OpenMode::kRead, &file), 0);
    RecordFileState state;
    return CheckIndexFile(*file, keyLength, duplicates, state,
                          [&](const std::string& key, int32_t ref) {
                            if (items) items->emplace_back(key, ref);
                          });
  }
};

std::string Rules(const std::vector<Fault>& faults) {
  // Each fault becomes "[record] rule" on its own line. The result is empty only when no fault was
  // found, so comparing with "" tests soundness.
  std::string all;
  for (const Fault& f : faults) all += "[" + std::to_string(f.record) + "] " + f.rule + "\n";
  return all;
}

TEST_F(StoreCheckTest, SoundIndexHasNoFaultOpenOrOnDisk) {
  IndexFile x;
  s.MakeIndex(x, "NAME.NDX", 10, true);
  for (int n = 1; n <= 5000; ++n) {
    // n % 700 repeats each key about seven times. Duplicates are allowed, so equal keys must be
    // ordered by data reference.
    std::string key = NumberKey(n % 700, 6);
    s.AddKey(x, n, key);
  }
  // Deletes n = 1, 4, ..., 4999, which is 1667 keys, leaving 3333.
  for (int n = 1; n <= 5000; n += 3) {
    std::string key = NumberKey(n % 700, 6);
    int32_t d = n;
    s.DeleteKey(x, d, key);
  }
  TreeShape shape;
  // Checked while the handle is open, so pages in the page stack may not have been written yet.
  EXPECT_EQ(Rules(CheckOpenIndex(s, x, {}, &shape)), "");  // dirty pages in the stack
  EXPECT_EQ(shape.items, 5000 - 1667);
  EXPECT_EQ(shape.height, 3);
  auto walked = WalkForward(x);
  s.CloseIndex(x);
  std::vector<std::pair<std::string, int32_t>> items;
  EXPECT_EQ(Rules(CheckOnDisk("NAME.NDX", 10, true, &items)), "");
  // The on-disk walk must give the same items, in the same order, as WalkForward on the open
  // index.
  EXPECT_EQ(items, walked);
}

TEST_F(StoreCheckTest, EachDamageOfAnIndexIsNamed) {
  struct Case {
    const char* what;
    std::function<void(StoreCheckTest&)> damage;
    const char* rule;  // part of one fault's text
  };
  // Each case damages a freshly built TITLE.NDX, and its rule only needs to appear somewhere in
  // the fault text.
  const Case cases[] = {
      {"item count above 56", [](StoreCheckTest& t) { t.Patch("TITLE.NDX", Page(3), "\x39"); },
       "the root page 3 holds 57 items; a root holds 1 to 56"},
      {"leaf below 28 items", [](StoreCheckTest& t) { t.Patch("TITLE.NDX", Page(1), "\x0A"); },
       "page 1 holds 10 items; a page below the root holds 28 to 56"},
      {"zeroed page",
       [](StoreCheckTest& t) { t.Patch("TITLE.NDX", Page(2), std::string(733, '\0')); },
       "page 2 holds 0 items"},
      {"key longer than the key length",
       [](StoreCheckTest& t) { t.Patch("TITLE.NDX", Item(1, 5) + kItemKey, "\x05"); },
       "page 1 item 5 has a key of 5 characters; the index's keys have at most 4"},
      {"keys out of order",
       [](StoreCheckTest& t) { t.Patch("TITLE.NDX", Item(1, 3) + kItemKey + 1, "0009"); },
       "page 1 item 4 is out of key order"},
      {"child outside the file",
       [](StoreCheckTest& t) { t.PatchInt32("TITLE.NDX", Page(3) + kPageLeftChild, 99); },
       "page 3 links to page 99, outside the file's pages 1..3"},
      {"root outside the file",
       [](StoreCheckTest& t) { t.PatchInt32("TITLE.NDX", kHeaderRootPage, 1000000); },
       "the header links to page 1000000"},
      {"root is its own child",
       [](StoreCheckTest& t) { t.PatchInt32("TITLE.NDX", Page(3) + kPageLeftChild, 3); },
       "page 3 is reached twice in the tree"},
      {"leaf with a child",
       [](StoreCheckTest& t) { t.PatchInt32("TITLE.NDX", Page(2) + kPageLeftChild, 1); },
       "page 2 has child links for some items and none for others"},
      {"free list pointing into the tree",
       [](StoreCheckTest& t) {
         // The chain now marks page 1 as free, so Visit reports it when the tree reaches it.
         t.PatchInt32("TITLE.NDX", kHeaderFreeHead, 1);
         t.PatchInt32("TITLE.NDX", kHeaderFreeCount, 1);
       },
       "page 1 is both in the tree and on the free list"},
      {"looping free list",
       [](StoreCheckTest& t) {
         // Records 4 and 5 link to each other. The walk goes 4 -> 5 -> 4 and stops at the second
         // 4.
         t.PatchInt32("TITLE.NDX", Page(4), 5);
         t.PatchInt32("TITLE.NDX", Page(5), 4);
         // Zeros the 729 bytes after record 5's 4-byte link.
         t.Patch("TITLE.NDX", Page(5) + 4, std::string(729, '\0'));
         t.PatchInt32("TITLE.NDX", kHeaderFreeHead, 4);
         t.PatchInt32("TITLE.NDX", kHeaderFreeCount, 2);
       },
       "the free list runs in a circle: record 4 is reached a second time"},
      {"free count that is not the chain's length",
       [](StoreCheckTest& t) {
         // A chain of one record ending at -1 against a count of 3 gives "holds 1 records".
         t.PatchInt32("TITLE.NDX", Page(4), -1);
         t.Patch("TITLE.NDX", Page(4) + 4, std::string(729, '\0'));
         t.PatchInt32("TITLE.NDX", kHeaderFreeHead, 4);
         t.PatchInt32("TITLE.NDX", kHeaderFreeCount, 3);
       },
       "the free list holds 1 records, but the header counts 3"},
      {"a page neither in the tree nor free",
       [](StoreCheckTest& t) { t.Patch("TITLE.NDX", Page(4), std::string(733, '\0')); },
       "page 4 is neither in the tree nor on the free list"},
      {"truncated file",
       [](StoreCheckTest& t) {
         // Four whole records of 733 bytes make 2932 bytes. Cutting 100 leaves 2832, which is 3
         // whole records and 633 bytes over.
         std::string bytes = t.dir.Read("TITLE.NDX");
         t.dir.Write("TITLE.NDX", bytes.substr(0, bytes.size() - 100));
       },
       "the file ends in 633 bytes that are not a whole record"},
      {"header of another record size",
       [](StoreCheckTest& t) {
         t.Patch("TITLE.NDX", kHeaderRecordSize, std::string("\x2D\x04", 2));
       },
       "the header names records of 1069 bytes; the file is used with 733"},
      {"file shorter than a header", [](StoreCheckTest& t) { t.dir.Write("TITLE.NDX", "abc"); },
       "the file is too short to hold its header"},
  };
  for (const Case& c : cases) {
    MakeIndexFile();
    c.damage(*this);
    std::string rules = Rules(CheckOnDisk("TITLE.NDX", 4, false));
    EXPECT_NE(rules.find(c.rule), std::string::npos) << c.what << ":\n" << rules;
  }
}

TEST_F(StoreCheckTest, EachDamageOfAFreeListIsNamed) {
  struct Case {
    const char* what;
    int64_t offset;
    int32_t value;
    const char* rule;
  };
  // A.DAT, records of 16 bytes: 1..4 added, 2 and 3 freed (head 3 -> 2 -> end).
  const Case cases[] = {
      {"sound", 0, 0, nullptr},
      {"link back into the chain", 2 * 16, 3, "the free list runs in a circle"},
      {"link outside the file", 2 * 16, 9,
       "the free-list link of record 2 names record 9, outside the file's records 1..4"},
      {"head at the header", kHeaderFreeHead, 0, "the free list starts at record 0"},
      {"count too high", kHeaderFreeCount, 7,
       "the header counts 7 free records, but the file has 4 records after the header"},
      {"count too low", kHeaderFreeCount, 1,
       "the free list holds 2 records, but the header counts 1"},
  };
  // Each case rebuilds A.DAT and first checks the open handle, which must be sound before any
  // damage.
  for (const Case& c : cases) {
    DataFile f;
    MakeDataFile(f, "A.DAT", 16, 4, {2, 3});
    EXPECT_EQ(Rules(CheckOpenDataFile(s, f)), "");
    s.CloseFile(f);
    // The sound case carries no rule and is left unpatched.
    if (c.rule) PatchInt32("A.DAT", c.offset, c.value);
    std::unique_ptr<platform::File> file;
    ASSERT_EQ(env.Open("A.DAT", platform::OpenMode::kRead, &file), 0);
    RecordFileState state;
    std::string rules = Rules(CheckRecordFile(*file, 16, state));
    if (!c.rule) {
      EXPECT_EQ(rules, "");
      // Records 2 and 3 are on the chain. Record 0 is the header, and 1 and 4 are in use.
      EXPECT_EQ(state.onFreeList, (std::vector<bool>{false, false, true, true, false}));
    } else {
      EXPECT_NE(rules.find(c.rule), std::string::npos) << c.what << ":\n" << rules;
    }
  }
}

}  // namespace
}  // namespace store
