// The album screen: the fixed frame of labels, the legends and the status
// lines (DrawMainScreen), the eight cyan value boxes (DrawFieldBoxes) and the
// current album in them (ShowAlbum).
#pragma once

#include "catalog/session.h"
#include "console/console.h"
#include "shell/clock.h"

namespace shell {

// Draws the whole main screen but the album's values and starts the clock.
// Ends the program (exit code 0) with "Invalid Drive" when the current
// drive is invalid.
void DrawMainScreen(catalog::Session& s, Clock& clock);

// Paints the eight value boxes in black on cyan; the console colours stay
// black on cyan afterwards.
void DrawFieldBoxes(console::Console& con);

// Shows CurrentAlbum (at CurrentRecNo) with the record counter, refreshes
// the current keys and the song-title indicator, and the two mode lines.
void ShowAlbum(catalog::Session& s);

// The status lines of the modes (rows 20 and 21), magenta on blue.
void ShowEntryModeLine(catalog::Session& s);
void ShowBrowseModeLine(catalog::Session& s);

// The record counter at (60,3): "Record: ", CurrentRecNo, "/", the albums in
// use, three blanks, written at the cursor in magenta on blue.
void ShowRecordCounter(catalog::Session& s);

}  // namespace shell
