// Reading every record of a catalogue file front to back in large reads:
// the check, the repair and the bulk loader walk whole files this way
// instead of one read per record.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/env.h"

namespace catalog {

// Calls `each(r, record)` for every whole record r = 1, 2, ... of the file
// (records of `recordSize` bytes; record 0, the header, is passed over).
// Returns a DOS error number (0 when the whole file was read).
int ScanRecords(platform::File& file, size_t recordSize,
                const std::function<void(int32_t r, const uint8_t* record)>& each);

}  // namespace catalog
