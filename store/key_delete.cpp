// Removing keys: the descent to the item, the replacement of an interior
// item by its predecessor, and the rebalancing of a page that fell below 28
// items by borrowing from or merging with a sibling (the right one unless
// the page is its parent's last child); an empty root gives way to its child.
#include "store/store.h"
#include "store/store_internal.h"

namespace store {

namespace {

// The working state of one DeleteKey.
struct Deletion {
  Store& s;
  IndexFile& x;
  const std::string& key;
  int32_t& dataRef;
  bool tooSmall = false;  // the page just changed has fewer than 28 items

  // Child `i` of page `parent` (page `child`) has dropped to 27 items.
  void Rebalance(int32_t parent, int32_t child, int i) {
    PageView pp(s, x, s.FetchPage(x, parent));
    PageView pc(s, x, s.FetchPage(x, child));
    if (parent == child) pp.Damaged();
    if (i < pp.Count()) {
      FromRight(pp, pc, i + 1);
    } else {
      FromLeft(pp, pc, i);
    }
    pp.MarkDirty();
  }

  // A sibling lends k items, or none when it has exactly 28 (then merge).
  PageView Sibling(PageView& pp, PageView& pc, int32_t page, int* k) {
    PageView sib(s, x, s.FetchPage(x, page));
    if (page == pp.PageNo() || page == pc.PageNo() || sib.Count() < kMinPageItems) sib.Damaged();
    *k = (sib.Count() - (kMinPageItems - 1)) / 2;
    return sib;
  }

  // Separator i of pp stands between pc and its right sibling.
  void FromRight(PageView& pp, PageView& pc, int i) {
    int k = 0;
    PageView sib = Sibling(pp, pc, pp.ChildRef(i), &k);
    Item separator = pp.Get(i);
    PutInt32(separator.data() + kItemChildRef, sib.LeftChild());
    pc.Set(kMinPageItems, separator);
    if (k > 0) {
      pc.CopyFrom(sib, 1, k - 1, kMinPageItems + 1);
      Item up = sib.Get(k);
      sib.SetLeftChild(GetInt32(up.data() + kItemChildRef));
      PutInt32(up.data() + kItemChildRef, sib.PageNo());
      pp.Set(i, up);
      int n = sib.Count();
      sib.SetCount(n - k);
      sib.Shift(k + 1, n, -k);
      pc.SetCount(kMinPageItems - 1 + k);
      tooSmall = false;
      sib.MarkDirty();
    } else {
      pc.CopyFrom(sib, 1, kMinPageItems, kMinPageItems + 1);
      pp.Shift(i + 1, pp.Count(), -1);
      pc.SetCount(kMaxPageItems);
      pp.SetCount(pp.Count() - 1);
      s.FreePage(sib.Slot());
      tooSmall = pp.Count() < kMinPageItems;
    }
    pc.MarkDirty();
  }

  // pc is the last child of pp, behind separator i; its left sibling helps.
  void FromLeft(PageView& pp, PageView& pc, int i) {
    int k = 0;
    PageView sib = Sibling(pp, pc, pp.Child(i - 1), &k);
    Item separator = pp.Get(i);
    if (k > 0) {
      pc.Shift(1, kMinPageItems - 1, k);
      PutInt32(separator.data() + kItemChildRef, pc.LeftChild());
      pc.Set(k, separator);
      int n = sib.Count();
      int m = n + 1 - k;
      pc.CopyFrom(sib, m + 1, n - m, 1);
      Item up = sib.Get(m);
      pc.SetLeftChild(GetInt32(up.data() + kItemChildRef));
      PutInt32(up.data() + kItemChildRef, pc.PageNo());
      pp.Set(i, up);
      sib.SetCount(m - 1);
      pc.SetCount(kMinPageItems - 1 + k);
      tooSmall = false;
      pc.MarkDirty();
    } else {
      PutInt32(separator.data() + kItemChildRef, pc.LeftChild());
      sib.Set(kMinPageItems + 1, separator);
      sib.CopyFrom(pc, 1, kMinPageItems - 1, kMinPageItems + 2);
      sib.SetCount(kMaxPageItems);
      pp.SetCount(pp.Count() - 1);
      s.FreePage(pc.Slot());
      tooSmall = pp.Count() < kMinPageItems;
    }
    sib.MarkDirty();
  }

  // Item `kPrime` of page r gives way to the largest item of subtree p.
  void ReplaceWithPredecessor(int32_t r, int kPrime, int32_t p, int level) {
    if (level > kMaxPathDepth) s.Fail(x.file, p, kIndexDamaged);
    PageView page(s, x, s.FetchPage(x, p));
    int c = page.Count();
    int32_t y = page.ChildRef(c);
    if (y != 0) {
      ReplaceWithPredecessor(r, kPrime, y, level + 1);
      if (tooSmall) Rebalance(p, y, c);
      return;
    }
    PageView target(s, x, s.FetchPage(x, r));
    page.SetChildRef(c, target.ChildRef(kPrime));
    target.Set(kPrime, page.Get(c));
    page.SetCount(c - 1);
    tooSmall = c - 1 < kMinPageItems;
    target.MarkDirty();
    page.MarkDirty();
  }

  void Below(int32_t r, int level) {
    if (r == 0) {
      s.StoreOk = false;
      tooSmall = false;
      return;
    }
    if (level > kMaxPathDepth) s.Fail(x.file, r, kIndexDamaged);
    PageView page(s, x, s.FetchPage(x, r));
    PageSearch found = SearchPage(page, x, key, dataRef);
    int32_t child = page.Child(found.H);
    if (found.Equal()) {
      dataRef = page.DataRef(found.M);
      if (child == 0) {
        int count = page.Count();
        page.SetCount(count - 1);
        tooSmall = count - 1 < kMinPageItems;
        page.Shift(found.M + 1, count, -1);
        page.MarkDirty();
        return;
      }
      ReplaceWithPredecessor(r, found.M, child, level + 1);
    } else {
      Below(child, level + 1);
    }
    if (tooSmall) Rebalance(r, child, found.H);
  }
};

}  // namespace

void Store::DeleteKey(IndexFile& x, int32_t& d, std::string& key) {
  OperationName op(*this, "DeleteKey");
  ClipKey(x, key);
  StoreOk = true;
  Deletion del{*this, x, key, d};
  del.Below(x.Root, 1);
  if (del.tooSmall) {
    PageView root(*this, x, FetchPage(x, x.Root));
    if (root.Count() == 0) {
      x.Root = root.LeftChild();
      FreePage(root.Slot());
    }
  }
  x.PathDepth = 0;
}

}  // namespace store
