// Repairing a catalogue from its records: see catalogue_repair.h.
#include "catalog/catalogue_repair.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "catalog/album_orders.h"
#include "catalog/catalog_files.h"
#include "catalog/catalogue_entries.h"
#include "catalog/record_scan.h"
#include "catalog/records.h"
#include "platform/dos_error.h"
#include "store/rebuild.h"

namespace catalog {
namespace {

// Progress total: one step after the copy, one after the album free list and one after the
// song-file stage (taken even when that stage is skipped). BuildIndexes adds one per album order
// and one at its end, which makes eight with seven orders, so 1+1+1+8 = 11.
constexpr int kSteps = 11;  // the copy, the two record files, the eight indexes
constexpr const char* kListingName = "REPAIR.TXT";

// The folder name for a copy made at `t`: BACKUP-YYYYMMDD-HHMMSS.
std::string FolderName(const platform::DateTime& t) {
  // The name takes 22 characters plus the terminator. snprintf truncates rather than overruns if a
  // field has more digits than its width.
  char name[32];
  std::snprintf(name, sizeof name, "BACKUP-%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day,
                t.hour, t.minute, t.second);
  return name;
}

// Copies in chunks until a read returns no bytes, then syncs and closes the target. The result is
// the first nonzero DOS error, or 0.
int CopyFile(platform::Env& env, const std::string& from, const std::string& to) {
  std::unique_ptr<platform::File> in, out;
  int code = env.Open(from, platform::OpenMode::kRead, &in);
  if (code == 0) code = env.Open(to, platform::OpenMode::kCreate, &out);
  int64_t length = 0;
  if (code == 0) code = in->Length(&length);
  // The length only sizes the buffer, clamped to 1 byte up to 1 MiB. An empty file gets 1 byte, a
  // 3,000-byte file 3,000, and a 5,000,000-byte file 1,048,576 and five reads.
  std::vector<char> buffer(static_cast<size_t>(std::clamp<int64_t>(length, 1, 1 << 20)));
  for (int64_t offset = 0; code == 0;) {
    size_t got = 0;
    code = in->ReadAt(offset, buffer.data(), buffer.size(), &got);
    if (code != 0 || got == 0) break;
    code = out->WriteAt(offset, buffer.data(), got);
    offset += static_cast<int64_t>(got);
  }
  // Synced before closing so the copy is on disk before any original is rewritten.
  if (code == 0) code = out->Sync();
  // `out` is null when either open failed. The close result replaces only a success, so the first
  // error wins.
  if (out) {
    int closed = out->Close();
    if (code == 0) code = closed;
  }
  return code;
}

// Creates `name`, writes the whole text at offset 0, then syncs and closes, returning the first
// nonzero error.
int WriteText(platform::Env& env, const std::string& name, const std::string& text) {
  std::unique_ptr<platform::File> out;
  int code = env.Open(name, platform::OpenMode::kCreate, &out);
  if (code == 0) code = out->WriteAt(0, text.data(), text.size());
  if (code == 0) code = out->Sync();
  if (out) {
    int closed = out->Close();
    if (code == 0) code = closed;
  }
  return code;
}

// Reads the album records kept for `order` and replaces that order's index file with the collected
// items, at the order's key length.
int RebuildAlbumIndex(platform::Env& env, const std::string& path, const AlbumOrder& order,
                      const std::vector<bool>& kept) {
  std::unique_ptr<platform::File> albums;
  int code = env.Open(path + kAlbumFileName, platform::OpenMode::kRead, &albums);
  std::vector<store::IndexItem> items;
  if (code == 0) code = CollectAlbumEntries(*albums, order, kept, items);
  if (code == 0) code = store::ReplaceIndexFile(env, path + order.fileName, order.keyLength, items);
  return code;
}

// The same for the song-title index, from the song records flagged in `kept`.
int RebuildSongIndex(platform::Env& env, const std::string& path, const std::vector<bool>& kept) {
  std::unique_ptr<platform::File> songs;
  int code = env.Open(path + kSongFileName, platform::OpenMode::kRead, &songs);
  std::vector<store::IndexItem> items;
  if (code == 0) code = CollectSongEntries(*songs, kept, {}, items);
  if (code == 0) code = store::ReplaceIndexFile(env, path + kSongIndexName, kSongKeyLength, items);
  return code;
}

// The seven album indexes from the records kept in `albumKept`, then (when
// the song-title pair is there) AUDTITLE.NDX from `songKept`; `step` after
// each. A DOS error number, with what was being built in `failedStep`.
int BuildIndexes(platform::Env& env, const std::string& path, const std::vector<bool>& albumKept,
                 bool songFilesThere, const std::vector<bool>& songKept, std::string* failedStep,
                 const std::function<void()>& step) {
  for (const AlbumOrder& order : kAlbumOrders) {
    if (int code = RebuildAlbumIndex(env, path, order, albumKept); code != 0) {
      *failedStep = std::string("building ") + order.fileName;
      return code;
    }
    // The step callback runs once per album index that was built; a failure returns before its
    // step.
    step();
  }
  if (songFilesThere) {
    if (int code = RebuildSongIndex(env, path, songKept); code != 0) {
      *failedStep = std::string("building ") + kSongIndexName;
      return code;
    }
  } else if (env.FileExists(path + kSongIndexName)) {
    // Without its record file the song-title index stands for nothing (and
    // may be damaged): the next start makes the pair anew.
    if (int code = env.Remove(path + kSongIndexName); code != 0) {
      *failedStep = std::string("removing ") + kSongIndexName;
      return code;
    }
  }
  // The one song step is taken whichever branch ran, so the step count does not depend on the song
  // files being there.
  step();
  return 0;
}

// The records in use of a record file, by record number.
int RecordsInUse(platform::Env& env, const std::string& name, size_t recordSize,
                 std::vector<bool>& inUse) {
  std::unique_ptr<platform::File> file;
  int code = env.Open(name, platform::OpenMode::kRead, &file);
  // Cleared even when the open fails, so the caller never sees flags from an earlier file.
  inUse.clear();
  if (code == 0) {
    code = ScanRecords(*file, recordSize, [&](int32_t r, const uint8_t* record) {
      // Grows to the highest record number seen plus one. If record 12 comes first, the size
      // becomes 13 and records 0 to 11 stay false until scanned.
      if (r >= static_cast<int32_t>(inUse.size())) inUse.resize(r + 1, false);
      inUse[r] = RecordInUse(record);
    });
  }
  return code;
}

// Holds references to the caller's env, path, check, progress and result. RepairCatalogue builds
// it and runs it in one expression, so they outlive it.
class Repairer {
 public:
  Repairer(platform::Env& env, const std::string& path, const CatalogueCheck& check,
           const Progress& progress, CatalogueRepair& out)
      : env_(env), path_(path), check_(check), progress_(progress), out_(out) {}

