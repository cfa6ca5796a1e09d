// The simulated power cut: see power_cut_test_support.h.
#include "catalog/power_cut_test_support.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace catalog {

namespace fs = std::filesystem;

// A file's bytes as its last commit left them, and the changes made since,
// in order.
struct PowerCutEnv::Node {
  // One change to a file, recorded in the order it was made; when cutTo is 0 or more it is a
  // truncation, and offset and bytes are not used.
  struct Change {
    int64_t offset = 0;
    std::string bytes;
    int64_t cutTo = -1;  // >= 0: a truncation to this length
  };
  // The bytes as the last successful Sync left them; for a file found when the wrapper was built,
  // its contents at that time.
  std::string committed;
  // Changes since that commit, oldest first; Commit folds them into committed, and Torn draws from
  // them.
  std::vector<Change> pending;

  // A write past the end first pads the file with zero bytes: 3 bytes at offset 10 of a 4-byte
  // file leave 13 bytes, with bytes 4 to 9 zero.
  static void Apply(std::string& file, const Change& c) {
    if (c.cutTo >= 0) {
      file.resize(static_cast<size_t>(c.cutTo));
      return;
    }
    if (file.size() < c.offset + c.bytes.size()) file.resize(c.offset + c.bytes.size(), '\0');
    file.replace(static_cast<size_t>(c.offset), c.bytes.size(), c.bytes);
  }
  // Applied in order, so a later write over the same bytes wins, as it did on the real file.
  void Commit() {
    for (const Change& c : pending) Apply(committed, c);
    pending.clear();
  }
  // What the disk holds after a power cut while it was writing: each change
  // since the commit kept or not at random, and the last one kept, when it
  // is a write over several sectors, torn: some of its sectors only.
  std::string Torn(std::mt19937& random) const {
    // Each pending change is kept or dropped by a coin flip, independently, so a later change can
    // survive while an earlier one is lost.
    std::vector<const Change*> kept;
    for (const Change& c : pending) {
      if (random() % 2) kept.push_back(&c);
    }
    std::string file = committed;
    // Every kept change but the last is applied whole; only the last can be torn.
    for (size_t i = 0; i + 1 < kept.size(); ++i) Apply(file, *kept[i]);
    if (kept.empty()) return file;
    const Change& last = *kept.back();
    constexpr int64_t kSector = 512;
    const int64_t first = last.offset / kSector;
    // A truncation or an empty write counts as one sector and is applied whole; otherwise the
    // sectors spanned, e.g. 30 bytes at offset 500 end at byte 529, so sectors 0 and 1, two
    // sectors.
    const int64_t sectors =
        last.cutTo >= 0 || last.bytes.empty()
            ? 1
            : (last.offset + static_cast<int64_t>(last.bytes.size()) - 1) / kSector - first + 1;
    if (sectors < 2) {
      Apply(file, last);
      return file;
    }
    // Some sectors, never none nor all.
    std::vector<bool> keep(static_cast<size_t>(sectors));
    // Draws again until the pattern is mixed; with two sectors half the draws are.
    do {
      for (size_t s = 0; s < keep.size(); ++s) keep[s] = random() % 2;
    } while (std::all_of(keep.begin(), keep.end(), [](bool b) { return b; }) ||
             std::none_of(keep.begin(), keep.end(), [](bool b) { return b; }));
    for (int64_t s = 0; s < sectors; ++s) {
      if (!keep[static_cast<size_t>(s)]) continue;
      // Each kept sector is clipped to the write: for 30 bytes at offset 500, sector 0 gives bytes
      // 500 to 512 and sector 1 gives 512 to 530.
      int64_t from = std::max(last.offset, (first + s) * kSector);
      int64_t to = std::min(last.offset + static_cast<int64_t>(last.bytes.size()),
                            (first + s + 1) * kSector);
      Apply(file, {from, last.bytes.substr(static_cast<size_t>(from - last.offset),
                                           static_cast<size_t>(to - from))});
    }
    return file;
  }
};

