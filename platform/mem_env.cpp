// Files in memory: see mem_env.h.
#include "platform/mem_env.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "platform/dos_error.h"

namespace platform {
namespace {

// A file in memory is told by the address of its bytes.
FileIdentity IdentityOf(const std::string& bytes) {
  FileIdentity id;
  id.kind = FileKind::kRegular;
  // The address of the shared string is the identity. Rename moves the same string to the new key,
  // so a file keeps its identity when renamed. Reopening the same file also gives the same
  // identity.
  id.inode = reinterpret_cast<uintptr_t>(&bytes);
  return id;
}

// Shares its bytes with MemEnv's map through the shared_ptr. A file removed or renamed in the env
// stays usable through an open handle. Close drops the share, and every later call returns
// kInvalidHandle.
class MemFile : public File {
 public:
  MemFile(std::shared_ptr<std::string> bytes, std::string path, bool writable)
      : bytes_(std::move(bytes)), path_(std::move(path)), writable_(writable) {}

  int ReadAt(int64_t offset, void* buf, size_t n, size_t* got) override {
    *got = 0;
    if (!bytes_) return dos::kInvalidHandle;
    if (offset < 0) return dos::kDiskReadError;
    // Reading at or past the end succeeds with got left at 0.
    if (static_cast<uint64_t>(offset) >= bytes_->size()) return 0;
    *got = std::min(n, bytes_->size() - static_cast<size_t>(offset));
    std::memcpy(buf, bytes_->data() + offset, *got);
    return 0;
  }
  int WriteAt(int64_t offset, const void* buf, size_t n) override {
    if (!bytes_) return dos::kInvalidHandle;
    if (!writable_) return dos::kAccessDenied;
    // Offsets above 2^31 are refused as write errors.
    if (offset < 0 || offset > (int64_t{1} << 31)) return dos::kDiskWriteError;
    // Writing past the end grows the string, and the gap is zero-filled: a 4-byte file written
    // with 2 bytes at offset 10 becomes 12 bytes, with bytes 4 to 9 zero.
    if (bytes_->size() < offset + n) bytes_->resize(offset + n);
    std::memcpy(bytes_->data() + offset, buf, n);
    return 0;
  }
  int Append(const void* buf, size_t n) override {
    return bytes_ ? WriteAt(static_cast<int64_t>(bytes_->size()), buf, n) : dos::kInvalidHandle;
  }
  int Length(int64_t* length) override {
    *length = bytes_ ? static_cast<int64_t>(bytes_->size()) : 0;
    return bytes_ ? 0 : dos::kInvalidHandle;
  }
  int Truncate(int64_t length) override {
    if (!bytes_) return dos::kInvalidHandle;
    if (!writable_) return dos::kAccessDenied;
    bytes_->resize(static_cast<size_t>(length));
    return 0;
  }
  int Sync() override { return bytes_ ? 0 : dos::kInvalidHandle; }
  int Close() override {
    if (!bytes_) return dos::kInvalidHandle;
    bytes_.reset();
    return 0;
  }
  const std::string& Path() const override { return path_; }
  int Identify(FileIdentity* id) const override {
    if (!bytes_) return dos::kInvalidHandle;
    *id = IdentityOf(*bytes_);
    return 0;
  }

 private:
  std::shared_ptr<std::string> bytes_;
  std::string path_;
  bool writable_;
};

class MemLock : public FileLock {
 public:
  // Holds a reference to the env's locked_ flag. The flag stays set while the lock lives and
  // clears when it is destroyed, so the lock must not outlive its MemEnv.
  explicit MemLock(bool& held) : held_(held) { held_ = true; }
  ~MemLock() override { held_ = false; }

