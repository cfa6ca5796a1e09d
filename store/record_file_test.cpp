// Record files: the header, the free list as a stack, the work buffer's
// contents in a freed record, the record-length checks, the guards against
// freeing a record twice, and the commit of FlushFile.
#include <climits>
#include <set>
#include <vector>

#include "store/test_support.h"

namespace store {
namespace {

using RecordFileTest = StoreTest;

std::vector<uint8_t> Filled(int size, uint8_t byte) {
  return std::vector<uint8_t>(size, byte);
}

TEST_F(RecordFileTest, FreshFileHoldsOnlyItsHeader) {
  DataFile f;
  s.MakeFile(f, "ALBUMS.DAT", 272);
  ASSERT_TRUE(s.StoreOk);
  EXPECT_EQ(Store::RecordCount(f), 1);
  EXPECT_EQ(Store::LiveRecordCount(f), 0);
  EXPECT_EQ(f.FreeHead, -1);
  EXPECT_EQ(DiskLength("ALBUMS.DAT"), 272);
  Header h = DiskHeader("ALBUMS.DAT");
  EXPECT_EQ(h.freeHead, -1);
  EXPECT_EQ(h.freeCount, 0);
  EXPECT_EQ(h.rootPage, 0);
  EXPECT_EQ(h.recordSize, 272);
  EXPECT_EQ(dir.Read("ALBUMS.DAT").substr(14), std::string(272 - 14, '\0'));
}

TEST_F(RecordFileTest, FreeListIsAStack) {
  DataFile f;
  s.MakeFile(f, "A.DAT", 20);
  int32_t r = 0;
  for (int i = 1; i <= 5; ++i) s.AddRec(f, r, Filled(20, static_cast<uint8_t>(i)).data());
  s.DeleteRec(f, 3);
  s.DeleteRec(f, 5);
  s.FlushFile(f);
  Header h = DiskHeader("A.DAT");
  EXPECT_EQ(h.freeHead, 5);
  EXPECT_EQ(h.freeCount, 2);
  EXPECT_EQ(DiskInt32("A.DAT", 5 * 20), 3);
  EXPECT_EQ(DiskInt32("A.DAT", 3 * 20), -1);
  EXPECT_EQ(Store::LiveRecordCount(f), 3);

  auto rec = Filled(20, 9);
  s.AddRec(f, r, rec.data());
  EXPECT_EQ(r, 5);
  s.AddRec(f, r, rec.data());
  EXPECT_EQ(r, 3);
  s.AddRec(f, r, rec.data());
  EXPECT_EQ(r, 6);
  EXPECT_EQ(Store::RecordCount(f), 7);
  std::vector<uint8_t> back(20);
  s.GetRec(f, 3, back.data());
  EXPECT_EQ(back, rec);
}

// The catalogue adds and deletes a record right after making its files and
// relies on the freed record reading back as the header's bytes and zeros.
TEST_F(RecordFileTest, RecordFreedAfterMakeHoldsLinkHeaderBytesAndZeros) {
  DataFile f, g;
  s.MakeFile(f, "A.DAT", 272);
  s.MakeFile(g, "B.DAT", 905);
  int32_t r = 0;
  s.AddRec(f, r, Filled(272, 0xAA).data());
  s.DeleteRec(f, r);
  std::vector<uint8_t> back(272);
  s.GetRec(f, r, back.data());
  EXPECT_EQ(GetInt32(back.data()), -1);         // the link
  EXPECT_EQ(GetInt32(back.data() + 4), 0);      // FreeCount of B.DAT
  EXPECT_EQ(GetInt32(back.data() + 8), 0);      // RootPage
  EXPECT_EQ(GetUint16(back.data() + 12), 905);  // RecordSize of B.DAT
  EXPECT_EQ(std::vector<uint8_t>(back.begin() + 14, back.end()), std::vector<uint8_t>(258, 0));
}

TEST_F(RecordFileTest, DeleteRecLeavesRecordZeroOutsideAndFreeRecordsAlone) {
  DataFile f;
  s.MakeFile(f, "A.DAT", 16);
  int32_t r = 0;
  for (int i = 0; i < 4; ++i) s.AddRec(f, r, Filled(16, 1).data());
  s.DeleteRec(f, 2);
  for (int32_t bad : {0, -1, 5, 99, 2}) s.DeleteRec(f, bad);
  EXPECT_EQ(f.FreeHead, 2);
  EXPECT_EQ(f.FreeCount, 1);
  s.AddRec(f, r, Filled(16, 2).data());
  EXPECT_EQ(r, 2);
  s.AddRec(f, r, Filled(16, 2).data());
  EXPECT_EQ(r, 5);
}

// The guard also holds for a free list found on the disk when the file is
// opened again, and for a long one.
TEST_F(RecordFileTest, DoubleFreeGuardKnowsTheFreeListOfAnOpenedFile) {
  DataFile f;
  s.MakeFile(f, "A.DAT", 16);
  int32_t r = 0;
  for (int i = 0; i < 2000; ++i) s.AddRec(f, r, Filled(16, 1).data());
  for (int i = 1; i <= 2000; i += 2) s.DeleteRec(f, i);
  s.CloseFile(f);
  s.OpenFile(f, "A.DAT", 16);
  ASSERT_TRUE(s.StoreOk);
  for (int i = 1; i <= 2000; i += 2) s.DeleteRec(f, i);
  EXPECT_EQ(f.FreeCount, 1000);
  EXPECT_EQ(f.FreeHead, 1999);
  std::set<int32_t> reused;
  for (int i = 0; i < 1000; ++i) {
    s.AddRec(f, r, Filled(16, 2).data());
    reused.insert(r);
  }
  EXPECT_EQ(reused.size(), 1000u);
  EXPECT_EQ(*reused.rbegin(), 1999);
  s.AddRec(f, r, Filled(16, 2).data());
  EXPECT_EQ(r, 2001);
}

// A damaged FreeCount in the header never gives a count below 0 or above
// the records in the file; once the free list has been walked it is exact.
TEST_F(RecordFileTest, LiveRecordCountStaysWithinTheFileWhateverTheHeaderSays) {
  struct Case {
    int32_t freeCount, live;
  };
  const Case cases[] = {{2, 3}, {1000000, 0}, {-999840, 5}, {INT32_MIN, 5}};
  for (const Case& c : cases) {
    DataFile f;
    s.MakeFile(f, "A.DAT", 16);
    int32_t r = 0;
    for (int i = 0; i < 5; ++i) s.AddRec(f, r, Filled(16, 1).data());
    s.DeleteRec(f, 3);
    s.DeleteRec(f, 5);
    s.CloseFile(f);
    std::string bytes = dir.Read("A.DAT");
    PutInt32(reinterpret_cast<uint8_t*>(bytes.data()) + kHeaderFreeCount, c.freeCount);
    dir.Write("A.DAT", bytes);
    s.OpenFile(f, "A.DAT", 16);
    EXPECT_EQ(Store::LiveRecordCount(f), c.live) << c.freeCount;
    s.DeleteRec(f, 3);  // already free: only the walk of the list
    EXPECT_EQ(Store::LiveRecordCount(f), 3) << c.freeCount;
    s.CloseFile(f);
  }
}

TEST_F(RecordFileTest, RecordLengthLimits) {
  struct Case {
    uint16_t length;
    int code;
  };
  for (Case c : {Case{905, 0}, Case{14, 0}, Case{906, 1000}, Case{13, 1001}}) {
    DataFile f;
    std::string name = "L" + std::to_string(c.length) + ".DAT";
    EXPECT_EQ(FatalCode([&] { s.MakeFile(f, name, c.length); }), c.code) << c.length;
    EXPECT_TRUE(dir.Exists(name)) << c.length;
  }
}

TEST_F(RecordFileTest, OpeningWithAnotherLengthIsFatalEvenWhenBothDivideTheFile) {
  DataFile f;
  s.MakeFile(f, "A.DAT", 20);
  int32_t r = 0;
  for (int i = 0; i < 9; ++i) s.AddRec(f, r, Filled(20, 1).data());
  s.CloseFile(f);
  ASSERT_EQ(DiskLength("A.DAT"), 200);  // 10 records of 20, 5 of 40
  EXPECT_EQ(FatalCode([&] { s.OpenFile(f, "A.DAT", 40); }), 1003);
}

TEST_F(RecordFileTest, MissingFileIsNotFatalAndLaterAccessStopsWith103) {
  DataFile f;
  EXPECT_EQ(FatalCode([&] { s.OpenFile(f, "NONE.DAT", 20); }), 0);
  EXPECT_FALSE(s.StoreOk);
  EXPECT_EQ(s.StoreErrorCode, 2);
  std::vector<uint8_t> rec(20);
  int32_t r = 0;
  EXPECT_EQ(FatalCode([&] { s.GetRec(f, 1, rec.data()); }), 103);
  EXPECT_EQ(FatalCode([&] { s.AddRec(f, r, rec.data()); }), 103);
  EXPECT_EQ(FatalCode([&] { s.DeleteRec(f, 1); }), 103);
  EXPECT_EQ(FatalCode([&] { s.CloseFile(f); }), 103);
}

TEST_F(RecordFileTest, ReadingPastTheEndStopsWith100) {
  DataFile f;
  s.MakeFile(f, "A.DAT", 20);
  std::vector<uint8_t> rec(20);
  EXPECT_EQ(FatalCode([&] { s.GetRec(f, 1, rec.data()); }), 100);
}

TEST_F(RecordFileTest, LongNameIsCutTo66Characters) {
  std::string name(70, 'N');
  DataFile f;
  s.MakeFile(f, name, 20);
  EXPECT_EQ(f.name, name.substr(0, 66));
  EXPECT_TRUE(dir.Exists(name.substr(0, 66)));
}

// FlushFile commits: the file stays open and everything is on the disk.
TEST_F(RecordFileTest, FlushFileCommitsAndStaysOpen) {
  FaultEnv faults(&env);
  Store st(faults, nullptr);
  DataFile f;
  st.MakeFile(f, "A.DAT", 20);
  int32_t r = 0;
  st.AddRec(f, r, Filled(20, 7).data());
  st.DeleteRec(f, r);
  st.FlushFile(f);
  EXPECT_EQ(faults.syncs, 1);
  EXPECT_EQ(DiskHeader("A.DAT").freeHead, 1);
  st.AddRec(f, r, Filled(20, 8).data());
  EXPECT_EQ(r, 1);
  st.FlushFile(f);
  EXPECT_EQ(faults.syncs, 2);
  EXPECT_EQ(DiskHeader("A.DAT").freeHead, -1);
  EXPECT_EQ(dir.Read("A.DAT").substr(20), std::string(20, '\x08'));
}

}  // namespace
}  // namespace store
