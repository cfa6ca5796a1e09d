// The on-disk layouts of the keyed record store, written down once: the
// header record of every record file, the B-tree page of an index file, and
// the conversion between a page on disk and its image in the page stack.
//
// Record file: records of RecordSize bytes back to back, record R at byte
// R * RecordSize. Record 0 is the header:
//   0  int32  FreeHead    first record of the free list, -1 when empty
//   4  int32  FreeCount   records on the free list
//   8  int32  RootPage    root page of an index (0 = no keys); 0 in a data file
//   12 uint16 RecordSize  record length the file was made with
//   14 ...    zero bytes
// A free record starts with the int32 number of the next free record (-1 ends
// the chain).
//
// Index page (a record of 56 * KeyLength + 509 bytes):
//   0  int8   ItemCount   items in use, 1..56
//   1  int32  LeftChild   page of the keys below item 1; 0 in a leaf
//   5  56 item slots of KeyLength + 9 bytes:
//        0 int32 DataRef   record number the key stands for
//        4 int32 ChildRef  page of the keys between this item and the next
//        8 byte  length of the key (0..KeyLength), then KeyLength bytes
// In memory every page uses the widest slot (39 bytes, key field 31 bytes),
// so the tree code sees one layout whatever the key length.
//
// All integers are little-endian and are read and written byte by byte.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

namespace store {

constexpr int kMaxKeyLen = 30;
constexpr int kMaxPageItems = 56;
constexpr int kMinPageItems = 28;
constexpr int kPageStackSlots = 29;
// Levels the position path records. A tree of int32 page numbers whose pages
// hold at least 28 items (the root at least one) has at most 8 levels, so a
// deeper path can only come from a damaged file.
constexpr int kMaxPathDepth = 16;

constexpr int kMaxDataRecSize = 905;
constexpr int kMinDataRecSize = 14;
constexpr int kWorkBufferSize = 2198;
constexpr int kMaxNameLength = 66;

// Header record.
constexpr int kHeaderFreeHead = 0;
constexpr int kHeaderFreeCount = 4;
constexpr int kHeaderRootPage = 8;
constexpr int kHeaderRecordSize = 12;
constexpr int kHeaderBytes = 14;

// Page.
constexpr int kPageItemCount = 0;
constexpr int kPageLeftChild = 1;
constexpr int kPageItems = 5;
constexpr int kItemDataRef = 0;
constexpr int kItemChildRef = 4;
constexpr int kItemKey = 8;
constexpr int kItemStride = kMaxKeyLen + 9;                               // 39: the slot in memory
constexpr int kPageImageSize = kPageItems + kMaxPageItems * kItemStride;  // 2189

// Record length of an index page for a key length.
constexpr int PageSize(int keyLength) {
  return kPageItems + kMaxPageItems * (keyLength + 9);
}

inline int32_t GetInt32(const uint8_t* p) {
  return static_cast<int32_t>(uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 |
                              uint32_t{p[3]} << 24);
}
inline void PutInt32(uint8_t* p, int32_t v) {
  uint32_t u = static_cast<uint32_t>(v);
  p[0] = static_cast<uint8_t>(u);
  p[1] = static_cast<uint8_t>(u >> 8);
  p[2] = static_cast<uint8_t>(u >> 16);
  p[3] = static_cast<uint8_t>(u >> 24);
}
inline uint16_t GetUint16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}
inline void PutUint16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

namespace detail {

// Moves one slot of kSize bytes (9..38) whose source and destination may
// overlap: every byte is loaded before any is stored, in whole words.
template <int kSize>
inline void MoveSlot(uint8_t* dst, const uint8_t* src) {
  constexpr int kWords = kSize / 8;
  uint64_t words[kWords];
  uint64_t tail;
  for (int k = 0; k < kWords; ++k) std::memcpy(&words[k], src + 8 * k, 8);
  std::memcpy(&tail, src + kSize - 8, 8);
  for (int k = 0; k < kWords; ++k) std::memcpy(dst + 8 * k, &words[k], 8);
  std::memcpy(dst + kSize - 8, &tail, 8);
}

template <int kDiskStride>
void PackSlots(uint8_t* image) {
  for (int i = 1; i <= kMaxPageItems; ++i) {
    MoveSlot<kDiskStride>(image + kPageItems + (i - 1) * kDiskStride,
                          image + kPageItems + (i - 1) * kItemStride);
  }
}

template <int kDiskStride>
void UnpackSlots(uint8_t* image) {
  for (int i = kMaxPageItems; i >= 1; --i) {
    MoveSlot<kDiskStride>(image + kPageItems + (i - 1) * kItemStride,
                          image + kPageItems + (i - 1) * kDiskStride);
  }
}

using SlotMover = void (*)(uint8_t*);

template <int... kKeyLengths>
constexpr std::array<SlotMover, sizeof...(kKeyLengths)> Packers(
    std::integer_sequence<int, kKeyLengths...>) {
  return {&PackSlots<kKeyLengths + 9>...};
}

template <int... kKeyLengths>
constexpr std::array<SlotMover, sizeof...(kKeyLengths)> Unpackers(
    std::integer_sequence<int, kKeyLengths...>) {
  return {&UnpackSlots<kKeyLengths + 9>...};
}

// Indexed by key length 0..29.
inline constexpr auto kPackers = Packers(std::make_integer_sequence<int, kMaxKeyLen>());
inline constexpr auto kUnpackers = Unpackers(std::make_integer_sequence<int, kMaxKeyLen>());

}  // namespace detail

// Moves the 56 item slots of an image from the 39-byte stride down to the
// disk stride of `keyLength`, first slot first. Nothing moves for key length
// 30 (or more).
inline void PackPage(uint8_t* image, int keyLength) {
  if (keyLength >= 0 && keyLength < kMaxKeyLen) detail::kPackers[keyLength](image);
}

// The reverse of PackPage, last slot first.
inline void UnpackPage(uint8_t* image, int keyLength) {
  if (keyLength >= 0 && keyLength < kMaxKeyLen) detail::kUnpackers[keyLength](image);
}

}  // namespace store
