// An Env whose files live in memory, for fuzz targets and other tests that
// run a catalogue thousands of times: no disk, no system calls, fake time
// that stands still. Names are taken as given, '\' and '/' alike, without a
// drive and without regard to case; a directory exists once it was made
// (the current directory always does). Commits do nothing.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/env.h"

namespace platform {

class MemEnv : public Env {
 public:
  MemEnv() = default;

  int Open(const std::string& dosName, OpenMode mode, std::unique_ptr<File>* out) override;
  bool FileExists(const std::string& dosName) override;
  int Rename(const std::string& dosSource, const std::string& dosTarget) override;
  int Remove(const std::string& dosName) override;
  int MakeDirectory(const std::string& dosName) override;
  int Identify(const std::string& dosName, FileIdentity* id) override;
  int SyncDirectoryOf(const std::string&) override { return 0; }
  int LockDirectoryOf(const std::string& dosName, std::unique_ptr<FileLock>* out) override;
  char CurrentDrive() override { return 'C'; }
  int CurrentDirectory(char, std::string* dir, size_t) override;
  DateTime Now() override;
  int64_t MonotonicMs() override { return 1000000; }
  void SleepMs(int64_t) override {}
  uint8_t PrinterStatus() override { return 0x90; }
  void ResetPrinter() override {}
  int64_t FreeMemory() override { return int64_t{1} << 30; }

  // Every file by its name (as Key() makes it) and its bytes.
  std::map<std::string, std::shared_ptr<std::string>>& Files() { return files_; }
  // Forgets every file and directory.
  void Clear();

  // The name under which a file is kept: separators made '/', upper case.
  static std::string Key(const std::string& dosName);

 private:
  bool DirectoryOf(const std::string& key) const;

  std::map<std::string, std::shared_ptr<std::string>> files_;
  std::set<std::string> directories_;
  bool locked_ = false;
};

}  // namespace platform
