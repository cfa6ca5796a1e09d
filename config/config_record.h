// The settings record of AUDIO.CFG, shared by `audio` (reader) and
// `discprep` (writer), and its 679-byte layout.
//
// The file is a sequence of 679-byte records without a header. Every text
// field is a counted string: a capacity N takes N + 1 bytes, the first holds
// the length 0..N, the characters follow, and the bytes after the length are
// not significant. Characters are single bytes of the DOS code page. Fields,
// back to back, little-endian offsets:
//
//   offset  bytes  field
//        0     61  DataPath           capacity 60, e.g. C:\MUSIC\ (prefix of every data file name)
//       61     16  PrinterPort        capacity 15, device or file name of printed reports
//       77  14x16  the printer codes  capacity 15 each, raw bytes to send, in PrinterCodeId order
//      301  27x14  ClassNames         capacity 13 each; entry k (0..25) is class letter 'A'+k,
//                                     entry 26 the class labelled "A1"; empty = unused
//
// 61 + 16 + 14 * 16 + 27 * 14 = 679.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace config {

constexpr size_t kRecordSize = 679;
using RecordBytes = std::array<uint8_t, kRecordSize>;

constexpr size_t kDataPathOffset = 0;
constexpr size_t kDataPathCapacity = 60;
constexpr size_t kPrinterPortOffset = 61;
constexpr size_t kPrinterPortCapacity = 15;
constexpr size_t kPrinterCodesOffset = 77;
constexpr size_t kPrinterCodeCapacity = 15;
constexpr size_t kPrinterCodeCount = 14;
constexpr size_t kClassNamesOffset = 301;
constexpr size_t kClassNameCapacity = 13;
constexpr size_t kClassNameCount = 27;

// The longest DataPath that works: every data file name is DataPath followed
// by the file's own name, of which the longest (DISCARIA.DAT, AUDTITLE.DAT,
// AUDTITLE.NDX) has 12 characters, and the store keeps 66 characters of a
// name, so a longer path would cut names short and run two files into one.
constexpr size_t kMaxDataPathLength = 66 - 12;

static_assert(kPrinterPortOffset == kDataPathOffset + kDataPathCapacity + 1);
static_assert(kPrinterCodesOffset == kPrinterPortOffset + kPrinterPortCapacity + 1);
static_assert(kClassNamesOffset ==
              kPrinterCodesOffset + kPrinterCodeCount * (kPrinterCodeCapacity + 1));
static_assert(kRecordSize == kClassNamesOffset + kClassNameCount * (kClassNameCapacity + 1));

// The printer codes in their order in the record.
enum PrinterCodeId : size_t {
  FormFeedCode,
  NlqCode,
  DraftCode,
  Pitch10Code,
  Pitch12Code,
  Pitch15Code,
  DoubleWidthOnCode,
  DoubleWidthOffCode,
  UnderlineOnCode,
  UnderlineOffCode,
  CondensedOnCode,
  CondensedOffCode,
  EmphasizedOnCode,
  EmphasizedOffCode,
};

// Offset of printer code `id` in the record.
constexpr size_t PrinterCodeOffset(PrinterCodeId id) {
  return kPrinterCodesOffset + id * (kPrinterCodeCapacity + 1);
}
// Offset of class name entry `k` (0..26) in the record.
constexpr size_t ClassNameOffset(size_t k) {
  return kClassNamesOffset + k * (kClassNameCapacity + 1);
}

// The record with its counted strings as raw bytes (length at most the
// field's capacity). A PrinterCode holds the bytes sent to the printer, not
// text, and may contain the byte 0; an empty one sends nothing.
struct ConfigRecord {
  std::string dataPath;                                     // capacity 60
  std::string printerPort;                                  // capacity 15
  std::array<std::string, kPrinterCodeCount> printerCodes;  // capacity 15 each
  std::array<std::string, kClassNameCount> classNames;      // capacity 13 each
  bool operator==(const ConfigRecord&) const = default;
};

// The 679 bytes of `rec`, every text cut to its field's capacity and the bytes
// after each length zero.
RecordBytes Encode(const ConfigRecord& rec);

// The record held in `bytes` (679 of them). A length byte above its field's
// capacity (a damaged file) is read as the capacity, so nothing is read
// outside the field.
ConfigRecord Decode(const uint8_t* bytes);

// Field writers: store `text` as the counted string of one field of `bytes`,
// cut to the field's capacity. The bytes after the new length keep what they
// held.
void PutDataPath(RecordBytes& bytes, std::string_view text);
void PutPrinterPort(RecordBytes& bytes, std::string_view text);
void PutPrinterCode(RecordBytes& bytes, PrinterCodeId id, std::string_view code);
// REQUIRES: k < kClassNameCount.
void PutClassName(RecordBytes& bytes, size_t k, std::string_view name);

}  // namespace config
