// The result of the last file operation: see io_status.h.
#include "platform/io_status.h"

namespace platform {
namespace {

int lastResult = 0;

}  // namespace

uint8_t IoStatus() {
  return static_cast<uint8_t>(lastResult & 0xFF);
}

int NoteIoResult(int dosCode) {
  lastResult = dosCode;
  return dosCode;
}

}  // namespace platform
