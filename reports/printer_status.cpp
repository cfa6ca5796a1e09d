// The printer status check: see printer_status.h.
#include "reports/printer_status.h"

#include <array>

namespace reports {
namespace {

// Indexed by PrinterState::index, so the order must match 0, 1, 2.
constexpr std::array<std::string_view, 3> PrinterMessages = {"No Error", "Off-Line", "Paper Out"};
constexpr uint8_t kIoError = 0x08;
constexpr uint8_t kSelected = 0x10;
constexpr uint8_t kPaperOut = 0x20;

}  // namespace

uint8_t PrinterStatus(console::Console& con) {
  return con.Env().PrinterStatus();
}

PrinterState PrinterStatusText(uint8_t status) {
  int index = 0;
  // For example 0x10 gives 0, 0x18 or 0x00 give 1, and 0x30 gives 2, because the paper-out test
  // comes last and overrides.
  if ((status & kSelected) == 0 || (status & kIoError) != 0) index = 1;
  if ((status & kPaperOut) != 0) index = 2;
  return {index, PrinterMessages[index]};
}

}  // namespace reports
