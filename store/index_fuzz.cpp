// Fuzz target: arbitrary bytes opened as an index file, then searches,
// walks both ways, insertions, deletions and flushes driven by the input.
#include "store/fuzz_support.h"

namespace {

using store::fuzz::Input;

// The key length the header's page size stands for, else one from `b`.
uint8_t KeyLengthFor(const Input& in, uint8_t b) {
  // The record size is read only when the whole header is present.
  if (in.fileSize >= store::kHeaderBytes) {
    int size = store::GetUint16(in.file + store::kHeaderRecordSize);
    // PageSize(0) is the fixed part of a page, so the remainder divides by the item count per
    // page. For example, size 733 leaves 224, and 224 / 56 gives key length 4.
    int rest = size - store::PageSize(0);
    if (rest > 0 && rest % store::kMaxPageItems == 0 &&
        rest / store::kMaxPageItems <= store::kMaxKeyLen) {
      return static_cast<uint8_t>(rest / store::kMaxPageItems);
    }
  }
  // Any other header gets a key length from 1 to kMaxKeyLen taken from the first operation byte.
  return static_cast<uint8_t>(b % store::kMaxKeyLen + 1);
}

// The key takes 1 to 3 characters from b % 3; the low four bits give the first letter and the high
// four the rest. For example, 0x25 gives "FC".
std::string KeyFor(uint8_t b) {
  std::string key(1 + b % 3, static_cast<char>('A' + (b >> 4)));
  key[0] = static_cast<char>('A' + (b & 15));
  return key;
}

// The walk starts from an end and is capped at 5000 steps, so a tree that loops cannot keep it
// running.
void Walk(store::Store& s, store::IndexFile& x, bool forward) {
  store::Store::ResetPosition(x);
  int32_t d = 0;
  std::string key;
  for (int steps = 0; steps < 5000; ++steps) {
    forward ? s.NextKey(x, d, key) : s.PrevKey(x, d, key);
    if (!s.StoreOk) break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in = store::fuzz::SplitInput(data, size);
  // The first operation byte is spent on settings: the key length fallback and, from its top bit,
  // duplicates. The operation loop starts after it.
  uint8_t first = in.opCount > 0 ? in.ops[0] : 0;
  uint8_t keyLength = KeyLengthFor(in, first);
  bool duplicates = (first & 0x80) != 0;
  store::fuzz::WriteFile("F.NDX", in.file, in.fileSize);
  store::fuzz::RunStore([&](store::Store& s) {
    store::IndexFile x;
    s.OpenIndex(x, "F.NDX", keyLength, duplicates);
    if (!s.StoreOk) return;
    for (size_t i = 1; i < in.opCount; ++i) {
      uint8_t b = in.ops[i];
      // The upper five bits give the data reference and the low three pick the operation.
      int32_t d = b >> 3;
      std::string key = KeyFor(b);
      switch (b % 8) {
        case 0:
          s.FindKey(x, d, key);
          break;
        case 1:
          s.SearchKey(x, d, key);
          break;
        case 2:
          s.NextKey(x, d, key);
          break;
        case 3:
          s.PrevKey(x, d, key);
          break;
        case 4:
          // Twelve keys, spaced 37 bytes apart, vary enough to fill pages and cause splits.
          for (int n = 0; n < 12; ++n) {
            key = KeyFor(static_cast<uint8_t>(b + n * 37));
            s.AddKey(x, d + n, key);
          }
          break;
        case 5:
          s.DeleteKey(x, d, key);
          break;
        case 6:
          s.FlushIndex(x);
          break;
        case 7:
          Walk(s, x, (b & 8) != 0);
          break;
      }
    }
    // A last full walk and the close reach every page still cached and write them back.
    Walk(s, x, true);
    s.CloseIndex(x);
  });
  return 0;
}
