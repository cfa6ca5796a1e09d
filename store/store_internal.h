// Helpers shared by the store's own files: the operation-name record that
// every public operation keeps for the fatal report, typed access to a page
// image in the page stack, and the binary search within one page.
#pragma once

#include <cassert>
#include <cstdint>
#include <cstring>
#include <string>

#include "store/page_layout.h"
#include "store/store.h"

namespace store {

// Registers a public operation's name for the fatal report while it runs.
class OperationName {
 public:
  OperationName(Store& s, const char* name) : s_(s) {
    ++s_.OperationDepth;
    if (s_.OperationDepth == 1) {
      s_.OuterOperation = name;
    } else {
      s_.InnerOperation = name;
    }
  }
  ~OperationName() { --s_.OperationDepth; }
  OperationName(const OperationName&) = delete;
  OperationName& operator=(const OperationName&) = delete;

 private:
  Store& s_;
};

// One item in the widest layout, as carried between pages.
using Item = std::array<uint8_t, kItemStride>;

// A page image in a slot of the page stack. Every item index and every key
// length is checked, so a damaged page ends in the fatal report instead of a
// read or write outside the image. The view does not keep the slot: after
// any call that may fetch another page, fetch the page again. Debug builds
// check at every access that the slot still holds the view's page, so that a
// view kept too long fails there instead of changing another page.
class PageView {
 public:
  PageView(Store& s, IndexFile& x, PageSlot& slot)
      : s_(&s), x_(&x), slot_(&slot), pageNo_(slot.PageNo) {
    assert(Holds());
  }

  int32_t PageNo() const { return pageNo_; }
  PageSlot& Slot() {
    assert(Holds());
    return *slot_;
  }
  int Count() const { return static_cast<int8_t>(Image()[kPageItemCount]); }
  void SetCount(int n) { Image()[kPageItemCount] = static_cast<uint8_t>(n); }
  int32_t LeftChild() const { return GetInt32(Image() + kPageLeftChild); }
  void SetLeftChild(int32_t page) { PutInt32(Image() + kPageLeftChild, page); }

  uint8_t* At(int i) {
    if (i < 1 || i > kMaxPageItems) Damaged();
    return Image() + kPageItems + (i - 1) * kItemStride;
  }
  int32_t DataRef(int i) { return GetInt32(At(i) + kItemDataRef); }
  int32_t ChildRef(int i) { return GetInt32(At(i) + kItemChildRef); }
  void SetChildRef(int i, int32_t page) { PutInt32(At(i) + kItemChildRef, page); }
  // LeftChild for 0, else the ChildRef of item i.
  int32_t Child(int i) { return i == 0 ? LeftChild() : ChildRef(i); }
  std::string Key(int i) {
    const uint8_t* item = At(i);
    int len = item[kItemKey];
    if (len > x_->KeyLength) Damaged();
    return std::string(reinterpret_cast<const char*>(item + kItemKey + 1), len);
  }
  Item Get(int i) {
    Item item;
    std::memcpy(item.data(), At(i), kItemStride);
    return item;
  }
  void Set(int i, const Item& item) { std::memcpy(At(i), item.data(), kItemStride); }
  // Items first..last move `by` places (up when positive), in an order that
  // never overwrites an item before it has moved.
  void Shift(int first, int last, int by) {
    if (first > last) return;
    At(first + by);
    At(last + by);
    std::memmove(At(first + by), At(first), static_cast<size_t>(last - first + 1) * kItemStride);
  }
  // Items first..first+n-1 of `from` to this page from item `to` on.
  void CopyFrom(PageView& from, int first, int n, int to) {
    if (n <= 0) return;
    from.At(first + n - 1);
    At(to + n - 1);
    std::memmove(At(to), from.At(first), static_cast<size_t>(n) * kItemStride);
  }
  void MarkDirty() { Slot().Dirty = true; }
  [[noreturn]] void Damaged() { s_->Fail(x_->file, pageNo_, kIndexDamaged); }

 private:
  // Whether the slot still holds page pageNo_ of the view's index.
  bool Holds() const { return slot_->Owner == x_ && slot_->PageNo == pageNo_; }
  uint8_t* Image() const {
    assert(Holds());
    return slot_->image;
  }

  Store* s_;
  IndexFile* x_;
  PageSlot* slot_;
  int32_t pageNo_;
};

// The binary search of a page for (key, dataRef): afterwards H is the number
// of items below it, and when L - H > 1 item M equals it.
struct PageSearch {
  int L = 1, H = 0, M = 0;
  bool Equal() const { return L - H > 1; }
};

inline PageSearch SearchPage(PageView& page, const IndexFile& x, const std::string& key,
                             int32_t dataRef) {
  PageSearch s;
  s.H = page.Count();
  do {
    s.M = (s.L + s.H) / 2;
    int c = CompareItem(x, key, dataRef, page.At(s.M));
    if (c <= 0) s.H = s.M - 1;
    if (c >= 0) s.L = s.M + 1;
  } while (s.H >= s.L);
  return s;
}

}  // namespace store
