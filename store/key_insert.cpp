// Entering keys: the descent to the leaf, the insertion into a page, the
// split of a full page into two halves of 28 with the middle item passed up,
// and the growth of the tree by a new root.
#include "store/store.h"
#include "store/store_internal.h"

namespace store {

namespace {

// The working state of one AddKey.
struct Insertion {
  Store& s;
  IndexFile& x;
  const std::string& key;
  int32_t dataRef;
  Item carried{};       // the item being passed up
  bool passUp = false;  // a split (or the new item) still travels upwards

  // Puts the carried item at position h + 1 of page r, splitting r when full.
  void PutCarried(int32_t r, int h) {
    PageView page(s, x, s.FetchPage(x, r));
    int count = page.Count();
    if (count < kMaxPageItems) {
      page.SetCount(count + 1);
      page.Shift(h + 1, count, 1);
      page.Set(h + 1, carried);
      passUp = false;
    } else {
      Split(page, h);
    }
    page.MarkDirty();
  }

  // The lower 28 items stay in `page`, the upper 28 go to a new page on its
  // right, and the middle one of the 57 becomes the carried item.
  void Split(PageView& page, int h) {
    int32_t n = 0;
    PageView right(s, x, s.AllocPage(x, n));
    Item pass;
    if (h <= kMinPageItems) {
      if (h < kMinPageItems) {
        pass = page.Get(kMinPageItems);
        page.Shift(h + 1, kMinPageItems - 1, 1);
        page.Set(h + 1, carried);
      } else {
        pass = carried;
      }
      right.CopyFrom(page, kMinPageItems + 1, kMinPageItems, 1);
    } else {
      int hr = h - kMinPageItems;
      pass = page.Get(kMinPageItems + 1);
      right.CopyFrom(page, kMinPageItems + 2, hr - 1, 1);
      right.Set(hr, carried);
      right.CopyFrom(page, h + 1, kMaxPageItems - h, hr + 1);
    }
    page.SetCount(kMinPageItems);
    right.SetCount(kMinPageItems);
    right.SetLeftChild(GetInt32(pass.data() + kItemChildRef));
    PutInt32(pass.data() + kItemChildRef, n);
    carried = pass;
    right.MarkDirty();
  }

  void Below(int32_t r, int level) {
    if (r == 0) {
      carried.fill(0);
      PutInt32(carried.data() + kItemDataRef, dataRef);
      PutInt32(carried.data() + kItemChildRef, 0);
      carried[kItemKey] = static_cast<uint8_t>(key.size());
      std::memcpy(carried.data() + kItemKey + 1, key.data(), key.size());
      passUp = true;
      return;
    }
    if (level > kMaxPathDepth) s.Fail(x.file, r, kIndexDamaged);
    PageView page(s, x, s.FetchPage(x, r));
    PageSearch found = SearchPage(page, x, key, dataRef);
    if (found.Equal()) {
      s.StoreOk = false;
      passUp = false;
      return;
    }
    Below(page.Child(found.H), level + 1);
    if (passUp) PutCarried(r, found.H);
  }
};

}  // namespace

void Store::AddKey(IndexFile& x, int32_t d, std::string& key) {
  OperationName op(*this, "AddKey");
  ClipKey(x, key);
  StoreOk = true;
  Insertion ins{*this, x, key, d};
  ins.Below(x.Root, 1);
  if (ins.passUp) {
    int32_t oldRoot = x.Root;
    PageView root(*this, x, AllocPage(x, x.Root));
    root.SetCount(1);
    root.SetLeftChild(oldRoot);
    root.Set(1, ins.carried);
    root.MarkDirty();
  }
  x.PathDepth = 0;
}

}  // namespace store