  // The copy comes first, so no catalogue file changes until it exists. Each stage that fails
  // leaves out_.error and out_.failedStep set and skips every later stage.
  void Run() {
    if (!Do("keeping a copy of the files", [&] { return KeepCopy(); })) return;
    Step();
    if (!Do("writing the free list of DISCARIA.DAT", [&] {
          return RewriteFreeList(path_ + kAlbumFileName, kAlbumRecordSize, check_.albumFree);
        })) {
      return;
    }
    Step();
    if (check_.songFilesThere &&
        !Do("writing the song-title records anew", [&] { return RepairSongFile(); })) {
      return;
    }
    Step();
    // Not wrapped in Do because BuildIndexes writes failedStep itself, naming the index it was on.
    out_.error = BuildIndexes(env_, path_, check_.albumKept, check_.songFilesThere, check_.songKept,
                              &out_.failedStep, [&] { Step(); });
  }

 private:
  bool Do(const std::string& step, const std::function<int()>& work) {
    // Records the result of each stage. failedStep is set only on failure.
    out_.error = work();
    if (out_.error != 0) out_.failedStep = step;
    return out_.error == 0;
  }
  void Step() {
    // done_ is incremented before the call, so the callback sees 1 to 11.
    if (progress_) progress_(++done_, kSteps);
  }

  // The copy: a new dated folder holding every catalogue file there is and
  // the list of what the check found, all committed.
  int KeepCopy() {
    std::string folder = FolderName(env_.Now());
    int code = env_.MakeDirectory(path_ + folder);
    // Access denied is taken to mean a folder of that name exists. The loop retries with the
    // current time and suffixes -2 to -99, then gives up with the last error.
    for (int n = 2; code == dos::kAccessDenied && n < 100; ++n) {  // one made this second
      folder = FolderName(env_.Now()) + "-" + std::to_string(n);
      code = env_.MakeDirectory(path_ + folder);
    }
    if (code != 0) return code;
    // Set only once the folder exists, so an empty backupFolder tells the caller no copy was made.
    out_.backupFolder = path_ + folder;
    std::vector<std::string> names = {kAlbumFileName, kSongFileName, kSongIndexName};
    for (const AlbumOrder& order : kAlbumOrders) names.push_back(order.fileName);
    for (const std::string& name : names) {
      // A missing file is skipped, so a catalogue without song-title files still gets a copy.
      if (!env_.FileExists(path_ + name)) continue;
      if ((code = CopyFile(env_, path_ + name, out_.backupFolder + "\\" + name)) != 0) {
        return code;
      }
    }
    code = WriteText(env_, out_.backupFolder + "\\" + kListingName, CheckListing(check_));
    // The listing and the folder are committed before the catalogue files are rewritten.
    if (code == 0) code = env_.SyncDirectoryOf(out_.backupFolder + "\\" + kListingName);
    if (code == 0) code = env_.SyncDirectoryOf(out_.backupFolder);
    return code;
  }

