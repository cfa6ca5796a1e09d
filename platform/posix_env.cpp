// The real environment: see posix_env.h.
#include "platform/posix_env.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysinfo.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "platform/dos_error.h"
#include "platform/dos_path.h"
#include "platform/io_status.h"

namespace platform {
namespace {

// The identity `stat` (links followed) or `fstat` gave.
FileIdentity IdentityOf(const struct stat& st) {
  // The device and inode together tell one file from another. The kind comes from the mode bits.
  FileIdentity id;
  id.kind = S_ISREG(st.st_mode)   ? FileKind::kRegular
            : S_ISDIR(st.st_mode) ? FileKind::kDirectory
            : S_ISCHR(st.st_mode) ? FileKind::kCharDevice
            : S_ISBLK(st.st_mode) ? FileKind::kBlockDevice
                                  : FileKind::kOther;
  id.device = st.st_dev;
  id.inode = st.st_ino;
  return id;
}

int IdentifyPath(const std::string& path, FileIdentity* id) {
  struct stat st;
  // An empty path, for example the mapping of an empty name, is reported missing without calling
  // stat.
  if (path.empty()) return dos::kFileNotFound;
  if (::stat(path.c_str(), &st) != 0) return dos::FromErrno(errno);
  *id = IdentityOf(st);
  return dos::kOk;
}

// Every operation notes its result for IoStatus.
class PosixFile : public File {
 public:
  // Owns the descriptor. commits_ is copied at open, so a later change on the env does not reach
  // files already open.
  PosixFile(int fd, std::string path, bool commits)
      : fd_(fd), path_(std::move(path)), commits_(commits) {}
  ~PosixFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  int ReadAt(int64_t offset, void* buf, size_t n, size_t* got) override {
    // Each public operation wraps a private helper in NoteIoResult so IoStatus sees its outcome.
    // Path and Identify are not recorded.
    return NoteIoResult(ReadAll(offset, buf, n, got));
  }
  int WriteAt(int64_t offset, const void* buf, size_t n) override {
    return NoteIoResult(WriteAll(buf, n, offset));
  }
  int Append(const void* buf, size_t n) override { return NoteIoResult(WriteAll(buf, n, -1)); }
  int Length(int64_t* length) override { return NoteIoResult(LengthOfFile(length)); }
  int Truncate(int64_t length) override { return NoteIoResult(CutTo(length)); }
  int Sync() override { return NoteIoResult(Commit()); }
  int Close() override { return NoteIoResult(CloseFile()); }
  const std::string& Path() const override { return path_; }
  int Identify(FileIdentity* id) const override {
    struct stat st;
    if (fd_ < 0) return dos::kInvalidHandle;
    if (::fstat(fd_, &st) != 0) return dos::FromErrno(errno);
    *id = IdentityOf(st);
    return dos::kOk;
  }

 private:
  // Reads up to `n` bytes at `offset`; `got` tells how many arrived.
  int ReadAll(int64_t offset, void* buf, size_t n, size_t* got) {
    *got = 0;
    if (fd_ < 0) return dos::kInvalidHandle;
    auto* p = static_cast<char*>(buf);
    // pread may return fewer bytes than asked, so the loop continues. EINTR is retried. A return
    // of 0 is end of file and ends the loop with success and a short count.
    while (*got < n) {
      ssize_t r = ::pread(fd_, p + *got, n - *got, offset + static_cast<int64_t>(*got));
      if (r < 0) {
        if (errno == EINTR) continue;
        return dos::FromErrno(errno);
      }
      if (r == 0) break;
      *got += static_cast<size_t>(r);
    }
    return dos::kOk;
  }

