// Writing the derived parts of the store's files anew, for recovery and for
// loading in bulk: a record file's free chain and header from the set of its
// free records, and a whole index file from its items, built bottom-up.
//
// Both work on closed files, straight through the Env: no handle of the
// store may be open on a file while it is rewritten or replaced.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/env.h"
#include "store/page_layout.h"

namespace store {

// One item of an index: a key of up to kMaxKeyLen characters and its data
// reference. Items order by key (byte by byte, a prefix first), then by data
// reference, as in an index that allows duplicate keys.
struct IndexItem {
  std::array<char, kMaxKeyLen> key{};
  uint8_t length = 0;
  int32_t dataRef = 0;

  IndexItem() = default;
  IndexItem(const std::string& text, int32_t ref);
  std::string Key() const { return std::string(key.data(), length); }
};
bool operator<(const IndexItem& a, const IndexItem& b);
bool operator==(const IndexItem& a, const IndexItem& b);

// Rewrites the header and the free chain of the record file `dosName`, made
// with records of `recordSize` bytes: the records in `freeRecords` (numbers
// 1 .. records - 1, ascending, each once) are chained in that order, the
// lowest first, so that it is the first to be reused; the first four bytes
// of each become its link, nothing else of it changes. RootPage is kept.
// Bytes after the last whole record are cut off. Commits the file. Returns a
// DOS error number (0 done).
int RewriteFreeList(platform::Env& env, const std::string& dosName, uint16_t recordSize,
                    const std::vector<int32_t>& freeRecords);

// Writes the index file `dosName` anew for keys of `keyLength` (1..30)
// characters, duplicates allowed, holding `items` (sorted here; an item that
// occurs twice is kept once; keys are clipped to `keyLength`): pages are
// filled from the smallest key up, the leaves first, every page but the root
// holding 28 to 56 items and all leaves at one depth, and no page is free.
// The new file is written beside the old one, committed, renamed over it and
// the directory committed, so that a crash leaves either file whole.
// Returns a DOS error number (0 done).
int ReplaceIndexFile(platform::Env& env, const std::string& dosName, uint8_t keyLength,
                     std::vector<IndexItem> items);

// The name a file is written under before it replaces `dosName`: the same
// name with its last character turned into '$' (the same length, so that a
// name that fits fits twice).
std::string ReplacementName(const std::string& dosName);

}  // namespace store
