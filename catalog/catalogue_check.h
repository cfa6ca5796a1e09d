// The check of a whole catalogue on disk: the ten files read without
// trusting them, every fault named with the file, the record or page and the
// rule it breaks.
//
// The album and song-title records are the truth; the eight indexes, the
// free lists and the headers are derived from them. The rules:
//  - DISCARIA.DAT and the seven album indexes are there; AUDTITLE.DAT and
//    AUDTITLE.NDX are there or both missing (the program makes the pair);
//  - each file's header and free chain are sound (store/store_check.h);
//  - every record is either in use (FreeLink 0) or on its file's free list,
//    never both or neither;
//  - the counted strings of a record in use fit their capacity;
//  - each album index holds exactly one entry MakeKey(field, key length) ->
//    record number for every album in use, nothing else, in a sound tree;
//  - every song-title record in use names its album's SongKey (at most 30
//    characters) in SongReserved, and AUDTITLE.NDX holds exactly the entries
//    SongKey -> record number of those records, in a sound tree.
// A song-title record whose SongKey belongs to no album in use breaks no
// rule (its album may have been renamed when the program stopped); it is
// noted and kept.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/env.h"

namespace catalog {

// One thing wrong with the catalogue.
struct CatalogueFault {
  std::string file;    // the file's name without the data path
  int32_t record = 0;  // the record or page concerned; 0 for the file or its header
  std::string rule;    // what is wrong, in words that name the rule
  // "FILE: rule".
  std::string Text() const { return file + ": " + rule; }
};

// Steps done and steps in all, for a progress bar.
using Progress = std::function<void(int done, int total)>;

struct CatalogueCheck {
  bool catalogueThere = false;  // DISCARIA.DAT exists
  bool songFilesThere = false;  // AUDTITLE.DAT exists
  std::vector<CatalogueFault> faults;
  std::vector<std::string> notes;  // worth knowing, not wrong
  int32_t albums = 0;              // albums in use
  int32_t songRecords = 0;         // song-title records in use

  // What a repair will do with the records, as the check found them: the
  // records that stay in use (by record number), and those to chain as
  // free (ascending).
  std::vector<bool> albumKept, songKept;
  std::vector<int32_t> albumFree, songFree;
  // Song-title records in use that do not name their album, with the
  // SongKey the old index files them under: the repair writes it in.
  std::vector<std::pair<int32_t, std::string>> songOwnersToWrite;

  // False when a record file is not one of its kind at all (too short for a
  // header, or a header naming another record length): a repair would
  // rebuild from records that are not there, so none is made.
  bool repairable = true;

  bool Sound() const { return faults.empty(); }
};

// Checks the catalogue whose files are `dataPath` followed by their names
// (DataPath as the settings hold it). A file that cannot be read at all is a
// fault of its own.
CatalogueCheck CheckCatalogue(platform::Env& env, const std::string& dataPath,
                              const Progress& progress = {});

// The cheap checks that every start can afford: each file there (as above),
// opening with its record length, a whole number of records, its header's
// counts and root within the file. True when they all pass.
bool CatalogueLooksSound(platform::Env& env, const std::string& dataPath);

}  // namespace catalog
