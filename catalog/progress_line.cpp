// The progress line: see progress_line.h.
#include "catalog/progress_line.h"

#include "console/text.h"

namespace catalog {

void ProgressLine::Show(int64_t done, int64_t total) {
  // A zero or negative total shows 100%; e.g. 450 of 1000 bytes gives 45.
  int percent = total > 0 ? static_cast<int>(done * 100 / total) : 100;
  // shown_ starts at -1, so the first call always draws.
  if (percent == shown_) return;
  shown_ = percent;
  con_.PutCentred(row_, fg_, bg_, what_ + "... " + console::IntText(percent) + "%");
  con_.Present();
}

}  // namespace catalog
