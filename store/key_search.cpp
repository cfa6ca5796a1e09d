// Finding keys and walking an index in key order, forwards and backwards.
// Each index handle keeps one position: the pages from the root down to the
// current item and the item or child index taken at each level.
#include <algorithm>
#include <cstring>

#include "store/store.h"
#include "store/store_internal.h"

namespace store {

void ClipKey(const IndexFile& x, std::string& key) {
  if (key.size() > x.KeyLength) key.resize(x.KeyLength);
}

int CompareItem(const IndexFile& x, const std::string& key, int32_t dataRef, const uint8_t* item) {
  size_t itemLen = std::min<size_t>(item[kItemKey], kMaxKeyLen);
  size_t common = std::min(key.size(), itemLen);
  int c = std::memcmp(key.data(), item + kItemKey + 1, common);
  if (c != 0) return c < 0 ? -1 : 1;
  if (key.size() != itemLen) return key.size() < itemLen ? -1 : 1;
  if (!x.Duplicates) return 0;
  int32_t itemRef = GetInt32(item + kItemDataRef);
  return dataRef < itemRef ? -1 : (dataRef > itemRef ? 1 : 0);
}

// One level deeper on the position path, at page `page`.
void Store::DescendTo(IndexFile& x, int32_t page) {
  if (x.PathDepth >= kMaxPathDepth) Fail(x.file, page, kIndexDamaged);
  ++x.PathDepth;
  x.Path[x.PathDepth] = {page, 0};
}

// Searches for (key, dataRef); FindKey and SearchKey search for (key, 0),
// which in an index with duplicates lies below every item of the key. A hit
// leaves the position on the equal item and its DataRef in `d`; a miss
// leaves it on the largest item below, or none.
void Store::LocateKey(IndexFile& x, int32_t& d, std::string& key, int32_t dataRef) {
  ClipKey(x, key);
  StoreOk = false;
  x.PathDepth = 0;
  int32_t r = x.Root;
  while (r != 0 && !StoreOk) {
    DescendTo(x, r);
    PageView page(*this, x, FetchPage(x, r));
    PageSearch s = SearchPage(page, x, key, dataRef);
    if (s.Equal()) {
      d = page.DataRef(s.M);
      s.H = s.M;
      StoreOk = true;
    }
    r = page.Child(s.H);
    x.Path[x.PathDepth].PathIndex = s.H;
  }
  if (!StoreOk && x.PathDepth > 0) {
    while (x.PathDepth > 1 && x.Path[x.PathDepth].PathIndex == 0) --x.PathDepth;
    if (x.Path[x.PathDepth].PathIndex == 0) x.PathDepth = 0;
  }
}

void Store::FindKey(IndexFile& x, int32_t& d, std::string& key) {
  OperationName op(*this, "FindKey");
  LocateKey(x, d, key);
  if (!StoreOk && x.Duplicates) {
    std::string wanted = key;
    NextKey(x, d, key);
    StoreOk = StoreOk && key == wanted;
  }
}

void Store::SearchKey(IndexFile& x, int32_t& d, std::string& key) {
  OperationName op(*this, "SearchKey");
  LocateKey(x, d, key);
  if (!StoreOk) NextKey(x, d, key);
}

void Store::FindItem(IndexFile& x, int32_t d, std::string& key) {
  OperationName op(*this, "FindItem");
  LocateKey(x, d, key, d);
  if (!StoreOk) x.PathDepth = 0;
}

void Store::NextKey(IndexFile& x, int32_t& d, std::string& key) {
  OperationName op(*this, "NextKey");
  int32_t r = x.Root;
  if (x.PathDepth != 0) {
    PathLevel& at = x.Path[x.PathDepth];
    PageView page(*this, x, FetchPage(x, at.PathPage));
    r = page.ChildRef(at.PathIndex);
  }
  while (r != 0) {
    DescendTo(x, r);
    r = PageView(*this, x, FetchPage(x, r)).LeftChild();
  }
  if (x.PathDepth != 0) {
    PageView page(*this, x, FetchPage(x, x.Path[x.PathDepth].PathPage));
    while (x.PathDepth > 1 && page.Count() == x.Path[x.PathDepth].PathIndex) {
      --x.PathDepth;
      page = PageView(*this, x, FetchPage(x, x.Path[x.PathDepth].PathPage));
    }
    PathLevel& at = x.Path[x.PathDepth];
    if (at.PathIndex < page.Count()) {
      ++at.PathIndex;
      key = page.Key(at.PathIndex);
      d = page.DataRef(at.PathIndex);
    } else {
      x.PathDepth = 0;
    }
  }
  StoreOk = x.PathDepth != 0;
}

void Store::PrevKey(IndexFile& x, int32_t& d, std::string& key) {
  OperationName op(*this, "PrevKey");
  int32_t r = x.Root;
  if (x.PathDepth != 0) {
    PathLevel& at = x.Path[x.PathDepth];
    PageView page(*this, x, FetchPage(x, at.PathPage));
    --at.PathIndex;
    r = page.Child(at.PathIndex);
  }
  while (r != 0) {
    PageView page(*this, x, FetchPage(x, r));
    DescendTo(x, r);
    x.Path[x.PathDepth].PathIndex = page.Count();
    r = page.ChildRef(page.Count());
  }
  if (x.PathDepth != 0) {
    PageView page(*this, x, FetchPage(x, x.Path[x.PathDepth].PathPage));
    while (x.PathDepth > 1 && x.Path[x.PathDepth].PathIndex == 0) {
      --x.PathDepth;
      page = PageView(*this, x, FetchPage(x, x.Path[x.PathDepth].PathPage));
    }
    PathLevel& at = x.Path[x.PathDepth];
    if (at.PathIndex > 0) {
      key = page.Key(at.PathIndex);
      d = page.DataRef(at.PathIndex);
    } else {
      x.PathDepth = 0;
    }
  }
  StoreOk = x.PathDepth != 0;
}

}  // namespace store