namespace {

// The parent path, used as the key of entryChanges_ and compared with the base directory.
std::string DirectoryOf(const std::string& path) {
  return fs::path(path).parent_path().string();
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Changes made before the freeze, noted in the file's node; once frozen,
// the file only passes every call on.
class RecordingFile : public platform::FileWrapper {
 public:
  RecordingFile(std::unique_ptr<platform::File> file, PowerCutEnv& env,
                std::shared_ptr<PowerCutEnv::Node> node)
      : FileWrapper(std::move(file)), env_(env), node_(std::move(node)) {}

  // Changing counts the operation even when the target then fails, but only a successful write is
  // noted.
  int WriteAt(int64_t offset, const void* buf, size_t n) override {
    if (!env_.Changing()) return FileWrapper::WriteAt(offset, buf, n);
    int code = FileWrapper::WriteAt(offset, buf, n);
    if (code == 0)
      node_->pending.push_back({offset, std::string(static_cast<const char*>(buf), n)});
    return code;
  }
  // Noted as a write at the length before appending, so replaying it puts the bytes where the
  // append did.
  int Append(const void* buf, size_t n) override {
    if (!env_.Changing()) return FileWrapper::Append(buf, n);
    int64_t end = 0;
    int code = FileWrapper::Length(&end);
    if (code == 0) code = FileWrapper::Append(buf, n);
    if (code == 0) node_->pending.push_back({end, std::string(static_cast<const char*>(buf), n)});
    return code;
  }
  // Noted with offset 0 and no bytes; only cutTo matters for it.
  int Truncate(int64_t length) override {
    if (!env_.Changing()) return FileWrapper::Truncate(length);
    int code = FileWrapper::Truncate(length);
    if (code == 0) node_->pending.push_back({0, "", length});
    return code;
  }
  // Only a successful sync commits; a failed one leaves the pending changes as they were and does
  // not call onCommit.
  int Sync() override {
    if (!env_.Changing()) return FileWrapper::Sync();
    int code = FileWrapper::Sync();
    if (code != 0) return code;
    node_->Commit();
    if (env_.onCommit) env_.onCommit(Path());
    return 0;
  }

 private:
  PowerCutEnv& env_;
  std::shared_ptr<PowerCutEnv::Node> node_;
};

}  // namespace

// Walks the base directory recursively: directories get no node, files get their current bytes as
// committed, and the copy into committed_ makes all of it count as committed.
PowerCutEnv::PowerCutEnv(platform::PosixEnv& target) : EnvWrapper(&target), target_(target) {
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(target_.BaseDir())) {
    Entry entry;
    if (e.is_regular_file()) {
      entry.node = std::make_shared<Node>();
      entry.node->committed = ReadWhole(e.path().string());
    }
    current_[e.path().string()] = entry;
  }
  committed_ = current_;
}

PowerCutEnv::~PowerCutEnv() = default;

// The operation that reaches the freeze is still counted and noted and fires onFreeze; after
// CrashAfter(3), the third is noted and the fourth returns false.
bool PowerCutEnv::Changing() {
  if (Frozen()) return false;
  ++operations_;
  if (Frozen() && onFreeze) onFreeze();
  return true;
}

// Filed under the directory of the new name, or of the old one for a removal, so SyncDirectoryOf
// of that directory drops it.
void PowerCutEnv::NoteEntryChange(EntryChange change) {
  const std::string directory = DirectoryOf(change.to.empty() ? change.from : change.to);
  entryChanges_[directory].push_back(std::move(change));
}

void PowerCutEnv::ApplyEntryChange(Entries& entries, const EntryChange& change) {
  if (!change.from.empty()) entries.erase(change.from);
  if (!change.to.empty()) entries[change.to] = change.entry;
}

int PowerCutEnv::Open(const std::string& name, platform::OpenMode mode,
                      std::unique_ptr<platform::File>* out) {
  // Only a creation counts as an operation; opening an existing file changes nothing until it is
  // written. Once frozen, files are handed out unwrapped, so nothing done with them is noted.
  const bool creating = mode == platform::OpenMode::kCreate;
  if (creating ? !Changing() : Frozen()) return EnvWrapper::Open(name, mode, out);
  int code = EnvWrapper::Open(name, mode, out);
  if (code != 0) return code;
  const std::string path = (*out)->Path();
  Entry& entry = current_[path];
  if (creating) {
    // Creating over a file already known keeps its node and notes a truncation to nothing, so
    // every name and handle sharing the node sees the cut.
    if (entry.node) {
      entry.node->pending.push_back({0, "", 0});  // the same file, cut to nothing
    } else {
      entry.node = std::make_shared<Node>();
      NoteEntryChange({"", path, entry});
    }
  } else if (!entry.node) {  // made beside this wrapper: counts as committed
    entry.node = std::make_shared<Node>();
    entry.node->committed = ReadWhole(path);
    committed_[path] = entry;
  }
  *out = std::make_unique<RecordingFile>(std::move(*out), *this, entry.node);
  return 0;
}