  // Writes all `n` bytes at `offset`, or at the end of the file when
  // `offset` is negative.
  int WriteAll(const void* buf, size_t n, int64_t offset) {
    if (fd_ < 0) return dos::kInvalidHandle;
    const auto* p = static_cast<const char*>(buf);
    size_t done = 0;
    while (done < n) {
      // A negative offset uses write, which goes to the end only on a descriptor opened with
      // O_APPEND (kAppend). pread and pwrite never move the file position.
      ssize_t w = offset < 0
                      ? ::write(fd_, p + done, n - done)
                      : ::pwrite(fd_, p + done, n - done, offset + static_cast<int64_t>(done));
      if (w < 0) {
        if (errno == EINTR) continue;
        return WriteError(errno);
      }
      // A write of zero bytes would loop forever, so it is reported as a write error.
      if (w == 0) return dos::kDiskWriteError;
      done += static_cast<size_t>(w);
    }
    return dos::kOk;
  }

  int LengthOfFile(int64_t* length) {
    *length = 0;
    if (fd_ < 0) return dos::kInvalidHandle;
    struct stat st;
    if (::fstat(fd_, &st) != 0) return dos::FromErrno(errno);
    *length = st.st_size;
    return dos::kOk;
  }

  int CutTo(int64_t length) {
    if (fd_ < 0) return dos::kInvalidHandle;
    // ftruncate is retried while a signal interrupts it.
    while (::ftruncate(fd_, length) != 0) {
      if (errno != EINTR) return WriteError(errno);
    }
    return dos::kOk;
  }

  // fdatasync commits the data and whatever metadata reading it back needs
  // (the length), which is all a commit here promises.
  int Commit() {
    if (fd_ < 0) return dos::kInvalidHandle;
    if (!commits_) return dos::kOk;
    // EINVAL and EROFS mean the file cannot be synced (a special file or a read-only filesystem),
    // so they count as success.
    if (::fdatasync(fd_) != 0 && errno != EINVAL && errno != EROFS) return WriteError(errno);
    return dos::kOk;
  }

  int CloseFile() {
    if (fd_ < 0) return dos::kInvalidHandle;
    int rc = ::close(fd_);
    // fd_ is cleared even when close fails, so later calls return kInvalidHandle and the
    // destructor does not close it again.
    fd_ = -1;
    return rc == 0 ? dos::kOk : WriteError(errno);
  }

  // A failed write is a write error unless the OS names a clearer cause.
  static int WriteError(int err) {
    int code = dos::FromErrno(err);
    return code == dos::kDiskReadError ? dos::kDiskWriteError : code;
  }

  int fd_;
  std::string path_;
  bool commits_;
};

class DirectoryLock : public FileLock {
 public:
  // The flock lasts as long as this descriptor is open. Destroying the lock closes it and releases
  // the directory.
  explicit DirectoryLock(int fd) : fd_(fd) {}
  ~DirectoryLock() override { ::close(fd_); }

