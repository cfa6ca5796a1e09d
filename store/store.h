// The keyed record store: fixed-length record files with a free list, B-tree
// index files over a shared cache of 29 pages, search and ordered walks,
// insertion and deletion of keys, and the fatal error report.
//
// The store either succeeds, reports an expected outcome in StoreOk (file
// absent at open, key absent, duplicate item, end of a walk), or ends the
// program through its fatal report (tone, framed window, VANTREX.ERR, the
// program's StoreErrorExit, then a ProgramStop with exit code 0). It never
// returns an error code.
//
// One Store serves the whole program. Handles are caller-owned plain structs;
// the page stack refers to an IndexFile by its address, so a handle must not
// move or go away while it is open.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/env.h"
#include "store/page_layout.h"

namespace console {
class Console;
}

namespace store {

// Codes of the fatal report that the store sets itself (besides the DOS
// numbers of the file layer and 100/101 for short reads and writes).
constexpr uint16_t kRecordTooLarge = 1000;
constexpr uint16_t kRecordTooSmall = 1001;
constexpr uint16_t kKeyTooLong = 1002;
constexpr uint16_t kRecordSizeDiffers = 1003;
constexpr uint16_t kPageSizeDiffers = 1004;
constexpr uint16_t kNoMemoryForPages = 1005;
// A page, a child link or the shape of a tree that no sound index file has.
constexpr uint16_t kIndexDamaged = 1006;
// A free-list link outside the file or a free list that runs in a circle.
constexpr uint16_t kFreeListDamaged = 1007;

// The handle of one open record file.
struct DataFile {
  std::unique_ptr<platform::File> file;  // empty when not open
  std::string name;                      // as opened or made, at most 66 characters
  uint16_t fileRecordSize = 0;           // record length the file was opened with
  // Copies of the header fields; authoritative while the file is open.
  int32_t FreeHead = 0;
  int32_t FreeCount = 0;
  int32_t RootPage = 0;
  uint16_t RecordSize = 0;
  // Records in the file, header and free records included.
  int32_t RecordTotal = 0;
  // The header as the file holds it, and whether anything was written since
  // the file was last committed: a flush or close with nothing new to write
  // writes and commits nothing.
  std::array<uint8_t, kHeaderBytes> headerOnDisk{};
  bool uncommitted = false;
  // The numbers on the free list, gathered on first need by one walk of the
  // chain and kept up to date, so that a record is never freed twice.
  bool freeSetKnown = false;
  std::unordered_set<int32_t> freeSet;
};

struct PathLevel {
  int32_t PathPage = 0;
  int32_t PathIndex = 0;  // 0 = LeftChild, i = item i (its ChildRef above the last level)
};

// The handle of one open index file.
struct IndexFile {
  DataFile file;
  bool Duplicates = false;
  uint8_t KeyLength = 0;
  int32_t Root = 0;
  // Current position: levels 1..PathDepth of Path, root first; 0 = none.
  int32_t PathDepth = 0;
  std::array<PathLevel, kMaxPathDepth + 1> Path{};  // Path[0] unused
};

// One slot of the page stack: a page image in the 39-byte item stride. The
// images lie apart from the slots, so that a lookup scans only the slots.
struct PageSlot {
  uint8_t* image = nullptr;  // kPageImageSize bytes
  IndexFile* Owner = nullptr;
  int32_t PageNo = 0;
  bool Dirty = false;
};

class Store {
 public:
  // The store's start-up: resets the error state and checks that the page
  // stack and the work buffer fit in free memory (fatal 1005 otherwise).
  // `con` shows the fatal report's window and waits for its key; without a
  // console (tools, fuzzing) the report only writes VANTREX.ERR.
  Store(platform::Env& env, console::Console* con);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // ---- error state ----
  bool StoreOk = true;
  uint16_t StoreErrorCode = 0;
  std::string OuterOperation;  // the operation the program called
  std::string InnerOperation;  // the latest one entered below it
  uint8_t OperationDepth = 0;
  // Run once by the fatal report before the program ends (the catalogue
  // closes its files there). A fatal error inside it ends the program at once.
  std::function<void()> StoreErrorExit;
  // Lines the program adds at the end of VANTREX.ERR (what to do next); none
  // when empty.
  std::string ErrorFileAdvice;

