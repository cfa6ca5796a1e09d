// Index files: making, opening, flushing and closing a B-tree index, which
// is a record file whose records are pages of 56 * KeyLength + 509 bytes.
#include "store/store.h"
#include "store/store_internal.h"

namespace store {

// A handle made or opened anew owns no cached pages, even when it was not
// closed before.
void Store::ForgetPages(const IndexFile& x) {
  for (PageSlot& slot : slots_) {
    if (slot.Owner != &x) continue;
    slot.Owner = nullptr;
    slot.Dirty = false;
  }
}

void Store::MakeIndex(IndexFile& x, std::string name, uint8_t keyLength, bool duplicates) {
  name = CutName(std::move(name));
  OperationName op(*this, "MakeIndex");
  ForgetPages(x);
  x = IndexFile{};
  int code = 0;
  CreateRecordFile(x.file, name, static_cast<uint16_t>(PageSize(keyLength)), &code);
  StoreErrorCode = static_cast<uint16_t>(code);
  if (keyLength > kMaxKeyLen) StoreErrorCode = kKeyTooLong;
  CheckStoreError(x.file, 0);
  WriteNewHeader(x.file);
  x.Duplicates = duplicates;
  x.KeyLength = keyLength;
}

void Store::OpenIndex(IndexFile& x, std::string name, uint8_t keyLength, bool duplicates) {
  name = CutName(std::move(name));
  OperationName op(*this, "OpenIndex");
  uint16_t pageSize = static_cast<uint16_t>(PageSize(keyLength));
  ForgetPages(x);
  x = IndexFile{};
  int code = 0;
  OpenRecordFile(x.file, name, pageSize, &code);
  StoreErrorCode = static_cast<uint16_t>(code);
  StoreOk = code == 0;
  if (!StoreOk) return;
  if (keyLength > kMaxKeyLen) StoreErrorCode = kKeyTooLong;
  CheckStoreError(x.file, 0);
  ReadHeader(x.file);
  if (x.file.RecordSize != pageSize) StoreErrorCode = kPageSizeDiffers;
  CheckStoreError(x.file, 0);
  x.Duplicates = duplicates;
  x.KeyLength = keyLength;
  x.Root = x.file.RootPage;
  x.PathDepth = 0;
}

void Store::CloseIndex(IndexFile& x) {
  OperationName op(*this, "CloseIndex");
  ReleaseIndexPages(x);
  CloseFile(x.file);
}

void Store::WriteIndex(IndexFile& x) {
  OperationName op(*this, "WriteIndex");
  ReleaseIndexPages(x);
  WriteHeader(x.file);
}

void Store::FlushIndex(IndexFile& x) {
  OperationName op(*this, "FlushIndex");
  ReleaseIndexPages(x);
  FlushFile(x.file);
}

}  // namespace store
