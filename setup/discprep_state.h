// What discprep keeps for the whole run: the working record that Quit
// writes, whether AUDIO.CFG had to be made anew, and which of its parts a
// command has set in this run.
#pragma once

#include "config/config_record.h"
#include "console/console.h"

namespace setup {

struct DiscprepState {
  explicit DiscprepState(console::Console& c) : con(c) {}

  console::Console& con;
  // The record as read from AUDIO.CFG (all zero for a new file); each command
  // overwrites only the fields it sets, so every other byte is written back
  // exactly as it was read.
  config::RecordBytes working{};
  // True when AUDIO.CFG held no record at start; stays set for the run.
  bool fileCreated = false;
  // Set by P)rinter Setup and E)dit Tables: from then on, in a run that made
  // the file too, those commands start from the working record's values.
  bool printerSet = false;
  bool classesSet = false;
};

}  // namespace setup
