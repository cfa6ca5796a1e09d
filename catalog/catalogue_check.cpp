// The check of a whole catalogue: see catalogue_check.h.
#include "catalog/catalogue_check.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>

#include "catalog/album_orders.h"
#include "catalog/catalog_files.h"
#include "catalog/catalogue_entries.h"
#include "catalog/record_scan.h"
#include "catalog/records.h"
#include "store/page_layout.h"
#include "store/store_check.h"

namespace catalog {
namespace {

using store::IndexItem;

// Faults of one kind named one by one before the rest are counted.
constexpr int64_t kNamed = 5;
// Run reports one step after the album records, one after each album order and two in CheckSongs,
// so with the seven album indexes the last call reports 10 of 10.
constexpr int kSteps = 10;  // the album file, its 7 indexes, the song file, its index

std::string Str(int64_t n) {
  return std::to_string(n);
}

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

// Counts the faults of one kind and names the first few.
class FaultKind {
 public:
  // `file` names the file each fault belongs to; `more` ends the summary line Finish writes.
  FaultKind(CatalogueCheck& out, std::string file, std::string more)
      : out_(out), file_(std::move(file)), more_(std::move(more)) {}
  void Add(int32_t record, const std::string& rule) {
    // count_ grows on every call, but only the first kNamed faults are stored with their record.
    // With 8 faults, 5 are named and Finish adds "3 more ...".
    if (++count_ <= kNamed) out_.faults.push_back({file_, record, rule});
  }
  // "N more ..." when more than the named ones were found.
  void Finish() {
    // The summary is filed under record 0, since it stands for many records.
    if (count_ > kNamed) out_.faults.push_back({file_, 0, Str(count_ - kNamed) + " more " + more_});
  }

 private:
  CatalogueCheck& out_;
  std::string file_;
  std::string more_;
  int64_t count_ = 0;
};

// Fills one CatalogueCheck from a single Run; the checks share the kept-record vectors and the
// album SongKeys, so their order matters.
class Checker {
 public:
  Checker(platform::Env& env, const std::string& path, const Progress& progress,
          CatalogueCheck& out)
      : env_(env), path_(path), progress_(progress), out_(out) {}

  void Run() {
    // With no album file, catalogueThere stays false and nothing else is checked or stepped.
    auto albums = OpenFile(kAlbumFileName, &out_.catalogueThere);
    if (!albums) return;
    // Besides judging each album, AlbumRecordFault collects the SongKeys that CheckSongs later
    // matches song records against, so the songs must be checked after this.
    CheckRecords(*albums, kAlbumFileName, kAlbumRecordSize, out_.albumKept, out_.albumFree,
                 [&](int32_t r, const uint8_t* record) { return AlbumRecordFault(r, record); });
    // The album count is the records kept: in use and sound.
    out_.albums =
        static_cast<int32_t>(std::count(out_.albumKept.begin(), out_.albumKept.end(), true));
    Step();
    // Each index is compared with entries built from out_.albumKept, which CheckRecords has just
    // filled.
    for (const AlbumOrder& order : kAlbumOrders) {
      CheckAlbumIndex(*albums, order);
      Step();
    }
    CheckSongs();
  }

 private:
  void Fault(const std::string& file, int32_t record, const std::string& rule) {
    out_.faults.push_back({file, record, rule});
  }
  void Step() {
    // An empty Progress is never called.
    if (progress_) progress_(++done_, kSteps);
  }

  // Opens a catalogue file for reading: nullptr when it is missing (`there`
  // false) or cannot be opened (a fault).
  std::unique_ptr<platform::File> OpenFile(const char* name, bool* there) {
    std::unique_ptr<platform::File> file;
    *there = env_.FileExists(path_ + name);
    if (!*there) return nullptr;
    if (int code = env_.Open(path_ + name, platform::OpenMode::kRead, &file); code != 0) {
      Fault(name, 0, "the file cannot be read (DOS error " + Str(code) + ")");
      // A file that exists but cannot be opened makes the whole catalogue unrepairable.
      out_.repairable = false;
      return nullptr;
    }
    return file;
  }

  void AddStoreFaults(const char* file, const std::vector<store::Fault>& faults) {
    for (const store::Fault& f : faults) Fault(file, f.record, f.rule);
  }