  // ---- record files ----
  // Creates (or truncates) `name` with records of `length` bytes (14..905)
  // and writes its header. StoreOk false when the file cannot be created
  // (not fatal). REQUIRES: the handle is not open.
  void MakeFile(DataFile& f, std::string name, uint16_t length);
  // Opens an existing file made with `length`. StoreOk false (and
  // StoreErrorCode the DOS code) when it cannot be opened; fatal 1003 when
  // its header names another length.
  void OpenFile(DataFile& f, std::string name, uint16_t length);
  // Writes the header, commits the file to the disk and closes it.
  void CloseFile(DataFile& f);
  // Writes the header and commits the file to the disk; it stays open.
  // (A header that is already on the disk is not written again, and a file
  // with nothing written since its last commit is not committed again.)
  void FlushFile(DataFile& f);
  // Stores `rec` (RecordSize bytes) as a new record, reusing the most
  // recently freed one when there is one; its number goes to `r`.
  void AddRec(DataFile& f, int32_t& r, const uint8_t* rec);
  // Puts record `r` on the free list. Record 0, a number outside the file
  // and a record already free are left alone.
  void DeleteRec(DataFile& f, int32_t r);
  // Reads record `r` into `rec` (RecordSize bytes); fatal 100 when the
  // record is not in the file.
  void GetRec(DataFile& f, int32_t r, uint8_t* rec);
  // Overwrites record `r`, or appends it when `r` = RecordTotal.
  void PutRec(DataFile& f, int32_t r, const uint8_t* rec);
  static int32_t RecordCount(const DataFile& f) { return f.RecordTotal; }
  // The records in use: those after the header that are not free. Always
  // 0 .. RecordTotal - 1, whatever a damaged header says: exact once the
  // free list has been walked (or when it is empty), else the header's
  // FreeCount taken only as far as the file allows.
  static int32_t LiveRecordCount(const DataFile& f);

  // ---- index files ----
  // Creates an empty index for keys of up to `keyLength` (1..30) characters.
  // A file that cannot be created is fatal.
  void MakeIndex(IndexFile& x, std::string name, uint8_t keyLength, bool duplicates);
  // Opens an existing index. StoreOk false when it cannot be opened; fatal
  // 1004 when it was made with another key length. On a handle whose open
  // failed, searches find nothing, and AddKey, FlushIndex and CloseIndex
  // stop with 103 "File not open".
  void OpenIndex(IndexFile& x, std::string name, uint8_t keyLength, bool duplicates);
  // Writes the index's cached pages and its header, commits them to the
  // disk, then closes.
  void CloseIndex(IndexFile& x);
  // Writes the cached pages and the header and commits them to the disk;
  // the index stays open and keeps its position.
  void FlushIndex(IndexFile& x);
  // Writes the cached pages and the header without committing them: a hard
  // stop of the program loses nothing of them, a power cut may. (An index
  // can be rebuilt from its records; the catalogue commits its record files
  // and leaves its indexes to the close or to the recovery.)
  void WriteIndex(IndexFile& x);
  // Forgets the current position; touches no error state.
  static void ResetPosition(IndexFile& x) { x.PathDepth = 0; }

  // ---- search and walk ----
  // Each clips `key` to the index's KeyLength first and sets StoreOk.
  // FindKey: the first item whose key equals `key` (its DataRef to `d`). On
  // a miss in an index with duplicates the position, `d` and `key` have
  // moved to the next larger item when there is one.
  void FindKey(IndexFile& x, int32_t& d, std::string& key);
  // The first item at or above `key`: position, `d` and `key`.
  void SearchKey(IndexFile& x, int32_t& d, std::string& key);
  // The item equal to (key, d), in an index without duplicates the key
  // alone: the position on it. StoreOk false and no position when there is
  // none. A few page reads however many items share the key, where FindKey
  // and a walk of NextKey would pass each of them.
  void FindItem(IndexFile& x, int32_t d, std::string& key);
  // The item after the current position (the first without one). At the
  // end: StoreOk false, no position, variables unchanged.
  void NextKey(IndexFile& x, int32_t& d, std::string& key);
  // The item before the current position (the last without one).
  void PrevKey(IndexFile& x, int32_t& d, std::string& key);