  int RepairSongFile() {
    const std::string name = path_ + kSongFileName;
    // Only records whose owner key must be rewritten are opened for writing; otherwise the free
    // list is rewritten directly.
    if (!check_.songOwnersToWrite.empty()) {
      std::unique_ptr<platform::File> file;
      int code = env_.Open(name, platform::OpenMode::kReadWrite, &file);
      for (const auto& [r, key] : check_.songOwnersToWrite) {
        if (code != 0) break;
        // The field is a length byte followed by the key, zero-padded to capacity+1 bytes. With a
        // capacity of 10, the key "ABC" becomes 3,'A','B','C' and seven zeros.
        std::vector<uint8_t> field(kSongOwnerKeyField.capacity + 1, 0);
        field[0] = static_cast<uint8_t>(key.size());
        std::copy(key.begin(), key.end(), field.begin() + 1);
        // Record r's field lies at r times the record size plus the field's offset.
        code = file->WriteAt(int64_t{r} * kSongRecordSize + kSongOwnerKeyField.offset, field.data(),
                             field.size());
      }
      if (code == 0) code = file->Sync();
      if (file) file->Close();
      if (code != 0) return code;
    }
    return RewriteFreeList(name, kSongRecordSize, check_.songFree);
  }

  // Chains the records `free` of a record file, and first gives a file cut
  // short while it was made what it lacks: a header (zeros until the free
  // list is written into it) and record 1 (zeros, then chained as free).
  int RewriteFreeList(const std::string& name, size_t size, std::vector<int32_t> free) {
    std::unique_ptr<platform::File> file;
    int code = env_.Open(name, platform::OpenMode::kReadWrite, &file);
    int64_t length = 0;
    if (code == 0) code = file->Length(&length);
    const int64_t recordSize = static_cast<int64_t>(size);
    // A file shorter than its header plus record 1 is padded out to exactly two records.
    if (code == 0 && length < 2 * recordSize) {
      // Shorter than one record means the header itself is incomplete. With 512-byte records, a
      // length of 300 gets 1,024 zeros from offset 0, and a length of 700 gets 512 zeros from
      // offset 512.
      const int64_t from = length < recordSize ? 0 : recordSize;
      std::vector<uint8_t> zeros(static_cast<size_t>(2 * recordSize - from), 0);
      code = file->WriteAt(from, zeros.data(), zeros.size());
      // Record 1, now zeros, heads the free list. `free` is a copy, so check_ is untouched.
      free.insert(free.begin(), 1);
    }
    // Closed before store::RewriteFreeList opens the file again by name.
    if (file) {
      int closed = file->Close();
      if (code == 0) code = closed;
    }
    if (code != 0) return code;
    return store::RewriteFreeList(env_, name, static_cast<uint16_t>(size), free);
  }

  platform::Env& env_;
  const std::string& path_;
  const CatalogueCheck& check_;
  const Progress& progress_;
  CatalogueRepair& out_;
  int done_ = 0;
};

}  // namespace

// Lines end in CR LF. "nothing wrong" stands in for an empty fault list, and the notes and counts
// follow either way.
std::string CheckListing(const CatalogueCheck& check) {
  std::string text = "What the check of the catalogue found:\r\n";
  for (const CatalogueFault& f : check.faults) text += f.Text() + "\r\n";
  if (check.faults.empty()) text += "nothing wrong\r\n";
  for (const std::string& note : check.notes) text += "note: " + note + "\r\n";
  text += std::to_string(check.albums) + " albums, " + std::to_string(check.songRecords) +
          " song-title records in use\r\n";
  return text;
}

int RebuildIndexes(platform::Env& env, const std::string& dataPath, std::string* failedStep,
                   const Progress& progress) {
  std::vector<bool> albumKept, songKept;
  // Song flags are read only when the song record file exists. Otherwise songKept stays empty and
  // BuildIndexes removes a leftover song-title index.
  const bool songFilesThere = env.FileExists(dataPath + kSongFileName);
  int code = RecordsInUse(env, dataPath + kAlbumFileName, kAlbumRecordSize, albumKept);
  if (code == 0 && songFilesThere) {
    code = RecordsInUse(env, dataPath + kSongFileName, kSongRecordSize, songKept);
  }
  if (code != 0) {
    *failedStep = "reading the records";
    return code;
  }
  int done = 0;
  return BuildIndexes(env, dataPath, albumKept, songFilesThere, songKept, failedStep, [&] {
    // A total of 8 matches the eight steps BuildIndexes takes with seven album orders.
    if (progress) progress(++done, 8);
  });
}

CatalogueRepair RepairCatalogue(platform::Env& env, const std::string& dataPath,
                                const CatalogueCheck& check, const Progress& progress) {
  CatalogueRepair out;
  // `out` collects the error, the failed step and the backup folder; error 0 means every stage
  // finished.
  Repairer(env, dataPath, check, progress, out).Run();
  return out;
}

}  // namespace catalog
