// Shared by the store's tests: a store on fake time in a fresh temporary
// directory (no console), a way to catch the fatal report, header fields
// read straight from the disk, and a check of a tree's shape.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "console/headless_rig.h"
#include "platform/fake_env.h"
#include "store/store.h"
#include "store/store_internal.h"

namespace store {

// Passes everything to another Env; the files it opens count their commits
// and fail every read that starts at or after `failReadsFrom` (-1: none).
class FaultEnv : public platform::EnvWrapper {
 public:
  using EnvWrapper::EnvWrapper;
  int Open(const std::string& name, platform::OpenMode mode,
           std::unique_ptr<platform::File>* out) override;
  int64_t failReadsFrom = -1;
  std::atomic<int> syncs = 0;
};

// A key of `width` characters for number n (zero-padded decimal).
std::string NumberKey(int n, int width = 4);

class StoreTest : public ::testing::Test {
 protected:
  StoreTest() : env(dir.Path()), s(env, nullptr) {}

  // Runs `body`; the fatal report's code, or 0 when it ran through.
  int FatalCode(const std::function<void()>& body) { return FatalCode(s, body); }
  // The same for another store.
  static int FatalCode(Store& store, const std::function<void()>& body);

  // The four header fields as they are on the disk.
  struct Header {
    int32_t freeHead, freeCount, rootPage;
    uint16_t recordSize;
  };
  Header DiskHeader(const std::string& name) const;
  int32_t DiskInt32(const std::string& name, int64_t offset) const;
  int64_t DiskLength(const std::string& name) const { return dir.Read(name).size(); }

  // Every item of the index in order, walked with NextKey from the start.
  std::vector<std::pair<std::string, int32_t>> WalkForward(IndexFile& x);
  // The same walked with PrevKey from the end, returned in ascending order.
  std::vector<std::pair<std::string, int32_t>> WalkBackward(IndexFile& x);
  // Fails the test for every fault the store's own check finds in the tree
  // as the running store sees it (cached pages included). Returns the height.
  int CheckTree(IndexFile& x);

  // Makes `name` with records of `size` bytes, adds `count` records of
  // zero bytes (1..count) and frees the records in `freed`, in that order.
  // The file stays open in `f`.
  void MakeDataFile(DataFile& f, const std::string& name, uint16_t size, int count,
                    std::initializer_list<int32_t> freed = {});

  // Enters the keys NumberKey(n) with data reference n for n = from..to.
  void AddNumbers(IndexFile& x, int from, int to);

 public:
  // Overwrites bytes of a file on the disk (growing it when they reach past
  // its end).
  void Patch(const std::string& name, int64_t offset, const std::string& bytes);
  void PatchInt32(const std::string& name, int64_t offset, int32_t value);

  console::TempDir dir;
  platform::FakeEnv env;
  Store s;
};

}  // namespace store
