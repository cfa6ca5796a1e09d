// Fuzz target: any bytes as AUDIO.CFG, read as both programs read it.
// Checks: a file shorter than one record has no record; otherwise discprep
// starts from the first record's bytes and `audio` takes the last complete
// record, each field the counted string at its offset cut to its capacity;
// the record written back and read again is the same record.
#include <cstring>
#include <string>

#include "config/config_file.h"
#include "platform/fuzz_support.h"

namespace {

using platform::fuzz::Expect;

// The counted string at `offset`, as the layout defines it.
std::string Field(const uint8_t* record, size_t offset, size_t capacity) {
  size_t length = record[offset] < capacity ? record[offset] : capacity;
  return std::string(reinterpret_cast<const char*>(record + offset + 1), length);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::Env& env = platform::fuzz::FuzzEnv();
  platform::fuzz::WriteFile(config::kConfigFileName, data, size);
  const size_t records = size / config::kRecordSize;

  config::RecordBytes first{};
  config::ConfigLoad load = config::ReadFirstConfigRecord(env, &first);
  config::ConfigRecord rec;
  config::ConfigLoad lastLoad = config::ReadConfigFile(env, &rec);
  Expect(load == lastLoad, "both readings find the same number of records");
  if (records == 0) {
    Expect(load == config::ConfigLoad::kNoCompleteRecord, "no complete record");
    return 0;
  }
  Expect(load == config::ConfigLoad::kLoaded, "a complete record is read");
  Expect(std::memcmp(first.data(), data, config::kRecordSize) == 0, "discprep reads record 0");

  const uint8_t* last = data + (records - 1) * config::kRecordSize;
  Expect(rec.dataPath == Field(last, config::kDataPathOffset, config::kDataPathCapacity),
         "DataPath of the last record");
  Expect(rec.printerPort == Field(last, config::kPrinterPortOffset, config::kPrinterPortCapacity),
         "PrinterPort of the last record");
  for (size_t i = 0; i < config::kPrinterCodeCount; ++i) {
    auto id = static_cast<config::PrinterCodeId>(i);
    Expect(rec.printerCodes[i] ==
               Field(last, config::PrinterCodeOffset(id), config::kPrinterCodeCapacity),
           "a printer code of the last record");
  }
  for (size_t k = 0; k < config::kClassNameCount; ++k) {
    Expect(rec.classNames[k] == Field(last, config::ClassNameOffset(k), config::kClassNameCapacity),
           "a class name of the last record");
  }
  config::RecordBytes again = config::Encode(rec);
  Expect(config::Decode(again.data()) == rec, "the record written back reads the same");
  return 0;
}
