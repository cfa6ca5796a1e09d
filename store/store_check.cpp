// The checks of record files and index trees: see store_check.h.
#include "store/store_check.h"

#include <algorithm>
#include <cstring>

#include "store/page_layout.h"
#include "store/store.h"

namespace store {
namespace {

std::string Str(int64_t n) {
  return std::to_string(n);
}

// Reads the 4-byte link at the start of record `r`; false when it cannot.
using LinkReader = std::function<bool(int32_t r, int32_t* link)>;

// Record `r` starts at r * recordSize, and the product is taken in 64 bits so large record numbers
// cannot overflow. An error code or a read of fewer than 4 bytes both count as failure. The lambda
// keeps `file` by reference, so the file must outlive the reader.
LinkReader FileLinkReader(platform::File& file, uint16_t recordSize) {
  return [&file, recordSize](int32_t r, int32_t* link) {
    uint8_t b[4];
    size_t got = 0;
    if (file.ReadAt(int64_t{r} * recordSize, b, sizeof b, &got) != 0 || got != sizeof b) {
      return false;
    }
    *link = GetInt32(b);
    return true;
  };
}

// The free chain from FreeHead: links within the file, no loop, FreeCount
// records long. Marks the records it reaches in state.onFreeList.
void CheckFreeChain(const LinkReader& readLink, RecordFileState& state,
                    std::vector<Fault>& faults) {
  // Indexed by record number, with 0 as the header, and rebuilt on every call. A negative
  // recordTotal gives an empty vector rather than a huge one.
  state.onFreeList.assign(static_cast<size_t>(std::max(state.recordTotal, 0)), false);
  // `last` is the highest record number. For example, 5 whole records give last = 4, so a
  // FreeCount of 7 is reported and a FreeCount of 4 passes.
  const int32_t last = state.recordTotal - 1;
  if (state.FreeCount < 0 || state.FreeCount > std::max(last, 0)) {
    faults.push_back({0, "the header counts " + Str(state.FreeCount) +
                             " free records, but the file has " + Str(std::max(last, 0)) +
                             " records after the header"});
  }
  // The record whose link led to `r`. The value 0 stands for the header, so the first fault can
  // say "the free list starts at".
  int32_t holder = 0;
  int32_t r = state.FreeHead;
  int64_t length = 0;
  // -1 ends the chain. A FreeHead of -1 is an empty chain of length 0.
  while (r != -1) {
    // The range test comes before the onFreeList lookup, which keeps that index in bounds. A head
    // or link of 0 (the header) is rejected here.
    if (r < 1 || r > last) {
      faults.push_back({holder, (holder == 0 ? std::string("the free list starts at record ")
                                             : "the free-list link of record " + Str(holder) +
                                                   " names record ") +
                                    Str(r) + ", outside the file's records 1.." + Str(last)});
      return;
    }
    // A record met a second time proves a loop. For example, 3 -> 2 -> 3 stops when 3 comes round
    // again, so the walk always ends.
    if (state.onFreeList[r]) {
      faults.push_back(
          {r, "the free list runs in a circle: record " + Str(r) + " is reached a second time"});
      return;
    }
    state.onFreeList[r] = true;
    ++length;
    holder = r;
    // On success `r` becomes the next link. `holder` already names the record just left.
    if (!readLink(r, &r)) {
      faults.push_back({holder, "the free-list link of record " + Str(holder) + " cannot be read"});
      return;
    }
  }
  // Reached only when the chain ended cleanly at -1, because every other fault returns first.
  if (length != state.FreeCount) {
    faults.push_back({0, "the free list holds " + Str(length) + " records, but the header counts " +
                             Str(state.FreeCount)});
  }
}

// The walk of one tree.
struct TreeWalk {
  // The walk borrows the reader, the file state, the visitor and the fault list by reference. It
  // lives only inside one CheckTree call.
  const PageReader& read;
  uint8_t keyLength;
  bool duplicates;
  const RecordFileState& file;
  const ItemVisitor& visit;
  std::vector<Fault>& faults;
  // Indexed by page number and sized by CheckTree to recordTotal before the walk starts.
  std::vector<bool> inTree;
  // Stays 0 until the first leaf is met. That leaf's depth then becomes the depth every later leaf
  // must match.
  int leafDepth = 0;
  TreeShape shape;
  static constexpr int kNamedItems = 10;  // items out of order named one by one
  // Counts every item out of order, but only the first kNamedItems get a fault of their own.
  // CheckTree adds one summary fault for the rest.
  int64_t outOfOrder = 0;
  bool havePrevious = false;
  std::string previousKey;
  int32_t previousRef = 0;

