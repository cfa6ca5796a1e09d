// F6: the report dialog, then the chosen report to the printer port.
#pragma once

#include <string>
#include <vector>

#include "catalog/catalog_files.h"
#include "config/config_record.h"
#include "console/console.h"
#include "store/store.h"

namespace reports {

// What a report works on: the console for its windows, the store and the
// catalogue files it walks, the settings with the printer port and codes,
// and the names of the other files the program reads, which, like the
// catalogue files, a report must never replace.
struct ReportContext {
  console::Console& con;
  store::Store& store;
  catalog::CatalogFiles& files;
  const config::ConfigRecord& config;
  std::vector<std::string> programFiles;
};

void ReportCommand(ReportContext& r);

}  // namespace reports
