// The marker file DISCARIA.OPN in the data directory, which says that a
// program has the catalogue open for writing. It is made and committed
// before the first write and removed (the directory committed) after every
// file was closed; a start that finds it knows that the last run did not
// close the catalogue (a kill, a power cut, a fatal error) and checks it.
#pragma once

#include <string>

#include "platform/env.h"

namespace catalog {

constexpr const char* kOpenMarkerName = "DISCARIA.OPN";

bool OpenMarkerThere(platform::Env& env, const std::string& dataPath);

// Makes the marker (a line saying since when the catalogue is open) and
// commits it and its directory. A DOS error number (0 done).
int SetOpenMarker(platform::Env& env, const std::string& dataPath);

// Removes the marker and commits the directory. A DOS error number (0 done,
// also when there was no marker).
int ClearOpenMarker(platform::Env& env, const std::string& dataPath);

}  // namespace catalog
