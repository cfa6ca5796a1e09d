// Opening the ten catalogue files at start-up (creating them, with the
// user's consent, when the album file is missing) and closing them on every
// way out.
#pragma once

#include <string>

#include "catalog/album_store.h"
#include "console/console.h"

namespace catalog {

// Opens the ten files in `dataPath` (the settings' DataPath), asking and
// telling on `con`. A DataPath too long for the file names ends the program
// with a message on the restored terminal before anything is touched. When
// DISCARIA.DAT is
// missing it asks first ("Continue? (Y/N) ") and ends the program on any
// answer but Y or y without touching a file; then it creates the album
// files, and it creates a missing song-title pair without asking. Before the
// first write it sets the open marker. A catalogue that its last run did
// not close, or that fails the checks every start makes, is checked and
// repaired first (recovery_window.h). Ends the
// program with "CANNOT CREATE FILES" when a file cannot be created, or when
// one of the ten exists but cannot be opened (a data file is never made
// anew over what it holds, and no run goes on without an index). Ends it
// with a message on the restored terminal when another program has the
// catalogue open.
void OpenCatalogFiles(console::Console& con, Catalogue c, const std::string& dataPath);

// Closes the album file, the song-title file, the song-title index, then
// the title, class, name, label, catalogue-number, medium and program-date
// indexes, and then removes the open marker (unless files.keepMarker).
// Handles that are not open are passed over, so it may be called on every
// way out, more than once.
void CloseCatalogFiles(store::Store& st, CatalogFiles& files);

enum class OpenResult { kOpen, kInUse, kCannotOpen, kCannotCreate, kNeedsRecovery, kPathTooLong };

// Why the catalogue cannot live under `dataPath` and what to do, for a data
// path longer than config::kMaxDataPathLength (behind it the file names
// would be cut short and run into one another).
std::string DataPathTooLong(const std::string& dataPath);

// Opening for a program without a screen (the album loader): takes the
// catalogue lock, sets the open marker, opens the ten files in `path` and
// creates a missing group without asking; a path too long for the file
// names touches nothing. A file that exists but cannot be opened stops the
// opening (kCannotOpen); a catalogue that its last run did not close or
// that fails the checks of every start is left alone too (kNeedsRecovery:
// discaria-check --repair, or audio, recovers it). CloseCatalogFiles closes
// what was opened.
OpenResult OpenCatalogFilesQuietly(store::Store& st, CatalogFiles& files, platform::Env& env,
                                   const std::string& path);

// Clears the screen, writes "CANNOT CREATE FILES" and ends the program.
[[noreturn]] void CannotCreateStop(console::Console& con);

}  // namespace catalog