// A failed change leaves current_ and the noted changes as they were.
int PowerCutEnv::EntryChanged(int code, EntryChange change) {
  if (code != 0) return code;
  ApplyEntryChange(current_, change);
  NoteEntryChange(std::move(change));
  return 0;
}

int PowerCutEnv::Rename(const std::string& source, const std::string& target) {
  if (!Changing()) return EnvWrapper::Rename(source, target);
  const std::string from = target_.MapName(source), to = target_.MapName(target);
  // The entry is copied before the rename so its node moves with it; a rename over an existing
  // name replaces that entry.
  const Entry moved = current_[from];
  return EntryChanged(EnvWrapper::Rename(source, target), {from, to, moved});
}

int PowerCutEnv::Remove(const std::string& name) {
  if (!Changing()) return EnvWrapper::Remove(name);
  const std::string path = target_.MapName(name);
  return EntryChanged(EnvWrapper::Remove(name), {path, "", {}});
}

int PowerCutEnv::MakeDirectory(const std::string& name) {
  if (!Changing()) return EnvWrapper::MakeDirectory(name);
  const std::string path = target_.MapName(name);
  return EntryChanged(EnvWrapper::MakeDirectory(name), {"", path, {}});
}

int PowerCutEnv::SyncDirectoryOf(const std::string& name) {
  if (!Changing()) return EnvWrapper::SyncDirectoryOf(name);
  int code = EnvWrapper::SyncDirectoryOf(name);
  if (code != 0) return code;
  const std::string directory = DirectoryOf(target_.MapName(name));
  // Only the direct children of the directory are affected: their entries become as they are now.
  // Their bytes are not committed; that takes File::Sync.
  std::erase_if(committed_, [&](const auto& e) { return DirectoryOf(e.first) == directory; });
  for (const auto& [path, entry] : current_) {
    if (DirectoryOf(path) == directory) committed_[path] = entry;
  }
  entryChanges_.erase(directory);
  return 0;
}

void PowerCutEnv::ApplyCrash(CrashMode mode, uint32_t seed) {
  // A kill keeps the current entries; both power cuts start from the committed ones.
  Entries image = mode == CrashMode::kKill ? current_ : committed_;
  std::mt19937 random(seed);
  if (mode == CrashMode::kTornWrites) {
    for (const auto& [directory, changes] : entryChanges_) {
      // Each directory keeps a random number, from 0 to all, of its uncommitted entry changes,
      // always the oldest ones, in order.
      const size_t kept = random() % (changes.size() + 1);
      for (size_t i = 0; i < kept; ++i) ApplyEntryChange(image, changes[i]);
    }
  }
  WriteOut(image, mode, seed);
}

// Replaces everything under the base directory by `image`.
void PowerCutEnv::WriteOut(const Entries& image, CrashMode mode, uint32_t seed) {
  std::mt19937 random(seed ^ 0x9e3779b9u);
  // One outcome per node, so two names sharing a node get the same bytes and the generator is
  // drawn once for it.
  std::map<const Node*, std::string> bytes;  // one outcome for each file
  for (const auto& [path, entry] : image) {
    if (entry.node && !bytes.count(entry.node.get())) {
      std::string& file = bytes[entry.node.get()];
      if (mode == CrashMode::kTornWrites) {
        file = entry.node->Torn(random);
      } else {
        file = entry.node->committed;
        if (mode == CrashMode::kKill) {
          for (const Node::Change& c : entry.node->pending) Node::Apply(file, c);
        }
      }
    }
  }
  // Everything under the base directory goes before the image is written.
  for (const fs::directory_entry& e : fs::directory_iterator(target_.BaseDir())) {
    fs::remove_all(e.path());
  }
  // An entry whose parent directory is not in the image, or not made yet, is skipped.
  for (const auto& [path, entry] : image) {  // a directory comes before what it holds
    const std::string directory = DirectoryOf(path);
    if (directory != target_.BaseDir() && !fs::is_directory(directory)) continue;
    if (!entry.node) {
      fs::create_directory(path);
    } else {
      std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes[entry.node.get()];
    }
  }
}

}  // namespace catalog
