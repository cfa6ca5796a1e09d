// Fuzz target: arbitrary bytes opened as a record file, then additions,
// deletions, reads, writes and flushes driven by the input.
#include <vector>

#include "store/fuzz_support.h"

// Opens arbitrary bytes as a record file and drives the store with the remaining input bytes. The
// record length is the header's own when it lies within the store's limits, so the open passes the
// length check; otherwise it is 14 plus the first op byte. Each later byte picks an action by its
// low two bits and a record number 0..63 from the rest. Reads stay below RecordCount, and writes
// go up to it, which appends.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  store::fuzz::Input in = store::fuzz::SplitInput(data, size);
  uint16_t length = 14 + (in.opCount > 0 ? in.ops[0] : 0);
  if (in.fileSize >= store::kHeaderBytes) {
    uint16_t header = store::GetUint16(in.file + store::kHeaderRecordSize);
    if (header >= store::kMinDataRecSize && header <= store::kMaxDataRecSize) length = header;
  }
  store::fuzz::WriteFile("F.DAT", in.file, in.fileSize);
  store::fuzz::RunStore([&](store::Store& s) {
    store::DataFile f;
    s.OpenFile(f, "F.DAT", length);
    if (!s.StoreOk) return;
    std::vector<uint8_t> rec(length);
    for (size_t i = 1; i < in.opCount; ++i) {
      uint8_t b = in.ops[i];
      int32_t r = b >> 2;
      switch (b % 4) {
        case 0:
          s.AddRec(f, r, rec.data());
          break;
        case 1:
          s.DeleteRec(f, r);
          break;
        case 2:
          if (r < store::Store::RecordCount(f)) s.GetRec(f, r, rec.data());
          if (r <= store::Store::RecordCount(f)) s.PutRec(f, r, rec.data());
          break;
        case 3:
          s.FlushFile(f);
          break;
      }
    }
    s.CloseFile(f);
  });
  return 0;
}