  // The header and free chain, then every record: in use and sound (kept),
  // in use but unsound (a fault from `unsound`, to be freed), or free.
  void CheckRecords(platform::File& file, const char* name, size_t size, std::vector<bool>& kept,
                    std::vector<int32_t>& freed,
                    const std::function<std::string(int32_t, const uint8_t*)>& unsound) {
    store::RecordFileState state;
    AddStoreFaults(name, store::CheckRecordFile(file, static_cast<uint16_t>(size), state));
    // A file without a whole header holds no record to lose: the repair
    // writes its header (a making cut short leaves it so).
    if (state.recordTotal >= 1 && state.RecordSize != size) out_.repairable = false;
    // Record 0 is the header, so a file with fewer than two records lacks record 1.
    if (state.recordTotal < 2) {
      Fault(name, 1,
            "record 1 is missing (a new file holds it, free, to be read while nothing "
            "is stored)");
    }
    // At least one slot, so that kept[0] exists even for an empty file; the scan grows it if
    // records run past recordTotal.
    kept.assign(static_cast<size_t>(std::max(state.recordTotal, 1)), false);
    freed.clear();
    FaultKind loose(out_, name, "free records are not on the free list");
    FaultKind onList(out_, name, "records in use are on the free list");
    // The free list from the header may be shorter than the file; records past its end count as
    // not on it.
    auto onFreeList = [&](int32_t r) {
      return r < static_cast<int32_t>(state.onFreeList.size()) && state.onFreeList[r];
    };
    int code = ScanRecords(file, size, [&](int32_t r, const uint8_t* record) {
      if (r >= static_cast<int32_t>(kept.size())) kept.resize(r + 1, false);
      // Free records and unsound records in use both go to `freed`; only a sound record in use is
      // kept.
      if (!RecordInUse(record)) {
        freed.push_back(r);
        if (!onFreeList(r)) {
          loose.Add(r, "record " + Str(r) + " is free (it holds a link) but not on the free list");
        }
        return;
      }
      if (onFreeList(r)) onList.Add(r, "record " + Str(r) + " is in use but on the free list");
      std::string fault = unsound(r, record);
      if (fault.empty()) {
        kept[r] = true;
      } else {
        Fault(name, r, fault);
        freed.push_back(r);
      }
    });
    loose.Finish();
    onList.Finish();
    // The scan may stop early; what was found before the read error stays in the check.
    if (code != 0) Fault(name, 0, "the records cannot be read (DOS error " + Str(code) + ")");
  }

  std::string AlbumRecordFault(int32_t r, const uint8_t* record) {
    // An overlong field is tested first, so only albums kept contribute a SongKey.
    std::string field = OverlongAlbumField(record);
    if (!field.empty()) return Overlong("album", r, field);
    AlbumRecord album;
    std::copy_n(record, kAlbumRecordSize, album.bytes.begin());
    // Every key carries ref 0, the same as the probe in CheckSongs, so the binary search matches
    // on the key.
    albumSongKeys_.emplace_back(MakeAlbumKeys(album).song, 0);
    return "";
  }

  static std::string Overlong(const char* what, int32_t r, const std::string& field) {
    return "record " + Str(r) + " holds a " + field + " longer than the field; it cannot be " +
           what + " of this catalogue (a repair keeps it in the copy and frees it)";
  }

  // The entries the records call for against the entries the index holds.
  void CompareEntries(const char* file, std::vector<IndexItem> expected,
                      std::vector<IndexItem> found, const char* owner) {
    // Both lists are sorted so set_difference can run both ways; duplicates count by number, so a
    // key expected twice but found once is reported missing once.
    std::sort(expected.begin(), expected.end());
    std::sort(found.begin(), found.end());
    std::vector<IndexItem> missing, extra;
    std::set_difference(expected.begin(), expected.end(), found.begin(), found.end(),
                        std::back_inserter(missing));
    std::set_difference(found.begin(), found.end(), expected.begin(), expected.end(),
                        std::back_inserter(extra));
    FaultKind lacks(out_, file, "entries are missing");
    for (const IndexItem& item : missing) {
      // Index entries have no record of their own in the index file, so they are filed under
      // record 0 and the record number goes in the text.
      lacks.Add(0, "the entry " + Quoted(item.Key()) + " of " + owner + " " + Str(item.dataRef) +
                       " is missing");
    }
    lacks.Finish();
    FaultKind stray(out_, file, "entries are there that no record calls for");
    for (const IndexItem& item : extra) {
      stray.Add(0, "the entry " + Quoted(item.Key()) + " for record " + Str(item.dataRef) +
                       " is there, but no " + owner + " in use calls for it");
    }
    stray.Finish();
  }

