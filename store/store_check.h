// Checking the store's files without trusting them: a record file's header
// and free chain, and an index file's tree. Each fault names the record or
// page and the rule it breaks. Nothing here ends the program or reads outside
// a buffer: a damaged file is described, never obeyed.
//
// The rules of a record file (the header layout is in page_layout.h):
//  - the header's RecordSize is the record length the file is used with;
//  - the file is a whole number of records;
//  - FreeCount is between 0 and the number of records after the header;
//  - the free chain starts at FreeHead (-1: empty), every link names a record
//    of the file (1 .. records - 1) or ends the chain (-1), no record is
//    reached twice, and the chain holds FreeCount records.
// The rules of an index file, besides those of its record file:
//  - RootPage is 0 (no keys) or a page of the file;
//  - the root holds 1 to 56 items, every other page 28 to 56;
//  - a key is at most the index's key length;
//  - items are in ascending order within a page and across pages (by key,
//    then, where duplicates are allowed, by data reference); equal items
//    never appear twice;
//  - a page has either no child links at all (a leaf) or all of them, and
//    every leaf lies at the same depth, at most 16 levels down;
//  - no page is reached twice, none is both in the tree and on the free
//    list, and every page of the file is one or the other.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/env.h"

namespace store {

class Store;
struct DataFile;
struct IndexFile;

// One thing wrong with a file.
struct Fault {
  int32_t record = 0;  // the record or page concerned; 0 for the header
  std::string rule;    // what is wrong, in words that name the rule
};

// A record file as the check found it.
struct RecordFileState {
  int32_t FreeHead = -1;
  int32_t FreeCount = 0;
  int32_t RootPage = 0;
  uint16_t RecordSize = 0;
  int32_t recordTotal = 0;       // whole records, the header included
  int64_t trailingBytes = 0;     // bytes after the last whole record
  std::vector<bool> onFreeList;  // by record number: reached by the free chain
};

// Reads and checks the header and the free chain of the record file `file`,
// used with records of `recordSize` bytes. `state` receives what was read
// (with an empty free chain when the header itself is unusable).
std::vector<Fault> CheckRecordFile(platform::File& file, uint16_t recordSize,
                                   RecordFileState& state);

// Reads the unpacked image (kPageImageSize bytes) of page `page`; false when
// it cannot be read.
using PageReader = std::function<bool(int32_t page, uint8_t* image)>;
// Receives the items of a tree in order.
using ItemVisitor = std::function<void(const std::string& key, int32_t dataRef)>;

// What the walk of a tree found, besides its faults.
struct TreeShape {
  int height = 0;     // levels from the root to the leaves; 0 for no tree
  int64_t items = 0;  // items met
  int32_t pages = 0;  // pages in the tree
};

// Checks the tree below `root` of an index with keys of up to `keyLength`
// characters, in a file whose records and free chain `file` describes. Every
// item met is handed to `visit` (when given) in the order of the walk.
std::vector<Fault> CheckTree(const PageReader& read, uint8_t keyLength, bool duplicates,
                             int32_t root, const RecordFileState& file, const ItemVisitor& visit,
                             TreeShape* shape = nullptr);

// A page reader for an index file on disk (pages of PageSize(keyLength)).
PageReader FilePageReader(platform::File& file, uint8_t keyLength);

// Checks an index file on disk, made with `keyLength`: its record file and
// its tree. `state` receives what CheckRecordFile read.
std::vector<Fault> CheckIndexFile(platform::File& file, uint8_t keyLength, bool duplicates,
                                  RecordFileState& state, const ItemVisitor& visit,
                                  TreeShape* shape = nullptr);

// The same checks of open handles as the running store sees them: the
// header copies in the handle, and the cached pages as they are in the page
// stack (written or not).
std::vector<Fault> CheckOpenDataFile(Store& s, DataFile& f);
std::vector<Fault> CheckOpenIndex(Store& s, IndexFile& x, const ItemVisitor& visit = {},
                                  TreeShape* shape = nullptr);

}  // namespace store
