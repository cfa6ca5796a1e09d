// AUDIO.SCR: 4000-byte text-screen images back to back (25 rows of 80 cells,
// each a code page 437 character and an attribute byte), record 0 the title
// picture.
#pragma once

#include <string>

#include "console/console.h"

namespace shell {

constexpr int kScreenImageSize = 4000;
// The file of the title picture, in the current directory.
constexpr char kTitleImageFileName[] = "AUDIO.SCR";

// Puts image `n` of the file on the screen, cell for cell; the cursor does
// not move. A missing file gives a bell and ">> SCREEN FILE NOT FOUND <<" and
// ends the program (exit code 0); a file too short for the image ends it
// with the I/O error stop.
void ShowScreenImage(console::Console& con, const std::string& fileName, int n);

}  // namespace shell
