// Record fields and keys: see records.h.
#include "catalog/records.h"

#include <algorithm>

namespace catalog {

std::string GetField(const uint8_t* record, FieldSpec field) {
  return std::string(FieldView(record, field));
}

std::string_view FieldView(const uint8_t* record, FieldSpec field) {
  // Clamping to the capacity keeps a damaged length byte from reading into the next field; e.g.
  // 200 at ProgramDate reads 4 characters.
  size_t length = std::min<size_t>(record[field.offset], field.capacity);
  return std::string_view(reinterpret_cast<const char*>(record + field.offset + 1), length);
}

void SetField(uint8_t* record, FieldSpec field, std::string_view text) {
  // Only the length byte and the text are written; older bytes past the new length stay, as the
  // layout allows.
  size_t length = std::min(text.size(), field.capacity);
  record[field.offset] = static_cast<uint8_t>(length);
  std::copy_n(text.data(), length, record + field.offset + 1);
}

bool RecordInUse(const uint8_t* record) {
  return (record[0] | record[1] | record[2] | record[3]) == 0;
}

namespace {

struct NamedField {
  const char* name;
  FieldSpec field;
};
constexpr NamedField kAlbumFields[] = {
    {"Title", kTitleField},   {"Artist", kArtistField},   {"ProgramDate", kProgramDateField},
    {"Class", kClassField},   {"Label", kLabelField},     {"CatalogNo", kCatalogNoField},
    {"Medium", kMediumField}, {"Comment", kCommentField},
};

// Looks at the raw length byte, unlike FieldView, whose clamp would hide the overflow.
bool Overlong(const uint8_t* record, FieldSpec field) {
  return record[field.offset] > field.capacity;
}

}  // namespace

std::string OverlongAlbumField(const uint8_t* record) {
  for (const NamedField& f : kAlbumFields) {
    if (Overlong(record, f.field)) return f.name;
  }
  return "";
}

std::string OverlongSongField(const uint8_t* record) {
  if (Overlong(record, kSongOwnerKeyField)) return "SongReserved";
  for (size_t i = 0; i < kSongCount; ++i) {
    // Song i's length byte is at 51 + i * 61, the same spec Song and SetSong build; the reported
    // number counts from 1.
    if (Overlong(record, {kSongsOffset + i * (kSongCapacity + 1), kSongCapacity})) {
      return "Songs[" + std::to_string(i + 1) + "]";
    }
  }
  return "";
}

bool SongTitleRecord::HasSongs() const {
  for (size_t i = 0; i < kSongCount; ++i) {
    if (!Song(i).empty()) return true;
  }
  return false;
}

void SongTitleRecord::SetOwnerKey(std::string_view songKey) {
  // Zeroing the length byte and all 46 key bytes first leaves every byte after the key zero, which
  // SetField alone would not.
  std::fill_n(bytes.begin() + kSongOwnerKeyField.offset, kSongOwnerKeyField.capacity + 1, 0);
  SetField(bytes.data(), kSongOwnerKeyField, songKey);
}

std::string MakeKey(std::string_view text, size_t n) {
  std::string key(n, '\0');
  key.resize(MakeKeyInto(text, n, key.data()));
  return key;
}

size_t MakeKeyInto(std::string_view text, size_t n, char* out) {
  size_t length = 0;
  for (char c : text.substr(0, std::min<size_t>(text.size(), 80))) {
    // Blanks are skipped before the length test, so blanks after the nth character never matter.
    if (c == ' ') continue;
    if (length == n) break;
    out[length++] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return length;
}

AlbumKeys MakeAlbumKeys(const AlbumRecord& album) {
  AlbumKeys k;
  k.title = MakeKey(album.Title(), kTitleKeyLength);
  k.klass = MakeKey(album.Class(), kClassKeyLength);
  k.name = MakeKey(album.Artist(), kNameKeyLength);
  k.label = MakeKey(album.Label(), kLabelKeyLength);
  k.catalog = MakeKey(album.CatalogNo(), kCatalogKeyLength);
  k.medium = MakeKey(album.Medium(), kMediumKeyLength);
  k.date = MakeKey(album.ProgramDate(), kDateKeyLength);
  // Title and name keys hold no blanks and at most 20 + 10 characters, so the song key is just the
  // two joined.
  k.song = MakeKey(k.title + k.name, kSongKeyLength);
  return k;
}

size_t SongKeyInto(const uint8_t* record, char* out) {
  size_t length = MakeKeyInto(FieldView(record, kTitleField), kTitleKeyLength, out);
  // Writes the same song key as MakeAlbumKeys straight from a record's bytes: the title key, then
  // the artist key right after it.
  return length + MakeKeyInto(FieldView(record, kArtistField), kNameKeyLength, out + length);
}

}  // namespace catalog
