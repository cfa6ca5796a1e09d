// Fuzz target: the store against a plain model of what it should hold.
//
// The input is a program of operations on three indexes that share the page
// stack (key length 4 with duplicates, 10 without, 30 with) and one record
// file: AddKey, DeleteKey, FindKey, FindItem, SearchKey, NextKey, PrevKey, runs of
// sequential keys added or deleted, AddRec, DeleteRec, GetRec, PutRec,
// flushes, and closing and reopening every file. The model is an ordered set
// of items with a position per index, and a map of records with a stack of
// free numbers. After every operation the store's results (StoreOk, the
// caller's key and data reference, record numbers and contents) must be the
// model's, and after every change the file's check must find no fault and
// the tree must hold exactly the model's items in order (an AddKey or
// DeleteKey that changes nothing is held to that by the next check). The
// store must never end in its fatal report: every operation here is sound.
//
// Runs of sequential keys build trees of height 3 (from about 1,700 items)
// whose deletions borrow, merge and take predecessors at every level; the
// kept corpus starts from such runs.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/fuzz_support.h"
#include "platform/mem_env.h"
#include "platform/program_stop.h"
#include "store/store.h"
#include "store/store_check.h"

namespace {

using platform::fuzz::Expect;

// The files live in memory: the model is about the store, not the disk, and
// each input then runs without a system call.
platform::MemEnv& Files() {
  static platform::MemEnv env;
  return env;
}

// The input, byte by byte; zeros once it is used up.
class Program {
 public:
  Program(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Done() const { return at_ >= size_; }
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  int Word() { return Byte() | Byte() << 8; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

struct Item {
  std::string key;
  int32_t ref;
};

// The store's order of items: keys byte by byte (std::string compares bytes
// as unsigned), then the data reference where duplicates are allowed.
struct ItemLess {
  bool duplicates;
  bool operator()(const Item& a, const Item& b) const {
    if (a.key != b.key) return a.key < b.key;
    return duplicates && a.ref < b.ref;
  }
};

using ItemSet = std::set<Item, ItemLess>;

struct ModelIndex {
  const char* name;
  uint8_t keyLength;
  bool duplicates;
  ItemSet items{ItemLess{duplicates}};
  std::optional<Item> position;  // the current item, or none
  store::IndexFile handle;
};

struct ModelFile {
  uint16_t recordSize;
  std::map<int32_t, std::vector<uint8_t>> live;
  std::vector<int32_t> free;  // the free list, its head last
  int32_t total = 1;          // records, the header included
  store::DataFile handle;
};

// Keys from a small alphabet (with a byte above 127, whose order must be
// unsigned), up to two characters longer than the longest key, so that
// clipping, prefixes and equal keys all come up.
std::string KeyOf(uint8_t length, uint8_t letters, uint8_t keyLength) {
  static const char kAlphabet[] = {'A', 'B', 'Z', '\xE9'};
  std::string key(length % (keyLength + 3u), 'A');
  for (size_t i = 0; i < key.size(); ++i) key[i] = kAlphabet[(letters >> (2 * (i % 4))) & 3];
  return key;
}

// Key n of a run: decimal, zero-padded to the key length (at most 10
// digits), so that a run enters keys in ascending order.
std::string RunKey(int n, uint8_t keyLength) {
  std::string digits = std::to_string(n);
  size_t width = keyLength < 10 ? keyLength : 10;
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  if (digits.size() > keyLength) digits.resize(keyLength);
  return digits;
}

std::vector<uint8_t> RecordOf(uint16_t size, uint8_t seed) {
  std::vector<uint8_t> rec(size);
  for (size_t i = 0; i < rec.size(); ++i) rec[i] = static_cast<uint8_t>(seed + i * 31);
  return rec;
}

class Checker {
 public:
  Checker(store::Store& s, std::vector<ModelIndex>& indexes, ModelFile& file)
      : s_(s), indexes_(indexes), file_(file) {}

  // ---- the store's search and walk beside the model's ----

  // The item equal to (key, ref) as the store compares a search.
  std::optional<Item> Equal(ModelIndex& m, const Item& probe) {
    auto it = m.items.find(probe);
    if (it == m.items.end()) return std::nullopt;
    return *it;
  }
  std::optional<Item> Below(ModelIndex& m, const Item& probe) {
    auto it = m.items.lower_bound(probe);
    if (it == m.items.begin()) return std::nullopt;
    return *std::prev(it);
  }
  std::optional<Item> Above(ModelIndex& m, const Item& probe) {
    auto it = m.items.upper_bound(probe);
    if (it == m.items.end()) return std::nullopt;
    return *it;
  }

  // The step forward (or back) from the model's position.
  std::optional<Item> Step(ModelIndex& m, bool forward) {
    if (!m.position) {
      if (m.items.empty()) return std::nullopt;
      return forward ? *m.items.begin() : *m.items.rbegin();
    }
    return forward ? Above(m, *m.position) : Below(m, *m.position);
  }

  // What a step leaves in the model and in the caller's variables.
  bool ModelStep(ModelIndex& m, bool forward, int32_t& d, std::string& key) {
    std::optional<Item> next = Step(m, forward);
    m.position = next;
    if (!next) return false;
    d = next->ref;
    key = next->key;
    return true;
  }

  void NextOrPrev(ModelIndex& m, bool forward, int32_t d, std::string key) {
    int32_t md = d;
    std::string mkey = key;
    bool ok = ModelStep(m, forward, md, mkey);
    forward ? s_.NextKey(m.handle, d, key) : s_.PrevKey(m.handle, d, key);
    Same(ok, d, key, md, mkey, forward ? "NextKey" : "PrevKey");
  }

  // FindKey and SearchKey: the search item carries data reference 0.
  void Find(ModelIndex& m, bool search, int32_t d, std::string key) {
    if (key.size() > m.keyLength) key.resize(m.keyLength);
    int32_t md = d;
    std::string mkey = key;
    bool ok = false;
    Item probe{key, 0};
    if (std::optional<Item> hit = Equal(m, probe)) {
      m.position = hit;
      md = hit->ref;
      ok = true;
    } else {
      m.position = Below(m, probe);
      if (search || m.duplicates) {
        ok = ModelStep(m, true, md, mkey);
        if (!search) ok = ok && mkey == key;
      }
    }
    search ? s_.SearchKey(m.handle, d, key) : s_.FindKey(m.handle, d, key);
    Same(ok, d, key, md, mkey, search ? "SearchKey" : "FindKey");
  }

  // FindItem: the item itself (in an index without duplicates the key
  // alone), or no position at all.
  void FindExact(ModelIndex& m, int32_t d, std::string key) {
    if (key.size() > m.keyLength) key.resize(m.keyLength);
    auto it = m.items.find(Item{key, d});
    bool ok = it != m.items.end();
    if (ok) {
      m.position = *it;
    } else {
      m.position.reset();
    }
    s_.FindItem(m.handle, d, key);
    Expect(s_.StoreOk == ok, "FindItem");
  }

  // Both true when the item went in (or out), as the model expects.
  bool Add(ModelIndex& m, int32_t d, std::string key) {
    if (key.size() > m.keyLength) key.resize(m.keyLength);
    bool ok = m.items.insert(Item{key, d}).second;
    m.position.reset();
    std::string clipped = key;
    s_.AddKey(m.handle, d, key);
    Same(ok, d, key, d, clipped, "AddKey");
    return ok;
  }

  bool Delete(ModelIndex& m, int32_t d, std::string key) {
    if (key.size() > m.keyLength) key.resize(m.keyLength);
    int32_t md = d;
    auto it = m.items.find(Item{key, d});
    bool ok = it != m.items.end();
    if (ok) {
      md = it->ref;
      m.items.erase(it);
    }
    m.position.reset();
    std::string clipped = key;
    s_.DeleteKey(m.handle, d, key);
    Same(ok, d, key, md, clipped, "DeleteKey");
    return ok;
  }

  void Same(bool ok, int32_t d, const std::string& key, int32_t md, const std::string& mkey,
            const char* operation) {
    Expect(s_.StoreOk == ok, operation);
    Expect(d == md, operation);
    Expect(key == mkey, operation);
  }

  // The index's check finds no fault and its tree holds the model's items.
  void CheckIndex(ModelIndex& m) {
    auto expected = m.items.begin();
    bool same = true;
    store::TreeShape shape;
    std::vector<store::Fault> faults = store::CheckOpenIndex(
        s_, m.handle,
        [&](const std::string& key, int32_t ref) {
          same = same && expected != m.items.end() && expected->key == key && expected->ref == ref;
          if (expected != m.items.end()) ++expected;
        },
        &shape);
    for (const store::Fault& f : faults) std::fprintf(stderr, "%s: %s\n", m.name, f.rule.c_str());
    Expect(faults.empty(), "the index check finds no fault");
    Expect(same && expected == m.items.end(), "the tree holds the model's items in order");
    Expect(shape.items == static_cast<int64_t>(m.items.size()), "the tree's item count");
    itemsChecked_ += shape.items;
  }

  // Items walked by the checks so far: what an input costs above all.
  int64_t ItemsChecked() const { return itemsChecked_; }

  // ---- records ----

  void AddRecord(uint8_t seed) {
    std::vector<uint8_t> rec = RecordOf(file_.recordSize, seed);
    int32_t expected = file_.total;
    if (file_.free.empty()) {
      ++file_.total;
    } else {
      expected = file_.free.back();
      file_.free.pop_back();
    }
    file_.live[expected] = rec;
    int32_t r = 0;
    s_.AddRec(file_.handle, r, rec.data());
    Expect(r == expected, "AddRec reuses the latest freed record, else appends");
  }

  void DeleteRecord(int32_t r) {
    if (file_.live.erase(r) > 0) file_.free.push_back(r);
    s_.DeleteRec(file_.handle, r);
  }

  // A record in use reads back as written; a free one holds its link.
  void GetRecord(int32_t r) {
    std::vector<uint8_t> rec(file_.recordSize);
    s_.GetRec(file_.handle, r, rec.data());
    auto live = file_.live.find(r);
    if (live != file_.live.end()) {
      Expect(rec == live->second, "GetRec gives what was stored");
      return;
    }
    for (size_t i = 0; i < file_.free.size(); ++i) {
      if (file_.free[i] != r) continue;
      int32_t link = i == 0 ? -1 : file_.free[i - 1];
      Expect(store::GetInt32(rec.data()) == link, "a free record links to the next free one");
    }
  }

  void PutRecord(int32_t r, uint8_t seed) {
    std::vector<uint8_t> rec = RecordOf(file_.recordSize, seed);
    file_.live[r] = rec;
    s_.PutRec(file_.handle, r, rec.data());
  }

  void CheckFile() {
    std::vector<store::Fault> faults = store::CheckOpenDataFile(s_, file_.handle);
    for (const store::Fault& f : faults) std::fprintf(stderr, "F.DAT: %s\n", f.rule.c_str());
    Expect(faults.empty(), "the record file check finds no fault");
    Expect(store::Store::RecordCount(file_.handle) == file_.total, "RecordCount");
    Expect(store::Store::LiveRecordCount(file_.handle) == static_cast<int32_t>(file_.live.size()),
           "LiveRecordCount");
  }

  // ---- all files ----

  void CloseAll() {
    for (ModelIndex& m : indexes_) s_.CloseIndex(m.handle);
    s_.CloseFile(file_.handle);
  }

  // Closed files check as well from the disk as they did open.
  void CheckClosedFiles() {
    platform::Env& env = Files();
    for (ModelIndex& m : indexes_) {
      std::unique_ptr<platform::File> f;
      Expect(env.Open(m.name, platform::OpenMode::kRead, &f) == 0, "a closed index opens");
      store::RecordFileState state;
      size_t items = 0;
      std::vector<store::Fault> faults = store::CheckIndexFile(
          *f, m.keyLength, m.duplicates, state, [&](const std::string&, int32_t) { ++items; });
      Expect(faults.empty() && items == m.items.size(), "a closed index checks whole");
    }
    std::unique_ptr<platform::File> f;
    Expect(env.Open("F.DAT", platform::OpenMode::kRead, &f) == 0, "a closed record file opens");
    store::RecordFileState state;
    std::vector<store::Fault> faults = store::CheckRecordFile(*f, file_.recordSize, state);
    Expect(faults.empty() && state.FreeCount == static_cast<int32_t>(file_.free.size()) &&
               state.recordTotal == file_.total,
           "a closed record file checks whole");
  }

  void ReopenAll() {
    CloseAll();
    CheckClosedFiles();
    for (ModelIndex& m : indexes_) {
      s_.OpenIndex(m.handle, m.name, m.keyLength, m.duplicates);
      Expect(s_.StoreOk, "OpenIndex");
      m.position.reset();
    }
    s_.OpenFile(file_.handle, "F.DAT", file_.recordSize);
    Expect(s_.StoreOk, "OpenFile");
  }

 private:
  store::Store& s_;
  std::vector<ModelIndex>& indexes_;
  ModelFile& file_;
  int64_t itemsChecked_ = 0;
};

// What one input may do, so that it stays quick: the keys its runs add and
// the keys its runs delete (enough for a tree of height 3, which
// takes about 1,700 keys added in order, and deletions through every
// level), its operations, and the items its checks walk (a tree of height
// 3 checked some twenty times).
constexpr int kMaxRunKeys = 2000;
constexpr int kMaxOperations = 64;
constexpr int64_t kMaxItemsChecked = 40000;
constexpr uint8_t kRun = 0xFF;

void RunProgram(store::Store& s, Program& p) {
  std::vector<ModelIndex> indexes;
  indexes.push_back({"A.NDX", 4, true});
  indexes.push_back({"B.NDX", 10, false});
  indexes.push_back({"C.NDX", 30, true});
  ModelFile file{static_cast<uint16_t>(store::kMinDataRecSize + p.Byte() % 64)};
  for (ModelIndex& m : indexes) s.MakeIndex(m.handle, m.name, m.keyLength, m.duplicates);
  s.MakeFile(file.handle, "F.DAT", file.recordSize);
  Checker check(s, indexes, file);
  int addBudget = kMaxRunKeys, deleteBudget = kMaxRunKeys;

  for (int steps = 0;
       steps < kMaxOperations && check.ItemsChecked() < kMaxItemsChecked && !p.Done(); ++steps) {
    uint8_t op = p.Byte();
    if (op == kRun) {
      // A run of sequential keys: two bytes (0xFF and the kind), so that runs
      // are rare among random bytes and most inputs stay small and quick;
      // the seeds hold them.
      uint8_t kind = p.Byte();
      if (kind >= 9) continue;
      ModelIndex& m = indexes[kind % 3];
      int first = p.Word(), count = p.Word() % (kMaxRunKeys + 1);
      if (kind < 3) {  // added in ascending order, references ascending too
        count = std::min(count, addBudget);
        addBudget -= count;
        for (int n = first; n < first + count; ++n) check.Add(m, n, RunKey(n, m.keyLength));
      } else {  // every step-th one deleted, from the front or from the back
        int step = 1 + p.Byte() % 4;
        int deletions = std::min((count + step - 1) / step, deleteBudget);
        deleteBudget -= deletions;
        bool back = kind >= 6;
        for (int j = 0; j < deletions; ++j) {
          int n = back ? first + count - 1 - j * step : first + j * step;
          check.Delete(m, n, RunKey(n, m.keyLength));
        }
      }
      check.CheckIndex(m);
      continue;
    }
    ModelIndex& m = indexes[(op >> 4) % indexes.size()];
    switch (op % 14) {
      case 0:    // AddKey
      case 1: {  // DeleteKey of a made-up item
        uint8_t length = p.Byte(), letters = p.Byte();
        int32_t d = static_cast<int8_t>(p.Byte());
        std::string key = KeyOf(length, letters, m.keyLength);
        bool changed = op % 14 == 0 ? check.Add(m, d, key) : check.Delete(m, d, key);
        if (changed) check.CheckIndex(m);
        break;
      }
      case 2: {  // DeleteKey of an item that is there
        if (m.items.empty()) break;
        auto it = std::next(m.items.begin(), p.Word() % m.items.size());
        check.Delete(m, it->ref, it->key);
        check.CheckIndex(m);
        break;
      }
      case 3:    // FindKey
      case 4: {  // SearchKey
        uint8_t length = p.Byte(), letters = p.Byte();
        check.Find(m, op % 14 == 4, -7, KeyOf(length, letters, m.keyLength));
        break;
      }
      case 5: {  // FindKey of a key that is there, or FindItem of an item
                 // that is there or of one beside it
        if (m.items.empty()) break;
        auto it = std::next(m.items.begin(), p.Word() % m.items.size());
        if (op & 0x80) {
          check.FindExact(m, it->ref + ((op & 0x40) ? 1 : 0), it->key);
        } else {
          check.Find(m, false, -7, it->key);
        }
        break;
      }
      case 6:
      case 7:
        check.NextOrPrev(m, op % 14 == 6, -7, "?");
        break;
      case 8:
        check.AddRecord(p.Byte());
        check.CheckFile();
        break;
      case 9:
        check.DeleteRecord(p.Word() % (file.total + 2) - 1);
        check.CheckFile();
        break;
      case 10:
        if (file.total > 1) check.GetRecord(1 + p.Word() % (file.total - 1));
        break;
      case 11: {
        if (file.live.empty()) break;
        auto it = std::next(file.live.begin(), p.Word() % file.live.size());
        check.PutRecord(it->first, p.Byte());
        check.CheckFile();
        break;
      }
      case 12:
        if (op & 0x80) {
          s.FlushFile(file.handle);
          check.CheckFile();
        } else if (op & 0x40) {
          s.WriteIndex(m.handle);  // as the catalogue's every fifth save does
          check.CheckIndex(m);
        } else {
          s.FlushIndex(m.handle);
          check.CheckIndex(m);
        }
        break;
      case 13:
        check.ReopenAll();
        for (ModelIndex& x : indexes) check.CheckIndex(x);
        check.CheckFile();
        break;
    }
  }
  for (ModelIndex& x : indexes) check.CheckIndex(x);
  check.CheckFile();
  check.CloseAll();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Program program(data, size);
  Files().Clear();
  store::Store s(Files(), nullptr);
  try {
    RunProgram(s, program);
  } catch (const platform::ProgramStop& stop) {
    std::fprintf(stderr, "fatal store error %u in %s/%s\n", s.StoreErrorCode,
                 s.OuterOperation.c_str(), s.InnerOperation.c_str());
    Expect(false, "no sound operation ends in the fatal report");
  }
  return 0;
}
