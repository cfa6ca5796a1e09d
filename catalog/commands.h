// The catalogue commands of the main loop: adding, finding and editing,
// stepping, deleting and browsing albums, finding them by any part of a
// name, and the statistics of the catalogue.
#pragma once

#include <string>

#include "catalog/session.h"

namespace catalog {

// F2: the entry form for one album (Single) or one after another (Multiple).
void AddAlbums(Session& s);
// F3 (editCurrent false): search by one of the seven keys, then edit the
// album found; F8 (editCurrent true): edit the current album.
void FindAlbum(Session& s, bool editCurrent);
// F4 / PgDn and F5 / PgUp: one step along the order of the browse mode, a
// ring with a tone at either end.
void NextAlbum(Session& s);
void PreviousAlbum(Session& s);
// F7: delete the current album, or one chosen by its title.
void DeleteAlbum(Session& s, char mode);
// Ctrl-C: the list of albums a page at a time.
void BrowseScreen(Session& s, char mode);
// Ctrl-F: every album whose title, artist, label, catalogue number, comment
// or song titles hold a typed text (case and blanks disregarded), as a list
// in the browse screen's columns; Enter makes the chosen album current (the
// order of the browse mode continues from it), Esc leaves the screen and
// the current album as they were.
void FindByPart(Session& s);
// Ctrl-N: the numbers of the catalogue (albums, artists, song titles, per
// medium, class and decade) in a window; any key closes it.
void ShowStatistics(Session& s);
// The song-title window for the album whose song key is `songKey` (Y to
// " Enter Song Titles? (Y/N) " after F2): the 14 songs it has stored (empty
// without a song-title record) in a form; F10 stores them (StoreSongTitles,
// album_store.h), Esc leaves everything as it was. The window, the key bar
// and the message row are put back as they were when it closes.
// REQUIRES: CurrentAlbum is that album (its title and artist head the
// window).
void SongTitleStep(Session& s, const std::string& songKey);
// Ctrl-T: the song-title window for the album on show, which is then shown
// again with its "Titles" indicator; on a free record (no album on show)
// only the Chime.
void EditSongTitles(Session& s);

}  // namespace catalog
