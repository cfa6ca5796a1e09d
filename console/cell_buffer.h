// The 80 x 25 text screen: cells of a code page 437 character byte and an
// attribute byte (background * 16 + foreground, bit 7 blink). It is the single
// source of truth that every kit operation, the clock and the store's error
// window write into, like the video memory it replaces.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <string>

namespace console {

constexpr int kColumns = 80;
constexpr int kRows = 25;

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

enum class CursorShape { kHidden, kUnderline, kBlock };

struct CellBuffer {
  std::array<Cell, kColumns * kRows> cells{};

  // Columns and rows count from 1. Out-of-range positions are the caller's bug
  // and are ignored by the writers; At takes only valid ones (checked in
  // debug builds: past the right edge it would reach the next row's cells).
  static bool Valid(int col, int row) {
    return col >= 1 && col <= kColumns && row >= 1 && row <= kRows;
  }
  Cell& At(int col, int row) {
    assert(Valid(col, row));
    return cells[(row - 1) * kColumns + (col - 1)];
  }
  const Cell& At(int col, int row) const {
    assert(Valid(col, row));
    return cells[(row - 1) * kColumns + (col - 1)];
  }

  // The 4000-byte image (character, attribute per cell, row by row).
  void FromImage(const uint8_t* image4000);
  void ToImage(uint8_t* image4000) const;
  // Row `row` as its 80 character bytes.
  std::string RowBytes(int row) const;

  bool operator==(const CellBuffer& other) const {
    return std::memcmp(cells.data(), other.cells.data(), sizeof cells) == 0;
  }
};

// attribute = bg * 16 + fg; a foreground above 15 is the colour 128 lower
// with the blink bit (132 = blinking red).
inline uint8_t ColorAttr(int fg, int bg) {
  int attr = ((bg & 0x07) << 4) | (fg & 0x0F);
  if (fg > 15) attr |= 0x80;
  return static_cast<uint8_t>(attr);
}

}  // namespace console
