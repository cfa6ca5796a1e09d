// The two record layouts of the catalogue and the one rule that makes every
// index key.
//
// AlbumRecord, 272 bytes on disk (record length of DISCARIA.DAT); every text
// field is a counted string (length byte, then up to the capacity in DOS
// code page characters; bytes after the length are not significant):
//
//   offset bytes field        capacity
//        0     4 FreeLink     zero in a record the catalogue writes; the
//                             store's free-list link once deleted
//        4    61 Title        60
//       65    61 Artist       60
//      126     5 ProgramDate  4
//      131    13 Class        12
//      144    22 Label        21
//      166    24 CatalogNo    23
//      190    17 Medium       16
//      207    65 Comment      64
//
// SongTitleRecord, 905 bytes (record length of AUDTITLE.DAT):
//
//        0     4 FreeLink
//        4    47 SongReserved the owning album's SongKey as a counted string
//                             of capacity 46 (byte 4 its length, then the
//                             key, the rest zero), written wherever a record
//                             is stored or re-keyed, so that AUDTITLE.NDX can
//                             be rebuilt from the song file alone
//       51 14x61 Songs        14 counted strings of capacity 60, song 1 first;
//                             an empty one is an unused slot
//
// A record is in use while its FreeLink is zero; a freed record holds the
// store's free-list link there (never 0: that is the header's number).
//
// The record bytes are kept as they are read, so that writing a record back
// changes only the fields that were set.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace catalog {

// A counted-string field inside a record: offset of its length byte and its
// capacity in characters.
struct FieldSpec {
  size_t offset;
  size_t capacity;
  constexpr bool operator==(const FieldSpec&) const = default;
};

constexpr size_t kAlbumRecordSize = 272;
constexpr FieldSpec kTitleField{4, 60};
constexpr FieldSpec kArtistField{65, 60};
constexpr FieldSpec kProgramDateField{126, 4};
constexpr FieldSpec kClassField{131, 12};
constexpr FieldSpec kLabelField{144, 21};
constexpr FieldSpec kCatalogNoField{166, 23};
constexpr FieldSpec kMediumField{190, 16};
constexpr FieldSpec kCommentField{207, 64};
static_assert(kCommentField.offset + kCommentField.capacity + 1 == kAlbumRecordSize);

constexpr size_t kSongRecordSize = 905;
constexpr FieldSpec kSongOwnerKeyField{4, 46};
constexpr size_t kSongsOffset = 51;
constexpr size_t kSongCount = 14;
constexpr size_t kSongCapacity = 60;
static_assert(kSongOwnerKeyField.offset + kSongOwnerKeyField.capacity + 1 == kSongsOffset);
static_assert(kSongsOffset + kSongCount * (kSongCapacity + 1) == kSongRecordSize);

// Reads and writes a counted string at `field` of a record; writing cuts the
// text to the capacity. A length byte above the capacity (a damaged record)
// reads as the capacity.
std::string GetField(const uint8_t* record, FieldSpec field);
// The same text where it lies in the record, for passes over whole files.
std::string_view FieldView(const uint8_t* record, FieldSpec field);
void SetField(uint8_t* record, FieldSpec field, std::string_view text);

// Whether a record as read from a file is in use (its FreeLink is zero).
bool RecordInUse(const uint8_t* record);

struct AlbumRecord {
  std::array<uint8_t, kAlbumRecordSize> bytes{};  // all zero: every field empty

  std::string Title() const { return GetField(bytes.data(), kTitleField); }
  std::string Artist() const { return GetField(bytes.data(), kArtistField); }
  std::string ProgramDate() const { return GetField(bytes.data(), kProgramDateField); }
  std::string Class() const { return GetField(bytes.data(), kClassField); }
  std::string Label() const { return GetField(bytes.data(), kLabelField); }
  std::string CatalogNo() const { return GetField(bytes.data(), kCatalogNoField); }
  std::string Medium() const { return GetField(bytes.data(), kMediumField); }
  std::string Comment() const { return GetField(bytes.data(), kCommentField); }
  std::string Get(FieldSpec field) const { return GetField(bytes.data(), field); }
  void Set(FieldSpec field, std::string_view text) { SetField(bytes.data(), field, text); }
  void Clear() { bytes.fill(0); }
};

struct SongTitleRecord {
  std::array<uint8_t, kSongRecordSize> bytes{};

  // Song `i` (0..13).
  std::string Song(size_t i) const {
    return GetField(bytes.data(), {kSongsOffset + i * (kSongCapacity + 1), kSongCapacity});
  }
  void SetSong(size_t i, std::string_view text) {
    SetField(bytes.data(), {kSongsOffset + i * (kSongCapacity + 1), kSongCapacity}, text);
  }
  // True when at least one of the 14 songs is not empty.
  bool HasSongs() const;
  // The owning album's SongKey kept in SongReserved; setting it zeroes the
  // bytes after the key.
  std::string OwnerKey() const { return GetField(bytes.data(), kSongOwnerKeyField); }
  void SetOwnerKey(std::string_view songKey);
  void Clear() { bytes.fill(0); }
};

// The name of the first field of a record in use whose length byte is above
// its capacity, or "" when every field fits: such a record cannot have been
// written by the catalogue.
std::string OverlongAlbumField(const uint8_t* record);
std::string OverlongSongField(const uint8_t* record);

// MakeKey(text, n): the first 80 characters of `text`, every blank removed,
// cut to n characters, a..z turned to A..Z. Keys are not padded.
std::string MakeKey(std::string_view text, size_t n);
// MakeKey written to `out` (room for n characters); the key's length.
size_t MakeKeyInto(std::string_view text, size_t n, char* out);

// Key lengths of the eight indexes.
constexpr size_t kTitleKeyLength = 20;
constexpr size_t kClassKeyLength = 10;
constexpr size_t kNameKeyLength = 10;
constexpr size_t kLabelKeyLength = 10;
constexpr size_t kCatalogKeyLength = 10;
constexpr size_t kMediumKeyLength = 10;
constexpr size_t kDateKeyLength = 4;
constexpr size_t kSongKeyLength = 30;

// The eight keys of an album.
struct AlbumKeys {
  std::string title, klass, name, label, catalog, medium, date, song;
};
AlbumKeys MakeAlbumKeys(const AlbumRecord& album);
// The SongKey of the album record `record` written to `out` (room for
// kSongKeyLength characters); the key's length.
size_t SongKeyInto(const uint8_t* record, char* out);

}  // namespace catalog
