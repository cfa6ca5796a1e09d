// The page stack: 29 page images shared by every open index, with strict
// least-recently-used replacement over all slots and deferred writing. A
// dirty page reaches the disk when its slot is taken for another page or its
// index is flushed or closed. Also the store's start-up, which sets it up.
#include <algorithm>
#include <cassert>

#include "store/store.h"
#include "store/store_internal.h"

namespace store {

namespace {

// 29 slots of 2198 bytes, 29 order entries of 2 bytes and the work buffer.
constexpr int64_t kStoreMemory = kPageStackSlots * 2198 + kPageStackSlots * 2 + kWorkBufferSize;

}  // namespace

Store::Store(platform::Env& env, console::Console* con) : env_(env), con_(con) {
  if (env_.FreeMemory() < kStoreMemory) {
    StoreErrorCode = kNoMemoryForPages;
    StoreFatal("", 0);
  }
  images_.assign(kPageStackSlots, {});
  for (int i = 0; i < kPageStackSlots; ++i) {
    pageOrder_[i] = static_cast<uint8_t>(i + 1);
    slots_[i].image = images_[i].data();
  }
}

Store::~Store() = default;

void Store::MakeMostRecent(const PageSlot& slot) {
  uint8_t slotNo = static_cast<uint8_t>(&slot - slots_.data() + 1);
  auto it = std::find(pageOrder_.begin(), pageOrder_.end(), slotNo);
  std::rotate(it, it + 1, pageOrder_.end());
}

// Writes a dirty slot's page to its owner's file (packed in place).
void Store::WriteBack(PageSlot& slot) {
  assert(!slot.Dirty || slot.Owner != nullptr);  // a change no file would receive
  if (!slot.Dirty || slot.Owner == nullptr) return;
  slot.Dirty = false;  // a failed write must not pack the image twice
  PackPage(slot.image, slot.Owner->KeyLength);
  PutRec(slot.Owner->file, slot.PageNo, slot.image);
}

// A page just read must have 0..56 items and keys no longer than the index's.
void Store::CheckPage(IndexFile& x, const PageSlot& slot) {
  int count = static_cast<int8_t>(slot.image[kPageItemCount]);
  bool sound = count >= 0 && count <= kMaxPageItems;
  for (int i = 1; sound && i <= count; ++i) {
    sound = slot.image[kPageItems + (i - 1) * kItemStride + kItemKey] <= x.KeyLength;
  }
  if (!sound) Fail(x.file, slot.PageNo, kIndexDamaged);
}

PageSlot& Store::FetchPage(IndexFile& x, int32_t n) {
  for (PageSlot& slot : slots_) {
    if (slot.Owner == &x && slot.PageNo == n) {
      MakeMostRecent(slot);
      return slot;
    }
  }
  if (n < 1 || n >= x.file.RecordTotal) Fail(x.file, n, kIndexDamaged);
  PageSlot& slot = slots_[pageOrder_[0] - 1];
  WriteBack(slot);
  slot.Owner = nullptr;
  GetRec(x.file, n, slot.image);
  ++pageReads_;
  UnpackPage(slot.image, x.KeyLength);
  slot.Owner = &x;
  slot.PageNo = n;
  slot.Dirty = false;
  CheckPage(x, slot);
  MakeMostRecent(slot);
  return slot;
}

PageSlot& Store::AllocPage(IndexFile& x, int32_t& n) {
  PageSlot& slot = slots_[pageOrder_[0] - 1];
  WriteBack(slot);
  slot.Owner = nullptr;
  n = NewRecordNumber(x.file);
  slot.Owner = &x;
  slot.PageNo = n;
  slot.Dirty = false;
  MakeMostRecent(slot);
  return slot;
}

void Store::FreePage(PageSlot& slot) {
  assert(slot.Owner != nullptr);
  DeleteRec(slot.Owner->file, slot.PageNo);
  slot.Owner = nullptr;
  slot.Dirty = false;
}

void Store::ReleaseIndexPages(IndexFile& x) {
  for (PageSlot& slot : slots_) {
    if (slot.Owner != &x) continue;
    WriteBack(slot);
    slot.Owner = nullptr;
  }
  x.file.RootPage = x.Root;
}

}  // namespace store