  // Whether (key, ref) belongs after the previous item of the walk.
  bool Follows(const std::string& key, int32_t ref) const {
    // The first item of the walk always follows.
    if (!havePrevious) return true;
    int c = previousKey.compare(key);
    if (c != 0) return c < 0;
    // Equal keys are in order only when duplicates are allowed and the data reference strictly
    // grows. An identical (key, ref) pair is therefore always out of order.
    return duplicates && previousRef < ref;
  }

  void Item(int32_t page, int i, const uint8_t* item) {
    // The key's length byte. After the fault it is clamped to keyLength, so the copy below stays
    // inside the item's key field.
    int len = item[kItemKey];
    if (len > keyLength) {
      faults.push_back({page, "page " + Str(page) + " item " + Str(i) + " has a key of " +
                                  Str(len) + " characters; the index's keys have at most " +
                                  Str(keyLength)});
      len = keyLength;
    }
    std::string key(reinterpret_cast<const char*>(item + kItemKey + 1), static_cast<size_t>(len));
    int32_t ref = GetInt32(item + kItemDataRef);
    // Because of the &&, outOfOrder grows only for items that break the order.
    if (!Follows(key, ref) && ++outOfOrder <= kNamedItems) {
      faults.push_back({page, "page " + Str(page) + " item " + Str(i) + " is out of key order: \"" +
                                  key + "\" (record " + Str(ref) + ") comes after \"" +
                                  previousKey + "\" (record " + Str(previousRef) + ")"});
    }
    // An out-of-order item still becomes the item to compare against. For example, if item 3's key
    // is raised above later keys, the fault is named at item 4 and not at item 3.
    havePrevious = true;
    previousKey = key;
    previousRef = ref;
    ++shape.items;
    // The visitor receives every item, including those out of order.
    if (visit) visit(key, ref);
  }

