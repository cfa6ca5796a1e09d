// A power cut simulated under a program run in-process: an Env wrapper that
// knows, for every file, what was written since the file was last committed
// (File::Sync) and, for every directory, which entries were made, renamed or
// removed since it was last committed (SyncDirectoryOf). After the k-th
// operation that changes the disk it stops noting (the disk is frozen): the
// run goes on as if nothing had happened, but nothing it does from then on
// survives, for afterwards the directory is turned into what a crash at the
// freeze leaves behind.
//
//   PowerCutEnv cut(rig.env);
//   cut.CrashAfter(k);
//   ... run the program on a console over `cut` ...
//   cut.ApplyCrash(CrashMode::kCommittedOnly, seed);
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/posix_env.h"

namespace catalog {

enum class CrashMode {
  // The process is killed: every write up to the crash stays.
  kKill,
  // The power goes: only what was committed stays.
  kCommittedOnly,
  // The power goes while the disk is writing: what was committed stays, and
  // of what was not, each write stays or not at random, the last one that
  // stays torn (a random part of its 512-byte sectors), and the directory
  // changes since the last commit of their directory stay up to a random one.
  kTornWrites,
};

class PowerCutEnv : public platform::EnvWrapper {
 public:
  // Wraps `target`; every file and directory under its base directory as
  // they are now counts as committed.
  explicit PowerCutEnv(platform::PosixEnv& target);
  ~PowerCutEnv() override;

  // Freezes the disk after the k-th operation that changes it (a write,
  // append, truncation, commit, creation, removal, renaming, new directory,
  // directory commit); k < 0, the default, never. Operations that only read
  // are not counted: a crash between them leaves what a crash after the
  // change before them does.
  void CrashAfter(int64_t k) { crashAfter_ = k; }
  bool Frozen() const { return crashAfter_ >= 0 && operations_ >= crashAfter_; }
  // Operations that changed the disk so far (up to the freeze).
  int64_t Operations() const { return operations_; }
  // Called after every commit of a file that completed before the freeze,
  // with the file's Linux path, and once at the freeze.
  std::function<void(const std::string& path)> onCommit;
  std::function<void()> onFreeze;
  // Counts an operation about to change the disk; false once frozen (the
  // operation is then only passed on). For the files it hands out.
  bool Changing();

  // Makes the files under the base directory what a crash at the freeze (or
  // now, without one) leaves behind. `seed` draws the random parts of
  // kTornWrites.
  void ApplyCrash(CrashMode mode, uint32_t seed);

  int Open(const std::string& name, platform::OpenMode mode,
           std::unique_ptr<platform::File>* out) override;
  int Rename(const std::string& source, const std::string& target) override;
  int Remove(const std::string& name) override;
  int MakeDirectory(const std::string& name) override;
  int SyncDirectoryOf(const std::string& name) override;

  struct Node;  // a file's bytes: as committed, and the changes since

 private:
  struct Entry {
    std::shared_ptr<Node> node;  // empty for a directory
  };
  // A change of a directory entry since its directory's last commit.
  struct EntryChange {
    std::string from, to;  // from alone: removed; to alone: made
    Entry entry;
  };
  using Entries = std::map<std::string, Entry>;  // by Linux path

  void NoteEntryChange(EntryChange change);
  // Notes a change of a directory entry that the target made (`code` 0);
  // returns `code`.
  int EntryChanged(int code, EntryChange change);
  static void ApplyEntryChange(Entries& entries, const EntryChange& change);
  void WriteOut(const Entries& image, CrashMode mode, uint32_t seed);

  platform::PosixEnv& target_;
  int64_t crashAfter_ = -1;
  int64_t operations_ = 0;
  Entries current_, committed_;
  std::map<std::string, std::vector<EntryChange>> entryChanges_;  // by directory
};

}  // namespace catalog
