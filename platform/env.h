// The one seam between the programs and the operating system.
//
// Everything the design takes from DOS and the PC goes through an Env: files
// under DOS names with DOS error numbers, the current drive and directory, the
// time of day, the monotonic clock that every wait uses, the parallel printer
// port. The programs receive an Env& and never call the OS themselves, so a
// test can swap the Env (FakeEnv: fake time) or wrap it and override a single
// call to inject a fault (EnvWrapper).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// How a file is opened. Names are DOS names (see dos_path.h).
enum class OpenMode {
  kReadWrite,  // existing file, read and write
  kRead,       // existing file, read only
  kCreate,     // create or truncate, read and write; created under the name as given
  kAppend,     // existing file, writes go to the end
};

// What a name stands for on the disk, links followed: its kind, and the
// device and inode that tell whether two names are one file.
enum class FileKind { kRegular, kDirectory, kCharDevice, kBlockDevice, kOther };

struct FileIdentity {
  FileKind kind = FileKind::kOther;
  uint64_t device = 0;
  uint64_t inode = 0;
  bool SameFile(const FileIdentity& other) const {
    return device == other.device && inode == other.inode;
  }
};

// An open file. Every operation returns a DOS error number (0 = success).
// A short read is not an error here: `got` tells how many bytes arrived.
class File {
 public:
  virtual ~File() = default;
  virtual int ReadAt(int64_t offset, void* buf, size_t n, size_t* got) = 0;
  virtual int WriteAt(int64_t offset, const void* buf, size_t n) = 0;
  // Appends at the end of the file (kAppend files; works for any mode).
  virtual int Append(const void* buf, size_t n) = 0;
  virtual int Length(int64_t* length) = 0;
  // Cuts the file to `length` bytes.
  virtual int Truncate(int64_t length) = 0;
  // Commits the data and its length to the disk; the file stays open.
  virtual int Sync() = 0;
  // Closes; further calls return kInvalidHandle.
  virtual int Close() = 0;
  // The Linux path the DOS name resolved to.
  virtual const std::string& Path() const = 0;
  // The file's identity. This one looks up Path(); the real file asks the
  // open descriptor itself, so a rename does not change its answer.
  virtual int Identify(FileIdentity* id) const;
};

// Forwards every call to another File, so a test can override just one.
class FileWrapper : public File {
 public:
  explicit FileWrapper(std::unique_ptr<File> target) : target_(std::move(target)) {}
  File& target() const { return *target_; }

  int ReadAt(int64_t offset, void* buf, size_t n, size_t* got) override {
    return target_->ReadAt(offset, buf, n, got);
  }
  int WriteAt(int64_t offset, const void* buf, size_t n) override {
    return target_->WriteAt(offset, buf, n);
  }
  int Append(const void* buf, size_t n) override { return target_->Append(buf, n); }
  int Length(int64_t* length) override { return target_->Length(length); }
  int Truncate(int64_t length) override { return target_->Truncate(length); }
  int Sync() override { return target_->Sync(); }
  int Close() override { return target_->Close(); }
  const std::string& Path() const override { return target_->Path(); }
  int Identify(FileIdentity* id) const override { return target_->Identify(id); }

 private:
  std::unique_ptr<File> target_;
};

// An exclusive lock held until the object goes (or the process ends).
class FileLock {
 public:
  virtual ~FileLock() = default;
};

// Local wall-clock time, as the DOS date and time services give it.
struct DateTime {
  int year = 0;        // four digits
  int month = 0;       // 1..12
  int day = 0;         // 1..31
  int weekday = 0;     // 0 = Sunday .. 6 = Saturday
  int hour = 0;        // 0..23
  int minute = 0;      // 0..59
  int second = 0;      // 0..59
  int hundredths = 0;  // 0..99
};

class Env {
 public:
  virtual ~Env() = default;

  // The process-wide real environment (POSIX).
  static Env* Default();

