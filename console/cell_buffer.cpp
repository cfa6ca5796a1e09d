// The 80 x 25 cell buffer: see cell_buffer.h.
#include "console/cell_buffer.h"

namespace console {

// Image byte 2i is cell i's character and 2i + 1 its attribute; cell i is row i / 80 + 1, column i
// % 80 + 1. All 4000 bytes are read.
void CellBuffer::FromImage(const uint8_t* image4000) {
  for (size_t i = 0; i < cells.size(); ++i) {
    cells[i].ch = image4000[2 * i];
    cells[i].attr = image4000[2 * i + 1];
  }
}

void CellBuffer::ToImage(uint8_t* image4000) const {
  for (size_t i = 0; i < cells.size(); ++i) {
    image4000[2 * i] = cells[i].ch;
    image4000[2 * i + 1] = cells[i].attr;
  }
}

std::string CellBuffer::RowBytes(int row) const {
  std::string text(kColumns, ' ');
  // A row outside 1..25 gives 80 blanks rather than reaching At, which asserts on invalid
  // positions.
  if (row < 1 || row > kRows) return text;
  for (int col = 1; col <= kColumns; ++col) text[col - 1] = static_cast<char>(At(col, row).ch);
  return text;
}

}  // namespace console
