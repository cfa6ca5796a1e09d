// A list of albums in CSV form, as the album loader reads it: one album a
// line, the fields
//
//   title,artist,label,catalog number,date,class,medium[,comment[,song 1,...]]
//
// with up to 14 song titles after the comment, separated by commas; a field
// holding a comma or a quote is put in double quotes, a quote inside it
// doubled. A first line starting with the field name "title" is the header;
// empty lines and lines starting with "#" are passed over. Text is UTF-8 (or
// plain ASCII), or code page 437 bytes as they stand (the dump's --cp437).
//
// Every album is made as the entry form makes it: the fields trimmed of
// blanks at either end (blanks inside the quotes of a quoted field are
// kept), turned to code page 437, upper-cased as if typed (accented letters
// too), cut to the capacity of their record fields, a class label replaced
// by its class name and a medium letter by its medium name. Song titles are
// made like the title: song column n fills song n (an empty column leaves it
// empty).
#pragma once

#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/records.h"
#include "config/config_record.h"

namespace catalog {

struct AlbumList {
  std::vector<AlbumRecord> albums;
  // The song titles of albums[i] in songs[i]: all empty when its line had
  // none (its owner key is left to the store).
  std::vector<SongTitleRecord> songs;
  // Empty when the whole text was read; else "line N: what is wrong" for
  // the first malformed line, and `albums` is empty.
  std::string error;
};

enum class ListEncoding { kUtf8, kCp437 };

// No line of an album list is longer: its fields and 14 song titles at their
// capacities, every character in three bytes of UTF-8 and quoted, fit many
// times over.
constexpr size_t kMaxAlbumLineBytes = 65536;

// Reads the whole list. A line longer than kMaxAlbumLineBytes is malformed.
AlbumList ReadAlbumList(std::string_view text, const config::ConfigRecord& config,
                        ListEncoding encoding = ListEncoding::kUtf8);
// The same from a stream, which is read a line at a time and never further
// than kMaxAlbumLineBytes into a line: memory stays bounded whatever the
// stream holds. A stream that cannot be read to its end gives an error.
AlbumList ReadAlbumList(std::istream& in, const config::ConfigRecord& config,
                        ListEncoding encoding = ListEncoding::kUtf8);

}  // namespace catalog
