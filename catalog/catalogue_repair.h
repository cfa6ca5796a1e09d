// Repairing a catalogue from its records. First a copy of the files as they
// were goes into a dated folder in the data directory, with the list of
// what the check found; then what is derived is written anew from the
// records: the free lists and headers of the two record files, and all
// eight indexes, each built bottom-up beside the old file and renamed over
// it. A record that cannot belong to the catalogue (the check says which) is
// freed; its bytes stay in the copy. Repairing twice gives the same files.
#pragma once

#include <string>

#include "catalog/catalogue_check.h"
#include "platform/env.h"

namespace catalog {

struct CatalogueRepair {
  std::string backupFolder;  // the folder of the copy (DOS name), once made
  int error = 0;             // the DOS error that stopped the repair, 0 when done
  std::string failedStep;    // what the repair was doing when it stopped
};

// The list of what the check found, as REPAIR.TXT in the copy holds it.
std::string CheckListing(const CatalogueCheck& check);

// Builds the eight indexes of the catalogue in `dataPath` anew from the
// album and song-title records in use, each bottom-up beside the old file
// and renamed over it (the bulk loader's last step). A missing song-title
// pair is left alone. A DOS error number (0 done); `failedStep` says what
// was being done. REQUIRES: no program has the index files open.
int RebuildIndexes(platform::Env& env, const std::string& dataPath, std::string* failedStep,
                   const Progress& progress = {});

// Repairs the catalogue in `dataPath` as `check` (of the files as they are
// now) found it. REQUIRES: no program has the files open (the caller holds
// the catalogue's lock) and check.catalogueThere.
CatalogueRepair RepairCatalogue(platform::Env& env, const std::string& dataPath,
                                const CatalogueCheck& check, const Progress& progress = {});

}  // namespace catalog
