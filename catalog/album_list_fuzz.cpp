// Fuzz target: any bytes as the CSV album list of discaria-load.
// Checks: reading the text whole and reading it as a stream a line at a
// time give the same albums or the same error; a list is either albums or
// an error naming a line of the text, never both; every album and its song
// titles are what the entry form could have made: fields within their
// capacity, upper case, no control characters, no free-list link.
#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>

#include "catalog/album_list.h"
#include "config/config_defaults.h"
#include "platform/fuzz_support.h"

namespace {

using platform::fuzz::Expect;

constexpr catalog::FieldSpec kFields[] = {
    catalog::kTitleField,  catalog::kArtistField,  catalog::kProgramDateField,
    catalog::kClassField,  catalog::kLabelField,   catalog::kCatalogNoField,
    catalog::kMediumField, catalog::kCommentField,
};

void CheckText(const std::string& text) {
  for (char c : text) {
    auto byte = static_cast<uint8_t>(c);
    Expect(byte >= 32 && byte != 127, "no control character in a field");
    Expect(!(c >= 'a' && c <= 'z'), "fields in upper case");
  }
}

void CheckAlbum(const catalog::AlbumRecord& album, const catalog::SongTitleRecord& songs) {
  Expect(album.bytes[0] == 0 && album.bytes[1] == 0 && album.bytes[2] == 0 && album.bytes[3] == 0,
         "no free-list link");
  for (const catalog::FieldSpec& field : kFields) {
    Expect(album.bytes[field.offset] <= field.capacity, "a field within its capacity");
    CheckText(album.Get(field));
  }
  for (size_t i = 0; i < catalog::kSongCount; ++i) {
    Expect(songs.bytes[catalog::kSongsOffset + i * (catalog::kSongCapacity + 1)] <=
               catalog::kSongCapacity,
           "a song title within its capacity");
    CheckText(songs.Song(i));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const config::ConfigRecord settings = config::DefaultSettings();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  catalog::AlbumList whole = catalog::ReadAlbumList(text, settings);
  std::istringstream stream{std::string(text)};
  catalog::AlbumList streamed = catalog::ReadAlbumList(stream, settings);

  Expect(whole.error == streamed.error, "the same error read whole or as a stream");
  Expect(whole.albums.size() == streamed.albums.size(), "the same albums whole or streamed");
  Expect(whole.songs.size() == whole.albums.size() && streamed.songs.size() == whole.albums.size(),
         "song titles for every album");
  for (size_t i = 0; i < whole.albums.size(); ++i) {
    Expect(whole.albums[i].bytes == streamed.albums[i].bytes &&
               whole.songs[i].bytes == streamed.songs[i].bytes,
           "the same albums whole or streamed");
  }
  const size_t lines = 1 + std::count(text.begin(), text.end(), '\n');
  if (!whole.error.empty()) {
    Expect(whole.albums.empty(), "a malformed list gives no album");
    Expect(whole.error.rfind("line ", 0) == 0, "the error names a line");
    size_t line = std::stoul(whole.error.substr(5));
    Expect(line >= 1 && line <= lines, "the error names a line of the text");
  }
  Expect(whole.albums.size() <= lines, "at most one album a line");
  for (size_t i = 0; i < whole.albums.size(); ++i) CheckAlbum(whole.albums[i], whole.songs[i]);
  return 0;
}
