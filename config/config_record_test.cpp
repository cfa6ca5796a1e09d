// The AUDIO.CFG record: every field at its offset, cut to its capacity, and
// read back safely from damaged bytes.
#include "config/config_record.h"

#include <gtest/gtest.h>

#include <string>

namespace config {
namespace {

// A record whose every field holds a text that names it.
ConfigRecord Distinct() {
  // Printer code i is the two bytes ESC, i+1, and class k is "Class" followed by k, so no two
  // fields hold the same bytes and a field read at the wrong offset shows up.
  ConfigRecord rec;
  rec.dataPath = "C:\\MUSIC\\";
  rec.printerPort = "LPT2";
  for (size_t i = 0; i < kPrinterCodeCount; ++i) {
    rec.printerCodes[i] = std::string{27, static_cast<char>(i + 1)};
  }
  for (size_t k = 0; k < kClassNameCount; ++k) {
    rec.classNames[k] = "Class" + std::to_string(k);
  }
  return rec;
}

// Trusts the length byte unchecked; this is only used on buffers from Encode, where the length
// never exceeds the capacity.
std::string Counted(const RecordBytes& b, size_t offset) {
  return std::string(reinterpret_cast<const char*>(&b[offset + 1]), b[offset]);
}

TEST(ConfigRecord, EveryFieldSitsAtItsOffset) {
  const RecordBytes b = Encode(Distinct());
  EXPECT_EQ(b.size(), 679u);
  EXPECT_EQ(Counted(b, 0), "C:\\MUSIC\\");
  EXPECT_EQ(Counted(b, 61), "LPT2");
  // 77 + 16 * i, so the last code (i = 13) sits at 77 + 208 = 285.
  const size_t codeOffsets[kPrinterCodeCount] = {77,  93,  109, 125, 141, 157, 173,
                                                 189, 205, 221, 237, 253, 269, 285};
  for (size_t i = 0; i < kPrinterCodeCount; ++i) {
    EXPECT_EQ(Counted(b, codeOffsets[i]), (std::string{27, static_cast<char>(i + 1)})) << i;
  }
  for (size_t k = 0; k < kClassNameCount; ++k) {
    // 301 + 14 * k; k = 26 gives 665, the check that follows.
    EXPECT_EQ(Counted(b, 301 + 14 * k), "Class" + std::to_string(k)) << k;
  }
  EXPECT_EQ(Counted(b, 665), "Class26");  // the class labelled A1 ends the record
}

TEST(ConfigRecord, UnusedBytesOfAFreshRecordAreZero) {
  ConfigRecord rec;
  rec.dataPath = "C:\\";
  const RecordBytes b = Encode(rec);
  EXPECT_EQ(b[0], 3);
  // Bytes 0..3 hold the length 3 and "C:\"; every other field is empty, so its length byte is 0 as
  // well.
  for (size_t i = 4; i < b.size(); ++i) ASSERT_EQ(b[i], 0) << i;
}

TEST(ConfigRecord, DecodeReadsBackWhatEncodeWrote) {
  const ConfigRecord rec = Distinct();
  EXPECT_EQ(Decode(Encode(rec).data()), rec);
}

TEST(ConfigRecord, TextsAreCutToTheirCapacity) {
  ConfigRecord rec;
  // Each text is longer than its field: 70 > 60, 20 > 15, 16 > 15 and 14 > 13.
  rec.dataPath = std::string(70, 'D');
  rec.printerPort = std::string(20, 'P');
  rec.printerCodes[EmphasizedOffCode] = std::string(16, '\x01');
  rec.classNames[26] = "Miscellaneous!";  // 14 characters
  const RecordBytes b = Encode(rec);
  EXPECT_EQ(b[0], 60);
  EXPECT_EQ(b[61], 15);  // the path spills neither into the port ...
  EXPECT_EQ(b[77], 0);   // ... nor the port into FormFeedCode
  const ConfigRecord back = Decode(b.data());
  EXPECT_EQ(back.dataPath, std::string(60, 'D'));
  EXPECT_EQ(back.printerPort, std::string(15, 'P'));
  EXPECT_EQ(back.printerCodes[EmphasizedOffCode], std::string(15, '\x01'));
  EXPECT_EQ(back.classNames[26], "Miscellaneous");
}

TEST(ConfigRecord, DamagedLengthBytesReadNoFurtherThanTheField) {
  RecordBytes b = Encode(Distinct());
  // 200 exceeds capacity 60, so Decode reads 60 bytes: the 9 path characters, then the zeros
  // Encode left. 255 at 665 clamps to 13, ending at byte 678, the last of the record.
  b[0] = 200;
  b[665] = 255;
  const ConfigRecord rec = Decode(b.data());
  EXPECT_EQ(rec.dataPath.size(), 60u);
  EXPECT_EQ(rec.dataPath.substr(0, 9), "C:\\MUSIC\\");
  EXPECT_EQ(rec.classNames[26].size(), 13u);
  EXPECT_EQ(rec.classNames[26].substr(0, 7), "Class26");
}

TEST(ConfigRecord, FieldWritersLeaveTheRestOfTheRecordAsItWas) {
  RecordBytes b;
  // The pattern i * 7 + 1 gives neighbouring bytes different values, so an untouched byte can be
  // told apart from a rewritten one.
  for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>(i * 7 + 1);
  const RecordBytes before = b;
  PutDataPath(b, "C:\\");
  PutPrinterPort(b, "PRN");
  PutPrinterCode(b, NlqCode, std::string{27, 120, 1});
  PutClassName(b, 26, "Opera");
  for (size_t i = 0; i < b.size(); ++i) {
    // Each written range is the length byte plus the text: "C:\" covers 0..3, "PRN" 61..64, the
    // three NLQ bytes 93..96 (77 + 16), and "Opera" 665..670.
    bool written = i <= 3 || (i >= 61 && i <= 64) || (i >= 93 && i <= 96) || (i >= 665 && i <= 670);
    if (!written) {
      ASSERT_EQ(b[i], before[i]) << i;
    }
  }
  const ConfigRecord rec = Decode(b.data());
  EXPECT_EQ(rec.dataPath, "C:\\");
  EXPECT_EQ(rec.printerPort, "PRN");
  EXPECT_EQ(rec.printerCodes[NlqCode], (std::string{27, 120, 1}));
  EXPECT_EQ(rec.classNames[26], "Opera");
}

}  // namespace
}  // namespace config