  // Reads an index: its faults go to the check, its entries to `found`.
  // False when the file is missing (a fault when `required`).
  bool ReadIndex(const char* name, uint8_t keyLength, bool required,
                 std::vector<IndexItem>& found) {
    // Returns true whenever the file opened, even if the index itself had faults; an unopenable
    // file is already a fault from OpenFile.
    bool there = false;
    auto file = OpenFile(name, &there);
    if (!there && required) Fault(name, 0, "the file is missing");
    if (!file) return false;
    store::RecordFileState state;
    AddStoreFaults(name, store::CheckIndexFile(*file, keyLength, true, state,
                                               [&](const std::string& key, int32_t ref) {
                                                 found.emplace_back(key, ref);
                                               }));
    return true;
  }

  void CheckAlbumIndex(platform::File& albums, const AlbumOrder& order) {
    std::vector<IndexItem> found;
    // Without a readable index there is nothing to compare.
    if (!ReadIndex(order.fileName, order.keyLength, true, found)) return;
    std::vector<IndexItem> expected;
    // A read error here is a fault of the album file, not of the index.
    if (int code = CollectAlbumEntries(albums, order, out_.albumKept, expected); code != 0) {
      Fault(kAlbumFileName, 0, "the records cannot be read (DOS error " + Str(code) + ")");
      return;
    }
    CompareEntries(order.fileName, std::move(expected), std::move(found), "album");
  }

  void CheckSongs() {
    auto songs = OpenFile(kSongFileName, &out_.songFilesThere);
    // Two steps stand in for the song file and its index so the progress still reaches kSteps.
    if (!out_.songFilesThere) {  // the pair is made anew at the start, the index too
      Step();
      Step();
      return;
    }
    std::vector<IndexItem> indexed;
    // The index is read before the records, because a record naming no album may take its owner
    // key from the index.
    bool indexThere = ReadIndex(kSongIndexName, kSongKeyLength, true, indexed);
    if (!songs) return;
    // Sorted once for the binary searches in the record check below.
    std::sort(albumSongKeys_.begin(), albumSongKeys_.end());
    // A multimap, since one record may have several entries, and AdoptOwner needs to know whether
    // there is exactly one.
    std::multimap<int32_t, std::string> keysByRecord;
    for (const IndexItem& item : indexed) keysByRecord.emplace(item.dataRef, item.Key());
    int64_t orphanCount = 0;
    CheckRecords(*songs, kSongFileName, kSongRecordSize, out_.songKept, out_.songFree,
                 [&](int32_t r, const uint8_t* record) -> std::string {
                   std::string field = OverlongSongField(record);
                   if (!field.empty()) return Overlong("song titles", r, field);
                   std::string owner = GetField(record, kSongOwnerKeyField);
                   if (owner.empty()) return AdoptOwner(r, keysByRecord);
                   if (owner.size() > kSongKeyLength) {
                     return "record " + Str(r) + " names its album by a key of " +
                            Str(owner.size()) + " characters, longer than a SongKey (" +
                            Str(kSongKeyLength) + ")";
                   }
                   // A song record of an unknown album is kept; only the first kNamed get a note,
                   // and the rest are counted for the line after the scan.
                   if (!std::binary_search(albumSongKeys_.begin(), albumSongKeys_.end(),
                                           IndexItem(owner, 0)) &&
                       ++orphanCount <= kNamed) {
                     out_.notes.push_back(std::string(kSongFileName) + ": record " + Str(r) +
                                          " holds the songs of " + Quoted(owner) +
                                          ", which no album in use is; they are kept");
                   }
                   return "";
                 });
    if (orphanCount > kNamed) {
      out_.notes.push_back(std::string(kSongFileName) + ": " + Str(orphanCount - kNamed) +
                           " more records hold the songs of no album in use; they are kept");
    }
    out_.songRecords =
        static_cast<int32_t>(std::count(out_.songKept.begin(), out_.songKept.end(), true));
    Step();
    // With no index there are no entries to compare, but the last step is still taken.
    if (indexThere) {
      // The keys AdoptOwner chose are passed on so the expected entries can use them.
      std::map<int32_t, std::string> owners(out_.songOwnersToWrite.begin(),
                                            out_.songOwnersToWrite.end());
      std::vector<IndexItem> expected;
      if (int code = CollectSongEntries(*songs, out_.songKept, owners, expected); code != 0) {
        Fault(kSongFileName, 0, "the records cannot be read (DOS error " + Str(code) + ")");
      } else {
        CompareEntries(kSongIndexName, std::move(expected), std::move(indexed),
                       "song-title record");
      }
    }
    Step();
  }

