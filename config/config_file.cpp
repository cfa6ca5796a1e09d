// Reading and replacing AUDIO.CFG: see config_file.h.
#include "config/config_file.h"

#include <memory>
#include <string>

#include "platform/dos_error.h"
#include "platform/program_stop.h"

namespace config {
namespace {

constexpr char kTemporaryName[] = "AUDIO.CFG.new";

enum class Which { kFirst, kLast };

// Opens AUDIO.CFG and reads its first or last complete record into *out.
ConfigLoad ReadRecord(platform::Env& env, Which which, RecordBytes* out) {
  std::unique_ptr<platform::File> file;
  if (env.Open(kConfigFileName, platform::OpenMode::kRead, &file) != dos::kOk) {
    return ConfigLoad::kMissing;
  }
  const std::string what = std::string("cannot read ") + kConfigFileName;
  int64_t length = 0;
  if (int rc = file->Length(&length); rc != dos::kOk) platform::IoErrorStop(what, rc);
  const int64_t records = length / static_cast<int64_t>(kRecordSize);
  if (records == 0) {
    file->Close();
    return ConfigLoad::kNoCompleteRecord;
  }
  const int64_t index = which == Which::kFirst ? 0 : records - 1;
  RecordBytes bytes;
  size_t got = 0;
  int rc =
      file->ReadAt(index * static_cast<int64_t>(kRecordSize), bytes.data(), bytes.size(), &got);
  if (rc == dos::kOk && got != bytes.size()) rc = dos::kDiskReadError;
  if (rc != dos::kOk) platform::IoErrorStop(what, rc);
  file->Close();  // opened for reading only: nothing can be lost here
  *out = bytes;
  return ConfigLoad::kLoaded;
}

// Removes the temporary file and stops with the I/O error `rc`.
[[noreturn]] void WriteFailed(platform::Env& env, int rc) {
  env.Remove(kTemporaryName);
  platform::IoErrorStop(std::string("cannot write ") + kConfigFileName, rc);
}

}  // namespace

ConfigLoad ReadConfigFile(platform::Env& env, ConfigRecord* out) {
  RecordBytes bytes;
  ConfigLoad load = ReadRecord(env, Which::kLast, &bytes);
  if (load == ConfigLoad::kLoaded) *out = Decode(bytes.data());
  return load;
}

ConfigLoad ReadFirstConfigRecord(platform::Env& env, RecordBytes* out) {
  return ReadRecord(env, Which::kFirst, out);
}

void WriteConfigFileAtomically(platform::Env& env, const RecordBytes& record) {
  std::unique_ptr<platform::File> file;
  if (int rc = env.Open(kTemporaryName, platform::OpenMode::kCreate, &file); rc != dos::kOk) {
    WriteFailed(env, rc);
  }
  int rc = file->WriteAt(0, record.data(), record.size());
  if (rc == dos::kOk) rc = file->Sync();
  const int closeRc = file->Close();
  if (rc == dos::kOk) rc = closeRc;
  if (rc == dos::kOk) rc = env.Rename(kTemporaryName, kConfigFileName);
  if (rc != dos::kOk) WriteFailed(env, rc);
  // The new file is in place; a directory that cannot be committed is still
  // reported, since the replacement may not survive a power loss.
  if (int dirRc = env.SyncDirectoryOf(kConfigFileName); dirRc != dos::kOk) {
    platform::IoErrorStop(std::string("cannot write ") + kConfigFileName, dirRc);
  }
}

}  // namespace config
