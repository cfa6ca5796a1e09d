// Helpers of the store's tests: see test_support.h.
#include "store/test_support.h"

#include <cstdio>

#include "platform/program_stop.h"
#include "store/page_layout.h"
#include "store/store_check.h"

namespace store {

namespace {

// File handed out by FaultEnv. Reads at or past the limit fail, and everything else goes to the
// wrapped file.
class FaultFile : public platform::FileWrapper {
 public:
  FaultFile(FaultEnv& env, std::unique_ptr<platform::File> file)
      : FileWrapper(std::move(file)), env_(env) {}
  int ReadAt(int64_t offset, void* buf, size_t n, size_t* got) override {
    // A limit of -1 disables failures. A read that starts below the limit passes even if it
    // reaches past it.
    if (env_.failReadsFrom >= 0 && offset >= env_.failReadsFrom) {
      *got = 0;
      // Fails with code 100 and nothing read. The nested-read test shows this code surfacing as
      // "Error 100: Disk read error".
      return 100;
    }
    return FileWrapper::ReadAt(offset, buf, n, got);
  }
  int Sync() override {
    // The sync is counted before it is forwarded, so a sync that fails is counted too.
    ++env_.syncs;
    return FileWrapper::Sync();
  }

 private:
  FaultEnv& env_;
};

}  // namespace

int FaultEnv::Open(const std::string& name, platform::OpenMode mode,
                   std::unique_ptr<platform::File>* out) {
  std::unique_ptr<platform::File> file;
  int code = EnvWrapper::Open(name, mode, &file);
  // Only a successful open is wrapped. On failure out is left as it was and the code passes
  // through.
  if (code == 0) *out = std::make_unique<FaultFile>(*this, std::move(file));
  return code;
}

int StoreTest::FatalCode(Store& store, const std::function<void()>& body) {
  try {
    body();
  } catch (const platform::ProgramStop& stop) {
    // The fatal report must stop the program with exit code 0. The value returned is the store's
    // own error code, not the exit code.
    EXPECT_EQ(stop.ExitCode(), 0);
    return store.StoreErrorCode;
  }
  return 0;
}

int32_t StoreTest::DiskInt32(const std::string& name, int64_t offset) const {
  std::string bytes = dir.Read(name);
  // Reading past the end fails the test and returns 0 instead of reading outside the string.
  if (offset + 4 > static_cast<int64_t>(bytes.size())) {
    ADD_FAILURE() << name << " has no bytes at " << offset;
    return 0;
  }
  return GetInt32(reinterpret_cast<const uint8_t*>(bytes.data()) + offset);
}

StoreTest::Header StoreTest::DiskHeader(const std::string& name) const {
  std::string bytes = dir.Read(name);
  // A file shorter than the header is padded with zero bytes, so any missing field reads as 0.
  bytes.resize(std::max<size_t>(bytes.size(), kHeaderBytes));
  const uint8_t* p = reinterpret_cast<const uint8_t*>(bytes.data());
  return {GetInt32(p + kHeaderFreeHead), GetInt32(p + kHeaderFreeCount),
          GetInt32(p + kHeaderRootPage), GetUint16(p + kHeaderRecordSize)};
}

void StoreTest::Patch(const std::string& name, int64_t offset, const std::string& bytes) {
  std::string file = dir.Read(name);
  // Growing pads the gap with zero bytes. For example, 4 bytes patched at offset 10 of a 6-byte
  // file give 14 bytes, with bytes 6..9 zero.
  if (file.size() < offset + bytes.size()) file.resize(offset + bytes.size());
  file.replace(offset, bytes.size(), bytes);
  dir.Write(name, file);
}

void StoreTest::PatchInt32(const std::string& name, int64_t offset, int32_t value) {
  uint8_t b[4];
  PutInt32(b, value);
  Patch(name, offset, std::string(reinterpret_cast<char*>(b), 4));
}

std::vector<std::pair<std::string, int32_t>> StoreTest::WalkForward(IndexFile& x) {
  std::vector<std::pair<std::string, int32_t>> items;
  Store::ResetPosition(x);
  std::string key;
  int32_t d = 0;
  // The walk ends when StoreOk turns false, which happens after the last item.
  for (s.NextKey(x, d, key); s.StoreOk; s.NextKey(x, d, key)) items.emplace_back(key, d);
  return items;
}

std::vector<std::pair<std::string, int32_t>> StoreTest::WalkBackward(IndexFile& x) {
  std::vector<std::pair<std::string, int32_t>> items;
  Store::ResetPosition(x);
  std::string key;
  int32_t d = 0;
  for (s.PrevKey(x, d, key); s.StoreOk; s.PrevKey(x, d, key)) items.emplace_back(key, d);
  // PrevKey yields the items in descending order. They are reversed so the result can be compared
  // directly with WalkForward.
  return {items.rbegin(), items.rend()};
}

void StoreTest::MakeDataFile(DataFile& f, const std::string& name, uint16_t size, int count,
                             std::initializer_list<int32_t> freed) {
  s.MakeFile(f, name, size);
  std::vector<uint8_t> rec(size, 0);
  int32_t r = 0;
  for (int i = 0; i < count; ++i) s.AddRec(f, r, rec.data());
  for (int32_t d : freed) s.DeleteRec(f, d);
}

void StoreTest::AddNumbers(IndexFile& x, int from, int to) {
  for (int n = from; n <= to; ++n) {
    std::string key = NumberKey(n);
    s.AddKey(x, n, key);
    // ASSERT returns only from this helper. Adding stops at the first key that fails.
    ASSERT_TRUE(s.StoreOk) << n;
  }
}

int StoreTest::CheckTree(IndexFile& x) {
  TreeShape shape;
  for (const Fault& f : CheckOpenIndex(s, x, {}, &shape)) ADD_FAILURE() << f.rule;
  // The checker's item count must also match a full forward walk.
  EXPECT_EQ(shape.items, static_cast<int64_t>(WalkForward(x).size()));
  return shape.height;
}

std::string NumberKey(int n, int width) {
  char buf[32];
  // Zero-pads to width without cutting. For example, NumberKey(57) is "0057" and NumberKey(12345)
  // is "12345".
  std::snprintf(buf, sizeof buf, "%0*d", width, n);
  return buf;
}

}  // namespace store
