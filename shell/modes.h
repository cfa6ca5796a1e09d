// The two settings of one run that Ctrl-A and Ctrl-B change: the entry mode
// (F2 adds one album, or keeps adding) and the browse mode (the index that
// Next and Previous follow).
//
//   letter  index followed  name          next in the cycle
//   T       title           "Title"       N
//   N       artist name     "Name"        C
//   C       class           "Class"       L
//   L       label           "Label"       M
//   M       medium          "Medium"      G
//   G       catalogue #     "Catalog #"   P
//   P       program date    "Prod. Date"  T
#pragma once

#include <string>

#include "shell/session.h"

namespace shell {

// The name of a browse-mode letter; "" for a letter outside the seven (F3
// can leave one), so that the status line shows nothing after
// "Browse Mode is by ".
std::string BrowseModeName(char mode);

// Ctrl-A: the entry-mode window; each further Ctrl-A flips the mode, any
// other key closes it.
void SelectEntryMode(Session& s);

// Ctrl-B: the browse-mode window; each further Ctrl-B steps to the next
// order and positions its index on the current album; any other key closes
// it.
void SelectBrowseMode(Session& s);

}  // namespace shell
