// Reading a record file in large reads: see record_scan.h.
#include "catalog/record_scan.h"

#include <algorithm>
#include <vector>

#include "catalog/records.h"

namespace catalog {

int ScanRecords(platform::File& file, size_t recordSize,
                const std::function<void(int32_t r, const uint8_t* record)>& each) {
  int64_t length = 0;
  if (int code = file.Length(&length); code != 0) return code;
  // Record 0 is the header and a trailing part record is not counted, so a file of one record or
  // less calls nothing and returns 0.
  const int64_t records = length / static_cast<int64_t>(recordSize);
  // Reads of up to 1 MiB, no larger than the file needs.
  const int64_t perRead = std::clamp<int64_t>((1 << 20) / static_cast<int64_t>(recordSize), 1,
                                              std::max<int64_t>(records, 1));
  // For 272-byte album records a read takes 3855 records and for 905-byte song records 1158; a
  // file of 10 records gets a buffer of 10.
  std::vector<uint8_t> buffer(static_cast<size_t>(perRead) * recordSize);
  for (int64_t first = 1; first < records; first += perRead) {
    const int64_t count = std::min(perRead, records - first);
    const size_t bytes = static_cast<size_t>(count) * recordSize;
    size_t got = 0;
    int code = file.ReadAt(first * static_cast<int64_t>(recordSize), buffer.data(), bytes, &got);
    if (code != 0) return code;
    // got may fall short of bytes; only the whole records read are passed on.
    for (int64_t i = 0; i < static_cast<int64_t>(got / recordSize); ++i) {
      each(static_cast<int32_t>(first + i), buffer.data() + i * recordSize);
    }
    if (got < bytes) break;  // the file was cut short meanwhile
  }
  return 0;
}

int ScanCatalogue(platform::File& albums, platform::File* songs, const RecordVisitor& eachAlbum,
                  const RecordVisitor& eachSong, const ScanProgress& progress) {
  int64_t albumBytes = 0, songBytes = 0;
  if (int code = albums.Length(&albumBytes); code != 0) return code;
  if (songs != nullptr) {
    if (int code = songs->Length(&songBytes); code != 0) return code;
  }
  const int64_t total = albumBytes + songBytes;
  int64_t done = 0;
  int sinceReport = 0;
  // done and sinceReport are shared by both files, so reports come every 4096 records counted
  // across the pair, free records included; done leaves out headers and part records, and no
  // report follows the last record.
  auto scan = [&](platform::File& file, size_t recordSize, const RecordVisitor& each) {
    return ScanRecords(file, recordSize, [&](int32_t r, const uint8_t* record) {
      if (RecordInUse(record)) each(r, record);
      done += static_cast<int64_t>(recordSize);
      if (progress && ++sinceReport == 4096) {
        sinceReport = 0;
        progress(done, total);
      }
    });
  };
  // An error reading the song file returns before the album file is read.
  if (songs != nullptr) {
    if (int code = scan(*songs, kSongRecordSize, eachSong); code != 0) return code;
  }
  return scan(albums, kAlbumRecordSize, eachAlbum);
}

}  // namespace catalog