  // A song-title record that does not name its album keeps the key the old
  // index files it under, when exactly one entry leads to it and that key
  // is not empty (an empty key names no album either).
  std::string AdoptOwner(int32_t r, const std::multimap<int32_t, std::string>& keysByRecord) {
    // One non-empty entry is needed: a record with two entries, or one empty key, cannot be given
    // an owner and is freed.
    if (keysByRecord.count(r) == 1 && !keysByRecord.find(r)->second.empty()) {
      const std::string& key = keysByRecord.find(r)->second;
      // Recorded as a fault for the repair to write the key, yet the record is still kept.
      out_.songOwnersToWrite.emplace_back(r, key);
      Fault(kSongFileName, r,
            "record " + Str(r) + " does not name its album; the index files it under " +
                Quoted(key) + " (a repair writes that key into it)");
      return "";
    }
    return "record " + Str(r) +
           " does not name its album, and no single index entry leads to it (a repair keeps "
           "it in the copy and frees it)";
  }

  platform::Env& env_;
  const std::string& path_;
  const Progress& progress_;
  CatalogueCheck& out_;
  int done_ = 0;
  // Filled by AlbumRecordFault, then sorted in CheckSongs.
  std::vector<IndexItem> albumSongKeys_;  // the SongKeys of the albums in use
};

// The header of one file as every start checks it.
bool HeaderLooksSound(platform::Env& env, const std::string& name, uint16_t recordSize,
                      bool index) {
  // Reads only the header and the file length, never the records.
  std::unique_ptr<platform::File> file;
  if (env.Open(name, platform::OpenMode::kRead, &file) != 0) return false;
  int64_t length = 0;
  uint8_t header[store::kHeaderBytes];
  size_t got = 0;
  // The length must be a whole number of records, at least one. With 272-byte records, 2720 bytes
  // are 10 records.
  if (file->Length(&length) != 0 || length < recordSize || length % recordSize != 0 ||
      file->ReadAt(0, header, sizeof header, &got) != 0 || got != sizeof header) {
    return false;
  }
  const int64_t records = length / recordSize;
  const int32_t freeHead = store::GetInt32(header + store::kHeaderFreeHead);
  const int32_t freeCount = store::GetInt32(header + store::kHeaderFreeCount);
  const int32_t root = store::GetInt32(header + store::kHeaderRootPage);
  auto inFile = [&](int32_t r) { return r >= 1 && r < records; };
  // Data files need a header and record 1, indexes only a header. The free count must be 0 exactly
  // when the head is -1, and the free head and a non-zero root must fall inside the file: with 10
  // records, 1 to 9.
  return store::GetUint16(header + store::kHeaderRecordSize) == recordSize &&
         (index || records >= 2) && freeCount >= 0 && freeCount < records &&
         (freeCount == 0) == (freeHead == -1) && (freeHead == -1 || inFile(freeHead)) &&
         (!index || root == 0 || inFile(root));
}

}  // namespace

// Collects faults, notes and the kept and freed records for a later repair.
CatalogueCheck CheckCatalogue(platform::Env& env, const std::string& dataPath,
                              const Progress& progress) {
  CatalogueCheck out;
  Checker(env, dataPath, progress, out).Run();
  return out;
}

// A quick test of the headers alone; index files use their page size as record size.
bool CatalogueLooksSound(platform::Env& env, const std::string& dataPath) {
  if (!HeaderLooksSound(env, dataPath + kAlbumFileName, kAlbumRecordSize, false)) return false;
  for (const AlbumOrder& order : kAlbumOrders) {
    if (!HeaderLooksSound(env, dataPath + order.fileName, store::PageSize(order.keyLength), true)) {
      return false;
    }
  }
  // A missing song file passes, and then its index is not looked at.
  if (!env.FileExists(dataPath + kSongFileName)) return true;  // the pair is made at the start
  return HeaderLooksSound(env, dataPath + kSongFileName, kSongRecordSize, false) &&
         HeaderLooksSound(env, dataPath + kSongIndexName, store::PageSize(kSongKeyLength), true);
}

}  // namespace catalog
