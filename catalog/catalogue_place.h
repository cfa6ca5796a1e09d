// Where a command-line tool finds the catalogue it works on: a directory
// named on its command line (or the current one) that holds the catalogue's
// files, or the AUDIO.CFG that names their directory.
#pragma once

#include <string>

namespace catalog {

struct CataloguePlace {
  std::string base;      // the directory, absolute; DOS names are relative to it
  std::string dataPath;  // the catalogue's files are dataPath followed by their names
  std::string folder;    // the Linux directory that holds the files, for messages
};

enum class PlaceResult { kFound, kNoDirectory, kNoCatalogue };

// Looks in `dir` ("" for the current directory): its DISCARIA.DAT, or else
// the DataPath of its AUDIO.CFG. Anything but kFound comes with what is
// wrong in `problem`.
PlaceResult FindCatalogue(const std::string& dir, CataloguePlace& place, std::string& problem);

}  // namespace catalog
