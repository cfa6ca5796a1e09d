// DOS names to Linux paths.
//
// The files and settings hold DOS names such as C:\MUSIC\DISCARIA.DAT. Every
// drive letter is the root of the Linux file system, '\' (and '/') separate
// components, and each component that exists is matched case-insensitively
// (an exact match wins), so a directory `music` answers to MUSIC. A name
// without a drive is relative to the base directory (the current directory).
// Components that do not exist yet keep the spelling given, so new files are
// created with the name exactly as written.
#pragma once

#include <string>

namespace platform {

// Returns the Linux path for `dosName`, relative names resolved against
// `baseDir` (an absolute Linux path). An empty name maps to "".
std::string MapDosName(const std::string& dosName, const std::string& baseDir);

}  // namespace platform
