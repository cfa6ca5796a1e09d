// USAGE.LOG: every start of `audio` appends one line
// "Files accessed on <date> at <time>" (CR LF) to this text file in the
// current directory, and warns when it holds more than 50 lines.
#pragma once

#include "console/console.h"

namespace shell {

constexpr int UsageLogLimit = 50;
constexpr char kUsageLogName[] = "USAGE.LOG";

// Appends the access line; creates the file when it is missing (with a notice
// that stays on the screen). A file that cannot be read, created or appended
// to ends the program with the I/O error stop.
void LogUsage(console::Console& con);

}  // namespace shell
