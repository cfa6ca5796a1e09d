// Counting what a catalogue holds, in one pass over its two record files:
// the albums, the artists, the albums with song titles and their songs, and
// the albums per medium, per class and per decade of the production date.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "catalog/record_scan.h"
#include "platform/env.h"

namespace catalog {

struct CatalogueStatistics {
  int64_t albums = 0;
  // Different artists: names that differ only in blanks or case are one; an
  // empty name is none. (Names and keys are told apart by 64-bit hashes:
  // two that differ could count as one once in billions of catalogues.)
  int64_t artists = 0;
  // Albums whose SongKey a song-title record holding songs names as its
  // owner, and the song titles of those records, each record counted once.
  int64_t albumsWithSongs = 0;
  int64_t songs = 0;
  // Albums by their Medium and by their Class as stored ("" for an empty one).
  std::map<std::string, int64_t> perMedium, perClass;
  // Albums by the decade of a ProgramDate of four digits (1960 for the years
  // 1960 to 1969), and those whose date is no such year.
  std::map<int, int64_t> perDecade;
  int64_t withoutYear = 0;
};

// Counts the albums in use in `albums` (DISCARIA.DAT) with the song-title
// records in `songs` (AUDTITLE.DAT; null when there is none). Returns a DOS
// error number (0 when both files were read).
int CountCatalogue(platform::File& albums, platform::File* songs, CatalogueStatistics& stats,
                   const ScanProgress& progress = {});

}  // namespace catalog
