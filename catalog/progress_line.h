// The progress line of a long pass over the catalogue: "Searching... 45%"
// centred on a row, shown at once whenever the percentage changes, so that
// a large catalogue visibly keeps the program busy.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "console/console.h"

namespace catalog {

class ProgressLine {
 public:
  ProgressLine(console::Console& con, int row, int fg, int bg, std::string what)
      : con_(con), row_(row), fg_(fg), bg_(bg), what_(std::move(what)) {}

  // `done` of `total` (bytes read): writes the line and presents the screen
  // when the whole percentage differs from the one shown.
  void Show(int64_t done, int64_t total);

 private:
  console::Console& con_;
  int row_, fg_, bg_;
  std::string what_;
  int shown_ = -1;
};

}  // namespace catalog