 private:
  int fd_;
};

// The directory part of a Linux path ("." when there is none).
std::string DirectoryOf(const std::string& path) {
  // "/a/b" gives "/a", "/x" gives "/", and "x" gives ".".
  std::string::size_type slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string ProcessCurrentDirectory() {
  char buf[PATH_MAX];
  // If getcwd fails, the root is used.
  if (::getcwd(buf, sizeof buf) == nullptr) return "/";
  return buf;
}

}  // namespace

// struct tm counts years from 1900 and months from 0. Both are shifted to calendar values, and
// weekday keeps tm_wday (0 is Sunday).
DateTime DateTimeOf(const struct tm& tm, int hundredths) {
  DateTime t;
  t.year = tm.tm_year + 1900;
  t.month = tm.tm_mon + 1;
  t.day = tm.tm_mday;
  t.weekday = tm.tm_wday;
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  t.second = tm.tm_sec;
  t.hundredths = hundredths;
  return t;
}

// The default stats the path, following links, instead of the open descriptor.
int File::Identify(FileIdentity* id) const {
  return IdentifyPath(Path(), id);
}

Env* Env::Default() {
  // A single PosixEnv is created on the first call and shared by every caller.
  static PosixEnv env;
  return &env;
}

PosixEnv::PosixEnv(std::string baseDir) : baseDir_(std::move(baseDir)) {
  // An empty base becomes the process's current directory at construction time, so a later chdir
  // does not move it.
  if (baseDir_.empty()) baseDir_ = ProcessCurrentDirectory();
}

std::string PosixEnv::MapName(const std::string& dosName) const {
  return MapDosName(dosName, baseDir_);
}

int PosixEnv::Open(const std::string& dosName, OpenMode mode, std::unique_ptr<File>* out) {
  // Every return path of OpenFile passes through here, so IoStatus records each open.
  return NoteIoResult(OpenFile(dosName, mode, out));
}

int PosixEnv::OpenFile(const std::string& dosName, OpenMode mode, std::unique_ptr<File>* out) {
  out->reset();
  std::string path = MapName(dosName);
  if (path.empty()) return dos::kFileNotFound;
  int flags = O_CLOEXEC;
  switch (mode) {
    case OpenMode::kReadWrite:
      flags |= O_RDWR;
      break;
    case OpenMode::kRead:
      flags |= O_RDONLY;
      break;
    case OpenMode::kCreate:
      // kCreate makes the file or empties an existing one.
      flags |= O_RDWR | O_CREAT | O_TRUNC;
      break;
    case OpenMode::kAppend:
      // kAppend is write-only, so reads through such a handle fail.
      flags |= O_WRONLY | O_APPEND;
      break;
  }
  int fd;
  do {
    fd = ::open(path.c_str(), flags, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return dos::FromErrno(errno);
  struct stat st;
  // open can succeed on a directory with read-only flags, so directories are refused with access
  // denied.
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    return dos::kAccessDenied;
  }
  *out = std::make_unique<PosixFile>(fd, path, commits_);
  return dos::kOk;
}

bool PosixEnv::FileExists(const std::string& dosName) {
  std::string path = MapName(dosName);
  struct stat st;
  // Only regular files count. Directories and devices give false.
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int PosixEnv::Rename(const std::string& dosSource, const std::string& dosTarget) {
  // An existing target is replaced by rename. Neither Rename nor Remove records its result for
  // IoStatus.
  if (::rename(MapName(dosSource).c_str(), MapName(dosTarget).c_str()) != 0) {
    return dos::FromErrno(errno);
  }
  return dos::kOk;
}

int PosixEnv::Remove(const std::string& dosName) {
  if (::unlink(MapName(dosName).c_str()) != 0) return dos::FromErrno(errno);
  return dos::kOk;
}

int PosixEnv::MakeDirectory(const std::string& dosName) {
  std::string path = MapName(dosName);
  if (path.empty()) return dos::kPathNotFound;
  // The 0777 mode is narrowed by the process umask.
  if (::mkdir(path.c_str(), 0777) != 0) return dos::FromErrno(errno);
  return dos::kOk;
}

int PosixEnv::Identify(const std::string& dosName, FileIdentity* id) {
  return IdentifyPath(MapName(dosName), id);
}

int PosixEnv::SyncDirectoryOf(const std::string& dosName) {
  // With commits off, the directory is not synced either.
  if (!commits_) return dos::kOk;
  std::string dir = DirectoryOf(MapName(dosName));
  // Syncing the directory makes new, renamed or removed entries in it durable. errno is saved
  // before close can overwrite it.
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return dos::FromErrno(errno);
  int rc = ::fsync(fd);
  int err = errno;
  ::close(fd);
  // EINVAL means the filesystem cannot sync a directory, which counts as success.
  return rc == 0 || err == EINVAL ? dos::kOk : dos::FromErrno(err);
}

int PosixEnv::LockDirectoryOf(const std::string& dosName, std::unique_ptr<FileLock>* out) {
  out->reset();
  // The lock covers the directory that holds the named file, not the file. LOCK_NB makes a held
  // lock fail at once, and EWOULDBLOCK becomes kSharingViolation.
  std::string dir = DirectoryOf(MapName(dosName));
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? dos::kPathNotFound : dos::FromErrno(errno);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int err = errno;
    ::close(fd);
    return err == EWOULDBLOCK ? dos::kSharingViolation : dos::FromErrno(err);
  }
  *out = std::make_unique<DirectoryLock>(fd);
  return dos::kOk;
}

int PosixEnv::CurrentDirectory(char drive, std::string* dir, size_t room) {
  dir->clear();
  // Lower-case letters are raised. Any value below 'A', such as 0, means the default drive C.
  char upper = (drive >= 'a' && drive <= 'z') ? static_cast<char>(drive - 32) : drive;
  if (upper != 'C' && upper >= 'A') return dos::kInvalidDrive;
  // A base of "/" gives the empty string. Otherwise the leading slash is dropped and separators
  // become backslashes.
  for (char c : baseDir_.size() > 1 ? baseDir_.substr(1) : std::string()) {
    *dir += c == '/' ? '\\' : c;
  }
  // Shortening keeps the tail. With room of 3 or less there is no "...", only the last room
  // characters.
  if (dir->size() > room) {
    const std::string kLeftOut = "...";
    *dir = room > kLeftOut.size() ? kLeftOut + dir->substr(dir->size() - (room - kLeftOut.size()))
                                  : dir->substr(dir->size() - room);
  }
  return dos::kOk;
}

DateTime PosixEnv::Now() {
  struct timespec ts;
  ::clock_gettime(CLOCK_REALTIME, &ts);
  struct tm tm;
  ::localtime_r(&ts.tv_sec, &tm);
  // Nanoseconds divided by 10,000,000 give hundredths: 456,000,000 ns gives 45.
  return DateTimeOf(tm, static_cast<int>(ts.tv_nsec / 10000000));
}

int64_t PosixEnv::MonotonicMs() {
  struct timespec ts;
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  // Only differences between readings mean anything, since the clock's starting point is
  // arbitrary.
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void PosixEnv::SleepMs(int64_t ms) {
  if (ms <= 0) return;
  struct timespec ts;
  ts.tv_sec = ms / 1000;
  ts.tv_nsec = (ms % 1000) * 1000000;
  ::nanosleep(&ts, nullptr);  // a signal ends the sleep early
}

uint8_t PosixEnv::PrinterStatus() {
  constexpr uint8_t kSelectedNotBusy = 0x90;
  int fd = ::open("/dev/lp0", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  // With no printer device, or if the status query fails, the printer reports as selected and not
  // busy.
  if (fd < 0) return kSelectedNotBusy;
  int status = 0;
  int rc = ::ioctl(fd, LPGETSTATUS, &status);
  ::close(fd);
  if (rc != 0) return kSelectedNotBusy;
  // The kernel reports the port's status register. Its busy bit already reads
  // 1 for "not busy" as the BIOS byte has it, but its error line is active
  // low: bit 3 of the register is 1 when there is no error.
  uint8_t bios = static_cast<uint8_t>(status & 0xF0);
  if ((status & 0x08) == 0) bios |= 0x08;
  return bios;
}

void PosixEnv::ResetPrinter() {
  int fd = ::open("/dev/lp0", O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  // Without a printer device the reset quietly does nothing, and the ioctl result is ignored.
  if (fd < 0) return;
  ::ioctl(fd, LPRESET);
  ::close(fd);
}

int64_t PosixEnv::FreeMemory() {
  struct sysinfo info;
  // If sysinfo fails, the largest value is returned. Otherwise free and buffer memory are counted,
  // both scaled by mem_unit.
  if (::sysinfo(&info) != 0) return INT64_MAX;
  return static_cast<int64_t>(info.freeram + info.bufferram) * info.mem_unit;
}

}  // namespace platform
