// Taking a catalogue out as CSV: see album_dump.h.
#include "catalog/album_dump.h"

#include <algorithm>
#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "catalog/album_orders.h"
#include "catalog/catalog_files.h"
#include "catalog/catalogue_check.h"
#include "catalog/open_marker.h"
#include "catalog/record_scan.h"
#include "catalog/records.h"
#include "console/cp437.h"
#include "platform/dos_error.h"

namespace catalog {
namespace {

// The 22 column names in the loader's order, eight album fields and then 14 song columns; every
// data line below carries the same 22 columns, so it has 21 commas.
constexpr const char* kHeader =
    "title,artist,label,catalog number,date,class,medium,comment,song 1,song 2,song 3,song 4,"
    "song 5,song 6,song 7,song 8,song 9,song 10,song 11,song 12,song 13,song 14";

// The eight album fields in the columns of the loader.
constexpr FieldSpec kColumns[] = {kTitleField,       kArtistField, kLabelField,  kCatalogNoField,
                                  kProgramDateField, kClassField,  kMediumField, kCommentField};

// An album's place in the order: its key in the index of the order and its
// record number.
struct Placed {
  // Holds the order's key as MakeKey cut it to the order's key length; only the first keyLength
  // bytes are used, so the array must be at least as long as the longest key of any order.
  std::array<char, kTitleKeyLength> key;
  uint8_t keyLength;
  int32_t recNo;
};

// Keys compare as byte strings, and equal keys fall back to the record number, as the index orders
// them: two albums keyed "ABBEY ROAD" at records 7 and 3 come out 3 first.
bool InIndexOrder(const Placed& a, const Placed& b) {
  std::string_view ka(a.key.data(), a.keyLength), kb(b.key.data(), b.keyLength);
  if (int c = ka.compare(kb); c != 0) return c < 0;
  return a.recNo < b.recNo;
}

// The text is converted before the quoting tests, so they see what is written. For example, HERE,
// THERE AND "EVERYWHERE" has a comma and quotes, so it becomes "HERE, THERE AND ""EVERYWHERE""".
void AppendField(std::string& line, const std::string& bytes, bool first, ListEncoding encoding) {
  std::string text = encoding == ListEncoding::kUtf8 ? console::Cp437ToUtf8(bytes) : bytes;
  bool quote = text.find_first_of(",\"") != std::string::npos ||
               (!text.empty() && (text.front() == ' ' || text.back() == ' ')) ||
               (first && !text.empty() && text.front() == '#');
  // The separator goes before each field but the first one, so the caller must pass `first` true
  // for exactly one field of the line.
  if (!first) line += ',';
  if (!quote) {
    line += text;
    return;
  }
  line += '"';
  for (char c : text) {
    if (c == '"') line += '"';
    line += c;
  }
  line += '"';
}

// A byte that a line of raw code page 437 text cannot hold.
bool BreaksLine(const std::string& bytes) {
  // The length 3 is needed because a plain "\0\n\r" literal would end at its NUL, leaving nothing
  // to search for.
  return bytes.find_first_of(std::string("\0\n\r", 3)) != std::string::npos;
}

// Reads record r of `file` (records of `size` bytes) into `out`; a DOS error number.
int ReadRecord(platform::File& file, int32_t r, size_t size, uint8_t* out) {
  size_t got = 0;
  int code = file.ReadAt(static_cast<int64_t>(r) * static_cast<int64_t>(size), out, size, &got);
  // A read with no error that returns fewer bytes than a record counts as a read error, so a
  // record cut short at the end of the file is never used half-filled.
  return code != 0 ? code : got == size ? 0 : dos::kDiskReadError;
}

}  // namespace

int DumpAlbums(platform::Env& env, const std::string& dataPath, const DumpOptions& options,
               std::ostream& out, std::string& report) {
  const AlbumOrder* order = OrderOfLetter(options.order);
  const std::string albumName = dataPath + kAlbumFileName;
  // The order letter is checked before the files, so an unknown letter gives 2 even where there is
  // no catalogue.
  if (order == nullptr) {
    report = std::string("no order ") + options.order + ": the orders are " + OrderLetterList();
    return 2;
  }
  if (!env.FileExists(albumName)) {
    report = "no catalogue there (" + albumName + " is missing)";
    return 1;
  }
  std::unique_ptr<platform::FileLock> lock;
  // Only a sharing violation refuses. The lock stays held in `lock` until this function returns,
  // covering the whole read.
  if (env.LockDirectoryOf(albumName, &lock) == dos::kSharingViolation) {
    report =
        "the catalogue is in use by another DISCARIA program; quit it (F9 in audio) and run this "
        "again (while audio runs, the files on the disk may lag behind what it holds)";
    return 1;
  }
  if (OpenMarkerThere(env, dataPath) || !CatalogueLooksSound(env, dataPath)) {
    report =
        "the catalogue was not closed by its last run or is damaged: run discaria-check "
        "--repair (or start audio, which repairs it) first";
    return 1;
  }

  std::unique_ptr<platform::File> albums, songs;
  if (int code = env.Open(albumName, platform::OpenMode::kRead, &albums); code != 0) {
    report = albumName + ": " + dos::DescribeWithNumber(code);
    return 2;
  }
  // The song-title file may be absent: `songs` stays null, no owner keys are gathered, and every
  // album gets 14 empty song columns.
  if (env.FileExists(dataPath + kSongFileName)) {
    if (int code = env.Open(dataPath + kSongFileName, platform::OpenMode::kRead, &songs);
        code != 0) {
      report = dataPath + kSongFileName + ": " + dos::DescribeWithNumber(code);
      return 2;
    }
  }

  // One pass: where each owner key's songs are (the first record under it,
  // as in the song-title index), and every album's place in the order.
  std::unordered_map<std::string, int32_t> songsByOwner;
  std::vector<Placed> placed;
  // 0 means "none found yet"; the checks below only run while it is 0, so the first offending
  // record number is the one reported.
  int32_t unfit = 0, unfitSongs = 0;  // the first album or song-title record that BreaksLine
  auto eachSong = [&](int32_t r, const uint8_t* record) {
    // try_emplace keeps the first record met for each owner key and ignores later ones with the
    // same key.
    songsByOwner.try_emplace(GetField(record, kSongOwnerKeyField), r);
    if (options.encoding == ListEncoding::kCp437 && unfitSongs == 0) {
      SongTitleRecord s;
      std::copy_n(record, kSongRecordSize, s.bytes.begin());
      for (size_t i = 0; i < kSongCount; ++i) {
        if (BreaksLine(s.Song(i))) unfitSongs = r;
      }
    }
  };
  auto eachAlbum = [&](int32_t r, const uint8_t* record) {
    std::string key = MakeKey(GetField(record, order->field), order->keyLength);
    Placed p{{}, static_cast<uint8_t>(key.size()), r};
    std::copy(key.begin(), key.end(), p.key.begin());
    placed.push_back(p);
    if (options.encoding == ListEncoding::kCp437 && unfit == 0) {
      for (FieldSpec field : kColumns) {
        if (BreaksLine(GetField(record, field))) unfit = r;
      }
    }
  };
  if (int code = ScanCatalogue(*albums, songs.get(), eachAlbum, eachSong); code != 0) {
    report = "the catalogue's records cannot be read: " + dos::DescribeWithNumber(code);
    return 2;
  }
  // The scan ends before anything is written, so this refusal leaves `out` empty; errors after the
  // header leave a partial dump with code 2.
  if (unfit != 0 || unfitSongs != 0) {
    report = (unfit != 0 ? "album " + std::to_string(unfit)
                         : "song-title record " + std::to_string(unfitSongs)) +
             " holds a character (code 0, 10 or 13) that a line of code page 437 text cannot "
             "hold; dump the catalogue without --cp437";
    return 1;
  }
  std::sort(placed.begin(), placed.end(), InIndexOrder);

  out << kHeader << '\n';
  AlbumRecord album;
  SongTitleRecord songRecord;
  std::string line;
  for (const Placed& p : placed) {
    if (int code = ReadRecord(*albums, p.recNo, kAlbumRecordSize, album.bytes.data()); code != 0) {
      report = albumName + ": " + dos::DescribeWithNumber(code);
      return 2;
    }
    // Clearing is needed because the record is reused across albums; without it an album with no
    // songs would repeat the previous album's titles.
    songRecord.Clear();
    // The album's song key is the same text the scan read from each song record's owner-key field.
    auto owned = songsByOwner.find(MakeAlbumKeys(album).song);
    if (owned != songsByOwner.end()) {
      if (int code = ReadRecord(*songs, owned->second, kSongRecordSize, songRecord.bytes.data());
          code != 0) {
        report = dataPath + kSongFileName + ": " + dos::DescribeWithNumber(code);
        return 2;
      }
    }
    line.clear();
    for (FieldSpec field : kColumns) {
      // Only the title column is first on the line, so only it gets the "#" quoting; the offset
      // comparison picks it out.
      AppendField(line, album.Get(field), field.offset == kTitleField.offset, options.encoding);
    }
    for (size_t i = 0; i < kSongCount; ++i) {
      AppendField(line, songRecord.Song(i), false, options.encoding);
    }
    out << line << '\n';
  }
  report = std::to_string(placed.size()) + " albums";
  return 0;
}

}  // namespace catalog
