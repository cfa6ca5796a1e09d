// The real environment: POSIX files, the local clock, /dev/lp0.
#pragma once

#include <time.h>

#include <string>

#include "platform/env.h"

namespace platform {

// The fields of a broken-down time as the DOS services give them.
DateTime DateTimeOf(const struct tm& tm, int hundredths);

class PosixEnv : public Env {
 public:
  // `baseDir` is the directory that names without a drive are relative to and
  // that CurrentDirectory reports; empty means the process's current directory.
  explicit PosixEnv(std::string baseDir = "");

  int Open(const std::string& dosName, OpenMode mode, std::unique_ptr<File>* out) override;
  bool FileExists(const std::string& dosName) override;
  int Rename(const std::string& dosSource, const std::string& dosTarget) override;
  int Remove(const std::string& dosName) override;
  int MakeDirectory(const std::string& dosName) override;
  int Identify(const std::string& dosName, FileIdentity* id) override;
  int SyncDirectoryOf(const std::string& dosName) override;
  int LockDirectoryOf(const std::string& dosName, std::unique_ptr<FileLock>* out) override;
  char CurrentDrive() override { return 'C'; }
  int CurrentDirectory(char drive, std::string* dir, size_t room) override;
  DateTime Now() override;
  int64_t MonotonicMs() override;
  void SleepMs(int64_t ms) override;
  uint8_t PrinterStatus() override;
  void ResetPrinter() override;
  int64_t FreeMemory() override;

  // Whether commits (File::Sync, SyncDirectoryOf) reach the disk. Tests turn
  // them off: no test can see the difference, and the disk's flushes would
  // only slow them down.
  void SetCommits(bool on) { commits_ = on; }

  // The Linux path a DOS name maps to in this environment.
  std::string MapName(const std::string& dosName) const;
  const std::string& BaseDir() const { return baseDir_; }

 private:
  int OpenFile(const std::string& dosName, OpenMode mode, std::unique_ptr<File>* out);

  std::string baseDir_;
  bool commits_ = true;
};

}  // namespace platform