  // Opens `dosName` (mapped as dos_path.h says). On success *out holds the
  // file and 0 is returned; on failure a DOS error number and *out is empty.
  virtual int Open(const std::string& dosName, OpenMode mode, std::unique_ptr<File>* out) = 0;
  // True when a directory search finds a regular file under this DOS name.
  virtual bool FileExists(const std::string& dosName) = 0;
  // Replaces `dosTarget` by `dosSource` atomically (rename in one directory).
  virtual int Rename(const std::string& dosSource, const std::string& dosTarget) = 0;
  virtual int Remove(const std::string& dosName) = 0;
  // Makes the directory `dosName` (its parent must exist).
  virtual int MakeDirectory(const std::string& dosName) = 0;
  // The identity of the file `dosName` names, links followed; file not
  // found (2) or path not found (3) when there is none.
  virtual int Identify(const std::string& dosName, FileIdentity* id) = 0;
  // Commits the directory that holds `dosName` (after a rename).
  virtual int SyncDirectoryOf(const std::string& dosName) = 0;
  // Takes an exclusive lock on the directory that holds `dosName`, without
  // waiting. dos::kSharingViolation when another holder has it; path not
  // found (3) when the directory does not exist.
  virtual int LockDirectoryOf(const std::string& dosName, std::unique_ptr<FileLock>* out) = 0;

  // Current drive letter ('C' on Linux) and directory of that drive: the real
  // current directory without its leading '/', with '\' between components
  // ("" at the root), in at most `room` characters: a longer one is
  // shortened from the left, "..." standing for what it leaves out. Returns
  // a DOS error (15 for an invalid drive).
  virtual char CurrentDrive() = 0;
  virtual int CurrentDirectory(char drive, std::string* dir, size_t room) = 0;

  // Local time of day and date.
  virtual DateTime Now() = 0;
  // Monotonic milliseconds; every wait of the programs is measured on it.
  virtual int64_t MonotonicMs() = 0;
  // Sleeps up to `ms` (FakeEnv: advances its clock by exactly `ms`). Returns
  // early when a signal arrives.
  virtual void SleepMs(int64_t ms) = 0;

  // The first parallel port: the printer status byte (bit 3 I/O error, bit 4
  // selected, bit 5 paper out, bit 7 not busy) and the reset pulse.
  virtual uint8_t PrinterStatus() = 0;
  virtual void ResetPrinter() = 0;

  // Free memory in bytes, for the store's start-up check.
  virtual int64_t FreeMemory() = 0;
};

// Forwards every call to another Env, so a test can override just one.
class EnvWrapper : public Env {
 public:
  explicit EnvWrapper(Env* target) : target_(target) {}
  Env* target() const { return target_; }

  int Open(const std::string& n, OpenMode m, std::unique_ptr<File>* out) override {
    return target_->Open(n, m, out);
  }
  bool FileExists(const std::string& n) override { return target_->FileExists(n); }
  int Rename(const std::string& s, const std::string& t) override { return target_->Rename(s, t); }
  int Remove(const std::string& n) override { return target_->Remove(n); }
  int MakeDirectory(const std::string& n) override { return target_->MakeDirectory(n); }
  int Identify(const std::string& n, FileIdentity* id) override { return target_->Identify(n, id); }
  int SyncDirectoryOf(const std::string& n) override { return target_->SyncDirectoryOf(n); }
  int LockDirectoryOf(const std::string& n, std::unique_ptr<FileLock>* out) override {
    return target_->LockDirectoryOf(n, out);
  }
  char CurrentDrive() override { return target_->CurrentDrive(); }
  int CurrentDirectory(char d, std::string* dir, size_t room) override {
    return target_->CurrentDirectory(d, dir, room);
  }
  DateTime Now() override { return target_->Now(); }
  int64_t MonotonicMs() override { return target_->MonotonicMs(); }
  void SleepMs(int64_t ms) override { target_->SleepMs(ms); }
  uint8_t PrinterStatus() override { return target_->PrinterStatus(); }
  void ResetPrinter() override { target_->ResetPrinter(); }
  int64_t FreeMemory() override { return target_->FreeMemory(); }

 private:
  Env* target_;
};

}  // namespace platform
