// Opening and closing the catalogue files: see open_files.h.
#include "catalog/open_files.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "catalog/album_orders.h"
#include "catalog/catalogue_check.h"
#include "catalog/open_marker.h"
#include "catalog/recovery_window.h"
#include "config/config_record.h"
#include "console/colours.h"
#include "platform/dos_error.h"
#include "platform/program_stop.h"
#include "store/rebuild.h"

namespace catalog {
namespace {

using namespace console::colours;

// The longest file name of the catalogue goes behind the longest data path
// the settings allow and still fits in a name as the store keeps it.
constexpr size_t LongestFileName() {
  size_t longest = 0;
  for (const char* name : {kAlbumFileName, kSongFileName, kSongIndexName}) {
    longest = std::max(longest, std::char_traits<char>::length(name));
  }
  for (const AlbumOrder& entry : kAlbumOrders) {
    longest = std::max(longest, std::char_traits<char>::length(entry.fileName));
  }
  return longest;
}
static_assert(config::kMaxDataPathLength + LongestFileName() == store::kMaxNameLength);

// Adds a record of zero bytes and frees it at once, so that record 1 of a
// new file reads as an empty record while it waits on the free list.
void SeedFreeRecord(store::Store& st, store::DataFile& f, size_t size) {
  std::vector<uint8_t> empty(size, 0);
  int32_t r = 0;
  st.AddRec(f, r, empty.data());
  st.DeleteRec(f, r);
}

// Puts a record file that was made under its replacement name (see
// store/rebuild.h), holding its header and the free record 1, in its place:
// closed (which commits it), renamed to `name`, the directory committed, and
// opened. A crash while the catalogue is made therefore never leaves a record
// file without its header, which no start could open; it leaves no record
// file, and the next start makes the catalogue anew. False when it cannot be
// put in place.
bool PutInPlace(store::Store& st, store::DataFile& f, const std::string& name, uint16_t size) {
  const std::string beside = f.name;
  st.CloseFile(f);
  platform::Env& env = st.Env();
  if (env.Rename(beside, name) != 0 || env.SyncDirectoryOf(name) != 0) return false;
  st.OpenFile(f, name, size);
  return st.StoreOk;
}

// Creates the album file with its seven indexes (or the song-title file
// with its index) in `path`, each data file holding the free record 1 that
// reads as an empty record, and leaves them open. The data file comes into
// place last, as PutInPlace says. False as soon as a data file cannot be
// made (a failed index is fatal in the store).
bool CreateAlbumFileGroup(store::Store& st, CatalogFiles& files, const std::string& path) {
  const std::string name = store::CutName(path + kAlbumFileName);
  st.MakeFile(files.AlbumFile, store::ReplacementName(name), kAlbumRecordSize);
  if (!st.StoreOk) return false;
  for (const AlbumOrder& entry : kAlbumOrders) {
    st.MakeIndex(files.*entry.index, path + entry.fileName, entry.keyLength, true);
    if (!st.StoreOk) return false;
  }
  SeedFreeRecord(st, files.AlbumFile, kAlbumRecordSize);
  return PutInPlace(st, files.AlbumFile, name, kAlbumRecordSize);
}

bool CreateSongFileGroup(store::Store& st, CatalogFiles& files, const std::string& path) {
  const std::string name = store::CutName(path + kSongFileName);
  st.MakeFile(files.SongFile, store::ReplacementName(name), kSongRecordSize);
  if (!st.StoreOk) return false;
  st.MakeIndex(files.SongIndex, path + kSongIndexName, kSongKeyLength, true);
  if (!st.StoreOk) return false;
  SeedFreeRecord(st, files.SongFile, kSongRecordSize);
  return PutInPlace(st, files.SongFile, name, kSongRecordSize);
}

// What a program with a screen does around the opening: ask before the
// catalogue is made (it may end the program), and say which group is being
// created. Empty for a program without a screen.
struct OpenHooks {
  std::function<void()> beforeMakingCatalogue;
  std::function<void(const char* message)> creating;
  // Checks and repairs a catalogue that was not closed (`notClosed`) or
  // fails the cheap checks; without it such a catalogue is not opened.
  std::function<void(bool notClosed)> recover;
};

// The opening both kinds of program share: the lock, then the album group
// and the song-title group, each opened or, when its data file is missing,
// created.
OpenResult OpenOrCreate(store::Store& st, CatalogFiles& files, platform::Env& env,
                        const std::string& path, const OpenHooks& hooks) {
  if (path.size() > config::kMaxDataPathLength) return OpenResult::kPathTooLong;
  std::string albumName = path + kAlbumFileName;
  if (env.LockDirectoryOf(albumName, &files.lock) == dos::kSharingViolation) {
    return OpenResult::kInUse;
  }
  // Any other failure of the lock (a directory that does not exist yet) is
  // left to the opening and creating below, which report it in their way.
  bool albumFileThere = env.FileExists(albumName);
  if (!albumFileThere && hooks.beforeMakingCatalogue) hooks.beforeMakingCatalogue();
  const bool notClosed = albumFileThere && OpenMarkerThere(env, path);
  const bool recover = notClosed || (albumFileThere && !CatalogueLooksSound(env, path));
  if (recover) {
    std::unique_ptr<platform::File> album;
    if (env.Open(albumName, platform::OpenMode::kReadWrite, &album) != 0) {
      return OpenResult::kCannotOpen;  // nothing can be checked or repaired
    }
    if (!hooks.recover) return OpenResult::kNeedsRecovery;
  }
  if (SetOpenMarker(env, path) != 0) {
    return albumFileThere ? OpenResult::kCannotOpen : OpenResult::kCannotCreate;
  }
  if (recover) hooks.recover(notClosed);
  // From here on the close removes the marker; a stop before (a repair
  // that failed) leaves it, so that the next start checks again.
  files.markerSet = true;
  files.markerPath = path;

  // A file that is there but cannot be opened stops the opening: a data
  // file is never made anew over what it holds, and a run without one of
  // the indexes would leave it out of step with the records (an edit would
  // not even find the songs it must re-key).
  st.OpenFile(files.AlbumFile, albumName, kAlbumRecordSize);
  if (st.StoreOk) {
    for (const AlbumOrder& entry : kAlbumOrders) {
      st.OpenIndex(files.*entry.index, path + entry.fileName, entry.keyLength, true);
      if (!st.StoreOk) return OpenResult::kCannotOpen;
    }
  } else if (albumFileThere) {
    return OpenResult::kCannotOpen;
  } else {
    if (hooks.creating) hooks.creating("CREATING MAIN DATA/INDEX FILES.  PLEASE WAIT...");
    if (!CreateAlbumFileGroup(st, files, path)) return OpenResult::kCannotCreate;
  }

  st.OpenFile(files.SongFile, path + kSongFileName, kSongRecordSize);
  if (st.StoreOk) {
    st.OpenIndex(files.SongIndex, path + kSongIndexName, kSongKeyLength, true);
    if (!st.StoreOk) return OpenResult::kCannotOpen;
  } else if (env.FileExists(path + kSongFileName)) {
    return OpenResult::kCannotOpen;
  } else {
    if (hooks.creating) hooks.creating("CREATING TITLE DATA/INDEX FILES.  PLEASE WAIT...");
    if (!CreateSongFileGroup(st, files, path)) return OpenResult::kCannotCreate;
  }
  return OpenResult::kOpen;
}

void AskToCreate(console::Console& con, const std::string& dataPath) {
  con.ClearScreen();
  con.PutCentred(10, kRed, kBlack, "According to your Printer Setup,");
  con.PutCentred(11, kRed, kBlack, "your Data Files are located on " + dataPath);
  con.PutCentred(12, kRed, kBlack, "Make sure data files are available before continuing.");
  con.PutCentred(13, kRed, kBlack,
                 "If you choose not to provide the data files, DISCARIA will create them.");
  con.PutCentred(14, kRed, kBlack, "Continue? (Y/N) ");
  console::Key key = con.GetKey();
  if (key != 'Y' && key != 'y') platform::StopProgram(0);
}

}  // namespace

OpenResult OpenCatalogFilesQuietly(store::Store& st, CatalogFiles& files, platform::Env& env,
                                   const std::string& path) {
  return OpenOrCreate(st, files, env, path, OpenHooks{});
}

void CannotCreateStop(console::Console& con) {
  con.ClearScreen();
  con.WriteLine("CANNOT CREATE FILES");
  con.NormalCursor();
  platform::StopProgram(0);
}

void OpenCatalogFiles(console::Console& con, Catalogue c, const std::string& path) {
  OpenHooks hooks;
  hooks.beforeMakingCatalogue = [&] { AskToCreate(con, path); };
  hooks.creating = [&](const char* message) {
    con.ClearScreen();
    con.PutCentred(10, kCyan, kBlack, message);
    con.Present();  // seen while the files are made
  };
  hooks.recover = [&](bool notClosed) { RecoverCatalogue(con, path, notClosed); };
  switch (OpenOrCreate(c.store, c.files, con.Env(), path, hooks)) {
    case OpenResult::kOpen:
      return;
    case OpenResult::kInUse: {
      std::string where = path.empty() ? "this directory" : "\"" + path + "\"";
      platform::StopProgram(0, "DISCARIA: the catalogue in " + where +
                                   " is in use by another DISCARIA program. "
                                   "Quit that one (F9) and start again.");
    }
    case OpenResult::kPathTooLong:
      platform::StopProgram(0, "DISCARIA: " + DataPathTooLong(path));
    case OpenResult::kCannotOpen:
    case OpenResult::kCannotCreate:
    case OpenResult::kNeedsRecovery:
      CannotCreateStop(con);
  }
}

std::string DataPathTooLong(const std::string& dataPath) {
  return "the data path \"" + dataPath + "\" in AUDIO.CFG has " + std::to_string(dataPath.size()) +
         " characters, too many for the data file names: " + "it may have " +
         std::to_string(config::kMaxDataPathLength) +
         " at most. Choose a shorter one with DISCPREP (D)rive/path).";
}

void CloseCatalogFiles(store::Store& st, CatalogFiles& f) {
  // Each handle is closed once and only if it is open: a handle whose open
  // failed would only stop the program with "File not open" and keep the
  // files after it from being closed, and a second call (from the exit path
  // after a fatal error during the first) closes what is left.
  auto closeFile = [&](store::DataFile& d) {
    if (!d.file) return;
    st.CloseFile(d);
    d.file.reset();
  };
  auto closeIndex = [&](store::IndexFile& x) {
    if (!x.file.file) return;
    st.CloseIndex(x);
    x.file.file.reset();
  };
  closeFile(f.AlbumFile);
  closeFile(f.SongFile);
  closeIndex(f.SongIndex);
  closeIndex(f.TitleIndex);
  closeIndex(f.ClassIndex);
  closeIndex(f.NameIndex);
  closeIndex(f.LabelIndex);
  closeIndex(f.CatalogIndex);
  closeIndex(f.MediumIndex);
  closeIndex(f.DateIndex);
  if (f.markerSet && !f.keepMarker && ClearOpenMarker(st.Env(), f.markerPath) == 0) {
    f.markerSet = false;
  }
  f.lock.reset();
}

}  // namespace catalog