  // ---- insert and delete ----
  // Enters (key, d). StoreOk false, nothing changed, when an equal item is
  // there already. Clears the position.
  void AddKey(IndexFile& x, int32_t d, std::string& key);
  // Removes the item equal to (key, d): in an index without duplicates the
  // key alone decides and its DataRef comes back in `d`. StoreOk false,
  // nothing changed, when there is none. Clears the position.
  void DeleteKey(IndexFile& x, int32_t& d, std::string& key);

  // ---- error reporting ----
  // The checkpoint: the fatal report for file `f` and record `r` when
  // StoreErrorCode is not 0.
  void CheckStoreError(const DataFile& f, int32_t r);
  // The fatal report. Never returns.
  [[noreturn]] void StoreFatal(const std::string& name, int32_t r);
  // Sets `code` and raises the fatal report for file `f`, record `r`.
  [[noreturn]] void Fail(const DataFile& f, int32_t r, uint16_t code);

  // ---- the page stack (used by the tree code; open to tests) ----
  // The slot holding page `n` of `x`, now most recently used.
  PageSlot& FetchPage(IndexFile& x, int32_t n);
  // A new page number of `x` in `n` and the slot reserved for it (its image
  // still holds whatever the slot held before).
  PageSlot& AllocPage(IndexFile& x, int32_t& n);
  static void MarkPageDirty(PageSlot& slot) { slot.Dirty = true; }
  // Frees the slot's page in its file and empties the slot.
  void FreePage(PageSlot& slot);
  // Writes and empties every slot of `x`; copies Root into the header.
  void ReleaseIndexPages(IndexFile& x);
  const PageSlot& Slot(int slotNo) const { return slots_[slotNo - 1]; }
  // Slot numbers, least recently used first.
  const std::array<uint8_t, kPageStackSlots>& PageOrder() const { return pageOrder_; }
  // The shared work buffer.
  const std::array<uint8_t, kWorkBufferSize>& WorkBuffer() const { return work_; }
  // Page reads from the disk since the store started (for measurements).
  int64_t PageReads() const { return pageReads_; }

  platform::Env& Env() { return env_; }

 private:
  friend class OperationName;
  friend class TreeWriter;

  // Record file internals.
  void CreateRecordFile(DataFile& f, std::string& name, uint16_t length, int* code);
  void OpenRecordFile(DataFile& f, std::string& name, uint16_t length, int* code);
  void WriteHeader(DataFile& f);
  void CommitFile(DataFile& f);
  void WriteNewHeader(DataFile& f);
  void CheckDataRecordSize(const DataFile& f, uint16_t length);
  void ReadHeader(DataFile& f);
  int32_t NewRecordNumber(DataFile& f);
  void KnowFreeList(DataFile& f);

  // Page stack internals.
  void WriteBack(PageSlot& slot);
  void MakeMostRecent(const PageSlot& slot);
  void CheckPage(IndexFile& x, const PageSlot& slot);
  void ForgetPages(const IndexFile& x);

  // Search internals.
  void LocateKey(IndexFile& x, int32_t& d, std::string& key, int32_t dataRef = 0);
  void DescendTo(IndexFile& x, int32_t page);

  // Fatal report internals.
  bool WriteErrorFile(const std::string& name, int32_t r, const std::string& text);
  void ShowErrorWindow(const std::string& codeLine, const std::string& closingLine);

  platform::Env& env_;
  console::Console* con_;
  bool inErrorExit_ = false;
  std::array<PageSlot, kPageStackSlots> slots_;
  std::vector<std::array<uint8_t, kPageImageSize>> images_;  // made after the memory check
  std::array<uint8_t, kPageStackSlots> pageOrder_{};
  std::array<uint8_t, kWorkBufferSize> work_{};
  int64_t pageReads_ = 0;
};

// A file name cut to the 66 characters a handle keeps: the name under which
// the store makes and opens the file `name`.
inline std::string CutName(std::string name) {
  if (name.size() > kMaxNameLength) name.resize(kMaxNameLength);
  return name;
}

// Clips `key` to the index's key length.
void ClipKey(const IndexFile& x, std::string& key);

// The order of items: keys byte by byte (a prefix first), then, in an index
// with duplicates, the data references. < 0, 0 or > 0.
int CompareItem(const IndexFile& x, const std::string& key, int32_t dataRef, const uint8_t* item);

// The text of a fatal report code, or "" for a code without one.
std::string StoreErrorText(int code);

}  // namespace store
