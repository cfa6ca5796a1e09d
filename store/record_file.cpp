// Record files: fixed-length records addressed by number, record 0 the
// header, freed records chained into a free list that works as a stack.
#include <algorithm>
#include <vector>

#include "platform/dos_error.h"
#include "store/store.h"
#include "store/store_internal.h"

namespace store {

void Store::GetRec(DataFile& f, int32_t r, uint8_t* rec) {
  OperationName op(*this, "GetRec");
  if (!f.file) {
    StoreErrorCode = dos::kFileNotOpen;
  } else {
    size_t got = 0;
    int64_t offset = int64_t{r} * f.fileRecordSize;
    int code = r < 0 ? dos::kDiskReadError : f.file->ReadAt(offset, rec, f.fileRecordSize, &got);
    if (code == 0 && got < f.fileRecordSize) code = dos::kDiskReadError;
    StoreErrorCode = static_cast<uint16_t>(code);
  }
  CheckStoreError(f, r);
}

void Store::PutRec(DataFile& f, int32_t r, const uint8_t* rec) {
  OperationName op(*this, "PutRec");
  if (!f.file) {
    StoreErrorCode = dos::kFileNotOpen;
  } else {
    int64_t offset = int64_t{r} * f.fileRecordSize;
    int code = r < 0 ? dos::kDiskWriteError : f.file->WriteAt(offset, rec, f.fileRecordSize);
    StoreErrorCode = static_cast<uint16_t>(code);
    f.uncommitted = true;
  }
  CheckStoreError(f, r);
}

// Creates the file and clears the handle; the creation's code in *code.
void Store::CreateRecordFile(DataFile& f, std::string& name, uint16_t length, int* code) {
  f = DataFile{};
  f.name = name;
  f.fileRecordSize = length;
  *code = env_.Open(name, platform::OpenMode::kCreate, &f.file);
  if (*code != 0) f.file.reset();
}

void Store::OpenRecordFile(DataFile& f, std::string& name, uint16_t length, int* code) {
  f = DataFile{};
  f.name = name;
  f.fileRecordSize = length;
  *code = env_.Open(name, platform::OpenMode::kReadWrite, &f.file);
  if (*code != 0) f.file.reset();
}

// The header image goes through the work buffer, which afterwards holds it:
// the 14 header bytes, then zeros. It is written only when the file does
// not hold it already (a handle without a file reaches PutRec, which stops
// with "File not open").
void Store::WriteHeader(DataFile& f) {
  work_.fill(0);
  PutInt32(work_.data() + kHeaderFreeHead, f.FreeHead);
  PutInt32(work_.data() + kHeaderFreeCount, f.FreeCount);
  PutInt32(work_.data() + kHeaderRootPage, f.RootPage);
  PutUint16(work_.data() + kHeaderRecordSize, f.RecordSize);
  if (f.file && std::equal(f.headerOnDisk.begin(), f.headerOnDisk.end(), work_.begin())) return;
  PutRec(f, 0, work_.data());
  std::copy_n(work_.begin(), kHeaderBytes, f.headerOnDisk.begin());
}

// Commits what was written since the last commit.
void Store::CommitFile(DataFile& f) {
  if (!f.uncommitted) return;
  StoreErrorCode = static_cast<uint16_t>(f.file->Sync());
  CheckStoreError(f, 0);
  f.uncommitted = false;
}

// The header of a new file: an empty free list, no root, the file's record
// length; the file then holds this one record.
void Store::WriteNewHeader(DataFile& f) {
  f.FreeHead = -1;
  f.FreeCount = 0;
  f.RootPage = 0;
  f.RecordSize = f.fileRecordSize;
  WriteHeader(f);
  f.RecordTotal = 1;
  f.freeSetKnown = true;
  StoreOk = true;
}

void Store::CheckDataRecordSize(const DataFile& f, uint16_t length) {
  if (length > kMaxDataRecSize) StoreErrorCode = kRecordTooLarge;
  if (length < kMinDataRecSize) StoreErrorCode = kRecordTooSmall;
  CheckStoreError(f, 0);
}

void Store::ReadHeader(DataFile& f) {
  GetRec(f, 0, work_.data());
  std::copy_n(work_.begin(), kHeaderBytes, f.headerOnDisk.begin());
  f.FreeHead = GetInt32(work_.data() + kHeaderFreeHead);
  f.FreeCount = GetInt32(work_.data() + kHeaderFreeCount);
  f.RootPage = GetInt32(work_.data() + kHeaderRootPage);
  f.RecordSize = GetUint16(work_.data() + kHeaderRecordSize);
  int64_t length = 0;
  StoreErrorCode = static_cast<uint16_t>(f.file->Length(&length));
  CheckStoreError(f, 0);
  int64_t total = length / f.fileRecordSize;
  f.RecordTotal = total > INT32_MAX ? INT32_MAX : static_cast<int32_t>(total);
}

void Store::MakeFile(DataFile& f, std::string name, uint16_t length) {
  name = CutName(std::move(name));
  StoreErrorCode = 0;
  OperationName op(*this, "MakeFile");
  int code = 0;
  CreateRecordFile(f, name, length, &code);
  StoreOk = code == 0;
  if (!StoreOk) return;
  CheckDataRecordSize(f, length);
  WriteNewHeader(f);
}

void Store::OpenFile(DataFile& f, std::string name, uint16_t length) {
  name = CutName(std::move(name));
  OperationName op(*this, "OpenFile");
  int code = 0;
  OpenRecordFile(f, name, length, &code);
  StoreErrorCode = static_cast<uint16_t>(code);
  StoreOk = code == 0;
  if (!StoreOk) return;
  CheckDataRecordSize(f, length);
  ReadHeader(f);
  if (f.RecordSize != length) StoreErrorCode = kRecordSizeDiffers;
  CheckStoreError(f, 0);
}

void Store::CloseFile(DataFile& f) {
  OperationName op(*this, "CloseFile");
  WriteHeader(f);
  CommitFile(f);
  StoreErrorCode = static_cast<uint16_t>(f.file->Close());
  f.file.reset();
  CheckStoreError(f, 0);
}

void Store::FlushFile(DataFile& f) {
  OperationName op(*this, "FlushFile");
  WriteHeader(f);
  CommitFile(f);
}

// Gathers the numbers on the free list with one walk of the chain, reading
// only the links (the work buffer is left as it is). A link outside the file
// or back into the chain is fatal.
void Store::KnowFreeList(DataFile& f) {
  if (f.freeSetKnown || !f.file) return;
  f.freeSet.clear();
  int32_t holder = 0;  // the record whose link is followed: 0 for the header
  int32_t r = f.FreeHead;
  while (r != -1) {
    if (r < 1 || r >= f.RecordTotal || f.freeSet.count(r)) Fail(f, holder, kFreeListDamaged);
    f.freeSet.insert(r);
    uint8_t link[4];
    size_t got = 0;
    int code = f.file->ReadAt(int64_t{r} * f.fileRecordSize, link, sizeof link, &got);
    if (code == 0 && got < sizeof link) code = dos::kDiskReadError;
    if (code != 0) Fail(f, r, static_cast<uint16_t>(code));
    holder = r;
    r = GetInt32(link);
  }
  f.freeSetKnown = true;
}

// The number for a new record: the head of the free list (its link read
// through the work buffer), or the next one past the end.
int32_t Store::NewRecordNumber(DataFile& f) {
  if (f.FreeHead == -1) return f.RecordTotal++;
  KnowFreeList(f);
  int32_t r = f.FreeHead;
  GetRec(f, r, work_.data());
  int32_t next = GetInt32(work_.data());
  f.freeSet.erase(r);
  if (next != -1 && (!f.freeSet.count(next) || next == r)) Fail(f, r, kFreeListDamaged);
  f.FreeHead = next;
  f.FreeCount -= 1;
  return r;
}

int32_t Store::LiveRecordCount(const DataFile& f) {
  int32_t records = std::max(f.RecordTotal - 1, 0);
  int64_t free = f.freeSetKnown     ? static_cast<int64_t>(f.freeSet.size())
                 : f.FreeHead == -1 ? 0
                                    : f.FreeCount;
  return records - static_cast<int32_t>(std::clamp<int64_t>(free, 0, records));
}

void Store::AddRec(DataFile& f, int32_t& r, const uint8_t* rec) {
  OperationName op(*this, "AddRec");
  r = NewRecordNumber(f);
  PutRec(f, r, rec);
}

// The freed record takes the work buffer's bytes with the old head in front.
void Store::DeleteRec(DataFile& f, int32_t r) {
  OperationName op(*this, "DeleteRec");
  if (f.file) {
    if (r < 1 || r >= f.RecordTotal) return;
    KnowFreeList(f);
    if (f.freeSet.count(r)) return;
  }
  PutInt32(work_.data(), f.FreeHead);
  PutRec(f, r, work_.data());
  f.FreeHead = r;
  f.FreeCount += 1;
  f.freeSet.insert(r);
}

}  // namespace store
