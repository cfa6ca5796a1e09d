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
// store call, so a malformed line writes nothing. Each album is stored as F2
// stores it (AddRec, the seven AddKey, a flush at every fifth save), and its
// song titles, when its line has any, as the song-title window stores them.
// Returns the exit code (0 done, 1 refused) with what to tell the user in
// `report`.
int LoadAlbums(platform::Env& env, const std::string& csvPath, std::string& report,
               ListEncoding encoding = ListEncoding::kUtf8);

}  // namespace catalog
