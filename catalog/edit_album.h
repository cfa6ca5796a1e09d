// Editing the album at CurrentRecNo in place.
#pragma once

#include "catalog/session.h"

namespace catalog {

// Closes the latest window (the search window, when there is one), reads
// the album at CurrentRecNo and runs the album form on it. Esc reads the
// album again and writes nothing. Otherwise PutRec; when the title, class,
// artist, label, catalogue number, medium or program date changed (the
// comment does not count), all seven index entries and the song-title entry
// move to the new keys and the save is counted. Ends with the album shown
// and the main key bar.
void EditAlbum(Session& s);

}  // namespace catalog
