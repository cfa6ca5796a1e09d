// Loading a list of albums into the catalogue, for the discaria-load tool.
#pragma once

#include <string>

#include "catalog/album_list.h"
#include "platform/env.h"

namespace catalog {

// Loads the CSV album list `csvPath` (a Linux path; its text UTF-8, or code
// page 437 bytes with kCp437) into the catalogue named
// by AUDIO.CFG in the current directory, creating the catalogue files when
// they are missing. The whole list is read and checked before the first
// store call, so a malformed line writes nothing. The albums (and their song
// titles, when their lines have any) become the records F2 and the
// song-title window would make; the record files are committed once at the
// end, and the eight indexes are then built anew from all the records, so
// that the catalogue holds the same records and keys as one typed in. The
// open marker covers the whole load: a crash in the middle leaves a
// catalogue that the next start checks and repairs.
// Returns the exit code (0 done, 1 refused) with what to tell the user in
// `report`.
int LoadAlbums(platform::Env& env, const std::string& csvPath, std::string& report,
               ListEncoding encoding = ListEncoding::kUtf8);

}  // namespace catalog