  // Depth 1 is the root. A parent of 0 means the link came from the header.
  void Visit(int32_t page, int32_t parent, int depth) {
    const std::string from = parent == 0 ? "the header" : "page " + Str(parent);
    // Checked before inTree is indexed, so a bad link such as 99 in a 4-record file cannot read
    // outside the vector.
    if (page < 1 || page >= file.recordTotal) {
      faults.push_back({parent, from + " links to page " + Str(page) +
                                    ", outside the file's pages 1.." + Str(file.recordTotal - 1)});
      return;
    }
    // The depth limit stops a walk that descends without end before another page is read.
    if (depth > kMaxPathDepth) {
      faults.push_back(
          {page, "the tree is deeper than " + Str(kMaxPathDepth) + " levels at page " + Str(page)});
      return;
    }
    // This also catches a page that is its own child.
    if (inTree[page]) {
      faults.push_back(
          {page, "page " + Str(page) + " is reached twice in the tree (again from " + from + ")"});
      return;
    }
    inTree[page] = true;
    // The page is counted before the free-list test, so a page that is both in the tree and on the
    // free list still shows up in shape.pages.
    ++shape.pages;
    // The size test guards against an onFreeList shorter than recordTotal.
    if (page < static_cast<int32_t>(file.onFreeList.size()) && file.onFreeList[page]) {
      faults.push_back({page, "page " + Str(page) + " is both in the tree and on the free list"});
      return;
    }
    std::vector<uint8_t> image(kPageImageSize);
    if (!read(page, image.data())) {
      faults.push_back({page, "page " + Str(page) + " cannot be read"});
      return;
    }
    // The count byte is read as signed, so a byte of 128 or more becomes negative and fails `count
    // < least`.
    const int count = static_cast<int8_t>(image[kPageItemCount]);
    const bool root = parent == 0;
    const int least = root ? 1 : kMinPageItems;
    if (count < least || count > kMaxPageItems) {
      faults.push_back(
          {page,
           (root ? "the root page " : "page ") + Str(page) + " holds " + Str(count) + " items; " +
               (root ? "a root holds 1" : "a page below the root holds " + Str(kMinPageItems)) +
               " to " + Str(kMaxPageItems)});
      // A count from 1 up to least - 1 breaks the rule but its items can still be read, so the
      // walk goes on. A count of 0 or above kMaxPageItems stops here.
      if (count < 1 || count > kMaxPageItems) return;  // nothing in it can be trusted
    }
    // Items are numbered from 1. Item i lies (i - 1) strides past kPageItems.
    auto itemAt = [&](int i) { return image.data() + kPageItems + (i - 1) * kItemStride; };
    // Link 0 is the page's left child. Link i is the child that follows item i.
    auto child = [&](int i) {
      return i == 0 ? GetInt32(image.data() + kPageLeftChild) : GetInt32(itemAt(i) + kItemChildRef);
    };
    // The left child decides whether the page is a leaf. The first item that disagrees raises one
    // fault and ends the scan.
    const bool leaf = child(0) == 0;
    for (int i = 1; i <= count; ++i) {
      if ((child(i) == 0) != leaf) {
        faults.push_back(
            {page, "page " + Str(page) + " has child links for some items and none for others"});
        break;
      }
    }
    if (leaf) {
      if (leafDepth == 0) leafDepth = depth;
      if (depth != leafDepth) {
        faults.push_back({page, "leaf page " + Str(page) + " lies " + Str(depth) +
                                    " levels down, other leaves " + Str(leafDepth)});
      }
      // The height is the deepest leaf met, even when leaves disagree on depth.
      shape.height = std::max(shape.height, depth);
    }
    // This is an in-order walk: the left subtree first, then each item followed by the subtree
    // after it. That order is what lets Follows check key order across pages.
    for (int i = 0; i <= count; ++i) {
      if (i > 0) Item(page, i, itemAt(i));
      if (child(i) != 0) Visit(child(i), page, depth + 1);
    }
  }
};

// Resets `state`, then fills it from the file length and the header. It returns false when the
// free chain cannot be walked.
bool ReadHeaderFields(platform::File& file, uint16_t recordSize, RecordFileState& state,
                      std::vector<Fault>& faults) {
  state = RecordFileState{};
  int64_t length = 0;
  if (file.Length(&length) != 0) {
    faults.push_back({0, "the length of the file cannot be read"});
    return false;
  }
  // The number of records is clamped to INT32_MAX so the int32 field cannot overflow on a huge
  // file.
  state.recordTotal = static_cast<int32_t>(std::min<int64_t>(length / recordSize, INT32_MAX));
  // For example, 2832 bytes with 733-byte records gives 3 whole records and 633 trailing bytes.
  state.trailingBytes = length - int64_t{state.recordTotal} * recordSize;
  uint8_t header[kHeaderBytes];
  size_t got = 0;
  if (length < kHeaderBytes || file.ReadAt(0, header, sizeof header, &got) != 0 ||
      got != sizeof header) {
    faults.push_back({0, "the file is too short to hold its header"});
    // Keeps recordTotal non-negative, because the caller sizes onFreeList from it.
    state.recordTotal = std::max(state.recordTotal, 0);
    return false;
  }
  state.FreeHead = GetInt32(header + kHeaderFreeHead);
  state.FreeCount = GetInt32(header + kHeaderFreeCount);
  state.RootPage = GetInt32(header + kHeaderRootPage);
  state.RecordSize = GetUint16(header + kHeaderRecordSize);
  // With a different record size every record offset would be wrong, so the free chain is not
  // walked.
  if (state.RecordSize != recordSize) {
    faults.push_back({0, "the header names records of " + Str(state.RecordSize) +
                             " bytes; the file is used with " + Str(recordSize)});
    return false;
  }
  // The header fits but a whole record does not. This happens when the record size is larger than
  // the file.
  if (state.recordTotal < 1) {
    faults.push_back({0, "the file is too short to hold its header"});
    return false;
  }
  // Trailing bytes are reported but do not stop the free-chain check.
  if (state.trailingBytes != 0) {
    faults.push_back({state.recordTotal, "the file ends in " + Str(state.trailingBytes) +
                                             " bytes that are not a whole record"});
  }
  return true;
}

}  // namespace

std::vector<Fault> CheckRecordFile(platform::File& file, uint16_t recordSize,
                                   RecordFileState& state) {
  std::vector<Fault> faults;
  if (!ReadHeaderFields(file, recordSize, state, faults)) {
    // After a failed header read the free chain counts as empty, but it still has recordTotal
    // entries so that CheckTree can index it.
    state.onFreeList.assign(static_cast<size_t>(std::max(state.recordTotal, 0)), false);
    return faults;
  }
  CheckFreeChain(FileLinkReader(file, recordSize), state, faults);
  return faults;
}

std::vector<Fault> CheckTree(const PageReader& read, uint8_t keyLength, bool duplicates,
                             int32_t root, const RecordFileState& file, const ItemVisitor& visit,
                             TreeShape* shape) {
  std::vector<Fault> faults;
  // Aggregate initialisation leaves the counters and the previous-item fields at their defaults.
  // inTree is sized on the next line.
  TreeWalk walk{read, keyLength, duplicates, file, visit, faults, {}};
  walk.inTree.assign(static_cast<size_t>(std::max(file.recordTotal, 0)), false);
  // A root of 0 means no keys. The tree is not walked and shape stays all zero.
  if (root != 0) walk.Visit(root, 0, 1);
  if (walk.outOfOrder > TreeWalk::kNamedItems) {
    faults.push_back(
        {0, Str(walk.outOfOrder - TreeWalk::kNamedItems) + " more items are out of key order"});
  }
  // Pages lost to the tree: a few by number, the rest counted.
  constexpr int kNamedLostPages = 10;
  int lost = 0;
  // Record 0 is the header and is never a page. Every other page must be in the tree or on the
  // free chain.
  for (int32_t p = 1; p < file.recordTotal; ++p) {
    bool free = p < static_cast<int32_t>(file.onFreeList.size()) && file.onFreeList[p];
    if (walk.inTree[p] || free) continue;
    if (++lost <= kNamedLostPages) {
      faults.push_back({p, "page " + Str(p) + " is neither in the tree nor on the free list"});
    }
  }
  if (lost > kNamedLostPages) {
    faults.push_back({0, Str(lost - kNamedLostPages) +
                             " more pages are neither in the tree nor on the free list"});
  }
  // The shape is copied even when faults were found.
  if (shape) *shape = walk.shape;
  return faults;
}

PageReader FilePageReader(platform::File& file, uint8_t keyLength) {
  const int pageSize = PageSize(keyLength);
  return [&file, keyLength, pageSize](int32_t page, uint8_t* image) {
    // The image is cleared first, so a failed or short read never leaves bytes from an earlier
    // page.
    std::memset(image, 0, kPageImageSize);
    size_t got = 0;
    if (file.ReadAt(int64_t{page} * pageSize, image, static_cast<size_t>(pageSize), &got) != 0 ||
        got != static_cast<size_t>(pageSize)) {
      return false;
    }
    // Turns the pageSize bytes read into the kPageImageSize image layout that TreeWalk reads.
    UnpackPage(image, keyLength);
    return true;
  };
}

std::vector<Fault> CheckIndexFile(platform::File& file, uint8_t keyLength, bool duplicates,
                                  RecordFileState& state, const ItemVisitor& visit,
                                  TreeShape* shape) {
  std::vector<Fault> faults =
      CheckRecordFile(file, static_cast<uint16_t>(PageSize(keyLength)), state);
  // The tree is skipped when the header names another page size or the file holds no whole record.
  // Only the record-file faults are returned then.
  if (state.RecordSize != PageSize(keyLength) || state.recordTotal < 1) return faults;
  std::vector<Fault> tree = CheckTree(FilePageReader(file, keyLength), keyLength, duplicates,
                                      state.RootPage, state, visit, shape);
  faults.insert(faults.end(), tree.begin(), tree.end());
  return faults;
}

namespace {

// Copies only the header fields the handle holds. onFreeList is left empty until CheckFreeChain
// fills it.
RecordFileState OpenState(const DataFile& f) {
  RecordFileState state;
  state.FreeHead = f.FreeHead;
  state.FreeCount = f.FreeCount;
  state.RootPage = f.RootPage;
  state.RecordSize = f.RecordSize;
  state.recordTotal = f.RecordTotal;
  return state;
}

}  // namespace

std::vector<Fault> CheckOpenDataFile(Store&, DataFile& f) {
  std::vector<Fault> faults;
  if (!f.file) return faults;
  RecordFileState state = OpenState(f);
  // Uses the handle's own record size, not the header copy, to place each link.
  CheckFreeChain(FileLinkReader(*f.file, f.fileRecordSize), state, faults);
  return faults;
}

std::vector<Fault> CheckOpenIndex(Store& s, IndexFile& x, const ItemVisitor& visit,
                                  TreeShape* shape) {
  std::vector<Fault> faults;
  if (!x.file.file) return faults;
  RecordFileState state = OpenState(x.file);
  platform::File& file = *x.file.file;
  CheckFreeChain(FileLinkReader(file, x.file.fileRecordSize), state, faults);
  PageReader fromDisk = FilePageReader(file, x.KeyLength);
  // A page held in the page stack by this index is read from there, so changes not yet written are
  // checked. Any other page is read from disk. Slots are numbered from 1.
  PageReader read = [&](int32_t page, uint8_t* image) {
    for (int slot = 1; slot <= kPageStackSlots; ++slot) {
      const PageSlot& held = s.Slot(slot);
      if (held.Owner == &x && held.PageNo == page) {
        std::memcpy(image, held.image, kPageImageSize);
        return true;
      }
    }
    return fromDisk(page, image);
  };
  // `state.onFreeList` was filled by CheckFreeChain above, so CheckTree can find pages that are
  // both free and in the tree.
  std::vector<Fault> tree = CheckTree(read, x.KeyLength, x.Duplicates, x.Root, state, visit, shape);
  faults.insert(faults.end(), tree.begin(), tree.end());
  return faults;
}

}  // namespace store
