// The open marker: see open_marker.h.
#include "catalog/open_marker.h"

#include <cstdio>
#include <memory>

#include "platform/dos_error.h"

namespace catalog {

bool OpenMarkerThere(platform::Env& env, const std::string& dataPath) {
  return env.FileExists(dataPath + kOpenMarkerName);
}

int SetOpenMarker(platform::Env& env, const std::string& dataPath) {
  const std::string name = dataPath + kOpenMarkerName;
  platform::DateTime t = env.Now();
  char line[96];
  int n = std::snprintf(line, sizeof line,
                        "DISCARIA catalogue open since %04d-%02d-%02d %02d:%02d:%02d\r\n", t.year,
                        t.month, t.day, t.hour, t.minute, t.second);
  std::unique_ptr<platform::File> file;
  int code = env.Open(name, platform::OpenMode::kCreate, &file);
  // Each step runs only when the one before it succeeded.
  if (code == 0) code = file->WriteAt(0, line, static_cast<size_t>(n));
  if (code == 0) code = file->Sync();
  // The file is closed whenever it was opened, even after a failed write or sync. The close's
  // error is kept only when nothing failed first.
  if (file) {
    int closed = file->Close();
    if (code == 0) code = closed;
  }
  // Committing the directory last makes the marker's name itself survive a crash.
  if (code == 0) code = env.SyncDirectoryOf(name);
  return code;
}

int ClearOpenMarker(platform::Env& env, const std::string& dataPath) {
  const std::string name = dataPath + kOpenMarkerName;
  int code = env.Remove(name);
  // A marker that is already gone counts as cleared, and nothing is committed.
  if (code == dos::kFileNotFound) return 0;
  if (code == 0) code = env.SyncDirectoryOf(name);
  return code;
}

}  // namespace catalog
