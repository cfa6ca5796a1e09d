// Taking a catalogue out as CSV, for the discaria-dump tool: the loader's
// format (album_list.h), so that the loader takes a dump back.
//
// A header line, then one line for each album in use in the order of one of
// the seven album indexes (its key, then the record number, as the index
// orders them), every line with all 22 columns: the eight fields, then the
// 14 song titles of the album's song-title record (empty columns without).
// A field is put in double quotes (a quote inside doubled) when it holds a
// comma or a quote, begins or ends with a blank, or is the first of its
// line and begins with "#", which the loader would take for a comment.
// Text is UTF-8, or the code page 437 bytes as they stand.
//
// The dump only reads: it takes the catalogue's lock, so that no program
// writes while it reads, but sets no open marker and writes no file of the
// catalogue.
#pragma once

#include <ostream>
#include <string>

#include "catalog/album_list.h"
#include "catalog/album_orders.h"
#include "platform/env.h"

namespace catalog {

struct DumpOptions {
  char order = kTitleOrder.letter;  // the letter of one of the seven orders
  ListEncoding encoding = ListEncoding::kUtf8;
};

// Writes the catalogue whose files are `dataPath` followed by their names
// to `out`. Returns the exit code: 0 done (`report` says how many albums);
// 1 refused, nothing written (no catalogue there, another program has it
// open, its last run did not close it, or with kCp437 an album holds a byte
// that cannot stand in a line); 2 a catalogue file could not be read (what
// was written is not the whole catalogue). `report` says what happened and
// what to do.
int DumpAlbums(platform::Env& env, const std::string& dataPath, const DumpOptions& options,
               std::ostream& out, std::string& report);

}  // namespace catalog
