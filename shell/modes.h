// The two settings of one run that Ctrl-A and Ctrl-B change: the entry mode
// (F2 adds one album, or keeps adding) and the browse mode (the order that
// Next and Previous follow; the orders, their names and their cycle are in
// catalog/album_orders.h).
#pragma once

#include "catalog/session.h"

namespace shell {

// Ctrl-A: the entry-mode window; each further Ctrl-A flips the mode, any
// other key closes it.
void SelectEntryMode(catalog::Session& s);

// Ctrl-B: the browse-mode window; each further Ctrl-B steps to the next
// order and positions its index on the current album; any other key closes
// it.
void SelectBrowseMode(catalog::Session& s);

}  // namespace shell