 private:
  bool& held_;
};

// "MUSIC/ROCK/X.DAT" gives "MUSIC/ROCK", and a name without '/' gives "" (the top level).
std::string Parent(const std::string& key) {
  std::string::size_type slash = key.rfind('/');
  return slash == std::string::npos ? "" : key.substr(0, slash);
}

}  // namespace

std::string MemEnv::Key(const std::string& dosName) {
  std::string key = dosName;
  // A drive prefix of any letter is dropped, so every drive shares one tree.
  if (key.size() >= 2 && key[1] == ':') key.erase(0, 2);
  for (char& c : key) {
    if (c == '\\') c = '/';
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  while (key.rfind("./", 0) == 0) key.erase(0, 2);
  return key;
}

bool MemEnv::DirectoryOf(const std::string& key) const {
  std::string parent = Parent(key);
  // Only the immediate parent is checked, and the top level always exists.
  return parent.empty() || directories_.count(parent) > 0;
}

int MemEnv::Open(const std::string& dosName, OpenMode mode, std::unique_ptr<File>* out) {
  out->reset();
  std::string key = Key(dosName);
  if (key.empty()) return dos::kFileNotFound;
  // Opening a directory is refused with access denied, as PosixEnv does.
  if (directories_.count(key)) return dos::kAccessDenied;
  if (!DirectoryOf(key)) return dos::kPathNotFound;
  auto it = files_.find(key);
  if (mode == OpenMode::kCreate) {
    if (it == files_.end()) {
      it = files_.emplace(key, std::make_shared<std::string>()).first;
    } else {
      // kCreate on an existing file empties it in place, so handles already open on it see it
      // empty too.
      it->second->clear();
    }
  } else if (it == files_.end()) {
    return dos::kFileNotFound;
  }
  *out = std::make_unique<MemFile>(it->second, key, mode != OpenMode::kRead);
  return 0;
}

bool MemEnv::FileExists(const std::string& dosName) {
  return files_.count(Key(dosName)) > 0;
}

int MemEnv::Rename(const std::string& dosSource, const std::string& dosTarget) {
  auto it = files_.find(Key(dosSource));
  if (it == files_.end()) return dos::kFileNotFound;
  std::string target = Key(dosTarget);
  if (!DirectoryOf(target)) return dos::kPathNotFound;
  std::shared_ptr<std::string> bytes = it->second;
  files_.erase(it);
  // An existing target is replaced. The source's string object moves unchanged, keeping its
  // identity.
  files_[target] = bytes;
  return 0;
}

int MemEnv::Remove(const std::string& dosName) {
  return files_.erase(Key(dosName)) ? 0 : dos::kFileNotFound;
}

int MemEnv::Identify(const std::string& dosName, FileIdentity* id) {
  std::string key = Key(dosName);
  auto it = files_.find(key);
  if (it != files_.end()) {
    *id = IdentityOf(*it->second);
    return 0;
  }
  if (key.empty() || directories_.count(key)) {
    *id = FileIdentity{FileKind::kDirectory, 1, std::hash<std::string>()(key)};
    return 0;
  }
  // This separates a missing file in an existing directory from a missing directory.
  return DirectoryOf(key) ? dos::kFileNotFound : dos::kPathNotFound;
}

int MemEnv::MakeDirectory(const std::string& dosName) {
  std::string key = Key(dosName);
  // The root, an existing directory and a name already used by a file are all refused.
  if (key.empty() || directories_.count(key) || files_.count(key)) return dos::kAccessDenied;
  if (!DirectoryOf(key)) return dos::kPathNotFound;
  directories_.insert(key);
  return 0;
}

int MemEnv::LockDirectoryOf(const std::string&, std::unique_ptr<FileLock>* out) {
  out->reset();
  // The name is ignored: one flag locks the whole env, whatever directory is named.
  if (locked_) return dos::kSharingViolation;
  *out = std::make_unique<MemLock>(locked_);
  return 0;
}

int MemEnv::CurrentDirectory(char, std::string* dir, size_t) {
  *dir = "";
  return 0;
}

DateTime MemEnv::Now() {
  DateTime t;
  t.year = 2026;
  t.month = 3;
  t.day = 7;
  t.weekday = 6;
  t.hour = 9;
  t.minute = 5;
  t.second = 3;
  return t;
}

// Leaves locked_ alone. Open handles keep their bytes.
void MemEnv::Clear() {
  files_.clear();
  directories_.clear();
}

}  // namespace platform
