// The three key bars of row 25 and the help window of F1. Each bar covers
// columns 1 to 80 completely, key names cyan on blue, their texts yellow on
// blue, so switching bars leaves nothing of the previous one.
#pragma once

#include "console/console.h"

namespace shell {

class Clock;

void ShowMainKeyBar(console::Console& con);
void ShowEditKeyBar(console::Console& con);
void ShowBrowseKeyBar(console::Console& con);
// The list of the albums found by Ctrl-F.
void ShowFoundKeyBar(console::Console& con);

// F1: the help window over the main screen, the clock stopped while it is up;
// any key closes it and the clock runs again at (3,2).
void ShowHelp(console::Console& con, Clock& clock);

// Writes n blanks through the console at the cursor in the console colours.
void WriteBlanks(console::Console& con, int n);

}  // namespace shell
