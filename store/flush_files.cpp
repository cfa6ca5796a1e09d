// Flushing several files at once: every header and cached page is written
// first, then the files are committed to the disk side by side, so that
// the disk's cache flushes of the commits overlap.
#include <vector>

#include "store/store.h"
#include "store/store_internal.h"
#include "store/sync_workers.h"

namespace store {

namespace {

// Besides the calling thread; enough for the catalogue's ten files.
constexpr int kSyncThreads = 9;

}  // namespace

void Store::FlushFiles(std::initializer_list<DataFile*> files,
                       std::initializer_list<IndexFile*> indexes) {
  struct Commit {
    DataFile* file;
    const char* operation;
    int code = 0;
  };
  std::vector<Commit> commits;
  for (IndexFile* x : indexes) {
    OperationName op(*this, "FlushIndex");
    ReleaseIndexPages(*x);
    OperationName inner(*this, "FlushFile");
    WriteHeader(x->file);
    commits.push_back({&x->file, "FlushIndex"});
  }
  for (DataFile* f : files) {
    OperationName op(*this, "FlushFile");
    WriteHeader(*f);
    commits.push_back({f, "FlushFile"});
  }
  if (!syncWorkers_) syncWorkers_ = std::make_unique<SyncWorkers>(kSyncThreads);
  syncWorkers_->Run(static_cast<int>(commits.size()),
                    [&commits](int i) { commits[i].code = commits[i].file->file->Sync(); });
  for (Commit& c : commits) {
    OperationName op(*this, c.operation);
    StoreErrorCode = static_cast<uint16_t>(c.code);
    CheckStoreError(*c.file, 0);
  }
}

}  // namespace store
