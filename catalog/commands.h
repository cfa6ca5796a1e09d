// The catalogue commands of the main loop: adding, finding and editing,
// stepping, deleting and browsing albums.
#pragma once

#include <string>

#include "shell/session.h"

namespace catalog {

// F2: the entry form for one album (Single) or one after another (Multiple).
void AddAlbums(shell::Session& s);
// F3 (editCurrent false): search by one of the seven keys, then edit the
// album found; F8 (editCurrent true): edit the current album.
void FindAlbum(shell::Session& s, bool editCurrent);
// F4 / PgDn and F5 / PgUp: one step along the order of the browse mode, a
// ring with a tone at either end.
void NextAlbum(shell::Session& s);
void PreviousAlbum(shell::Session& s);
// F7: delete the current album, or one chosen by its title.
void DeleteAlbum(shell::Session& s, char mode);
// Ctrl-C: the list of albums a page at a time.
void BrowseScreen(shell::Session& s, char mode);
// The song-title step (Ctrl-T, and Y to " Enter Song Titles? (Y/N) "): it has
// no effect.
void SongTitleStep(shell::Session& s, const std::string& songKey);

}  // namespace catalog
