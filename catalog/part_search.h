// Finding albums by any part of a name: every album whose title, artist,
// label, catalogue number or comment, or one of whose song titles, holds a
// text, without regard to case or blanks. One pass over the two record
// files finds them all; they come in title order, as the title index has
// them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalog/record_scan.h"
#include "catalog/records.h"
#include "platform/env.h"

namespace catalog {

// Where an album holds the text, in the order the places are tried.
enum class MatchField : uint8_t { kTitle, kArtist, kLabel, kCatalogNo, kComment, kSong };

struct PartMatch {
  int32_t recNo = 0;
  MatchField field = MatchField::kTitle;
  uint8_t song = 0;       // 1..14 for kSong
  int32_t songRecNo = 0;  // the song-title record, for kSong
};

// A text as the search compares it: blanks left out, letters in upper case
// (UpperCaseLetters, letters.h).
std::string FoldForSearch(std::string_view text);

// Where `folded` (a FoldForSearch result, not empty) lies in `text` when
// blanks and case are disregarded: the first character of `text` it covers
// and the one after its last, or nothing.
std::optional<std::pair<size_t, size_t>> FindPart(std::string_view text, std::string_view folded);

// Every album in use in `albums` (DISCARIA.DAT) that holds `folded` (a
// FoldForSearch result, not empty) in its title, artist, label, catalogue
// number or comment, or in a song title of its song-title record in `songs`
// (AUDTITLE.DAT; null when there is none). A song-title record belongs to
// the albums whose SongKey it holds as its owner key; of two with the same
// owner key the lower record number counts, as in the song-title index.
// Each album comes once, with the first place that holds the text, in the
// order of the title index (TitleKey, then record number). Returns a DOS
// error number (0 when both files were read).
int SearchByPart(platform::File& albums, platform::File* songs, std::string_view folded,
                 std::vector<PartMatch>& found, const ScanProgress& progress = {});

// The place's name as the list shows it: "Title", "Artist", "Label",
// "Catalog #", "Comment", "Song 3".
std::string MatchPlaceName(const PartMatch& m);

// The record field of a place other than a song.
FieldSpec MatchFieldSpec(MatchField field);

}  // namespace catalog
