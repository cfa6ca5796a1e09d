// The printer status check made before every report: the status byte of the
// first parallel port and the message it stands for.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/console.h"

namespace reports {

// The status byte of the first parallel port, whatever port the reports go
// to: bit 3 I/O error, bit 4 selected, bit 5 out of paper, bit 7 not busy.
uint8_t PrinterStatus(console::Console& con);

// One of the PrinterMessages: 0 "No Error", 1 "Off-Line", 2 "Paper Out".
struct PrinterState {
  int index;
  std::string_view text;
};

// Off-line (1) when the printer is not selected or reports an I/O error;
// out of paper (2) whenever bit 5 is set, off line or not; else 0.
PrinterState PrinterStatusText(uint8_t status);

}  // namespace reports
