// The AUDIO.CFG record layout: see config_record.h.
#include "config/config_record.h"

#include <algorithm>

namespace config {
namespace {

// Writes the length byte at `offset` and copies at most `capacity` characters after it. Bytes
// after the new length keep their old contents. For example, 20 characters into a capacity-15
// field give length 15 and fill offset+1..offset+15, which stops one byte short of the next
// field's length byte at offset+16.
void PutCounted(RecordBytes& bytes, size_t offset, size_t capacity, std::string_view text) {
  size_t len = std::min(text.size(), capacity);
  bytes[offset] = static_cast<uint8_t>(len);
  std::copy_n(text.begin(), len, bytes.begin() + offset + 1);
}

std::string GetCounted(const uint8_t* bytes, size_t offset, size_t capacity) {
  // Clamping the stored length to the capacity keeps a damaged length byte inside its field. For
  // example, 200 in DataPath reads only bytes 1..60, never the PrinterPort field.
  size_t len = std::min<size_t>(bytes[offset], capacity);
  return std::string(reinterpret_cast<const char*>(bytes + offset + 1), len);
}

}  // namespace

void PutDataPath(RecordBytes& bytes, std::string_view text) {
  PutCounted(bytes, kDataPathOffset, kDataPathCapacity, text);
}

void PutPrinterPort(RecordBytes& bytes, std::string_view text) {
  PutCounted(bytes, kPrinterPortOffset, kPrinterPortCapacity, text);
}

void PutPrinterCode(RecordBytes& bytes, PrinterCodeId id, std::string_view code) {
  PutCounted(bytes, PrinterCodeOffset(id), kPrinterCodeCapacity, code);
}

void PutClassName(RecordBytes& bytes, size_t k, std::string_view name) {
  PutCounted(bytes, ClassNameOffset(k), kClassNameCapacity, name);
}

RecordBytes Encode(const ConfigRecord& rec) {
  // Value-initialised, so every byte after each written length is zero. PutCounted itself leaves
  // those bytes as they were.
  RecordBytes bytes{};
  PutDataPath(bytes, rec.dataPath);
  PutPrinterPort(bytes, rec.printerPort);
  for (size_t i = 0; i < kPrinterCodeCount; ++i) {
    PutPrinterCode(bytes, static_cast<PrinterCodeId>(i), rec.printerCodes[i]);
  }
  for (size_t k = 0; k < kClassNameCount; ++k) PutClassName(bytes, k, rec.classNames[k]);
  return bytes;
}

// Reads each field at the same offset and capacity that Encode writes it with, so
// Decode(Encode(rec)) gives rec back for any record whose texts fit their capacities.
ConfigRecord Decode(const uint8_t* bytes) {
  ConfigRecord rec;
  rec.dataPath = GetCounted(bytes, kDataPathOffset, kDataPathCapacity);
  rec.printerPort = GetCounted(bytes, kPrinterPortOffset, kPrinterPortCapacity);
  for (size_t i = 0; i < kPrinterCodeCount; ++i) {
    rec.printerCodes[i] =
        GetCounted(bytes, PrinterCodeOffset(static_cast<PrinterCodeId>(i)), kPrinterCodeCapacity);
  }
  for (size_t k = 0; k < kClassNameCount; ++k) {
    rec.classNames[k] = GetCounted(bytes, ClassNameOffset(k), kClassNameCapacity);
  }
  return rec;
}

}  // namespace config
