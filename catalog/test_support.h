// Shared by the catalogue's scenario tests: `audio` run in-process on a
// headless console, the keys that type an album into the entry form, a
// catalogue made beforehand straight through the store, and the contents of
// the files read back after the run.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "catalog/records.h"
#include "config/config_record.h"
#include "console/headless_backend.h"
#include "shell/audio_rig.h"

namespace catalog {

// One album as typed: the eight fields in form order.
struct Album {
  std::string title, artist, label, catalog, date, klass, medium, comment;
};

// The record F2 stores for `a` under `settings` (the class and medium
// letters made names).
AlbumRecord AsEntered(const Album& a, const config::ConfigRecord& settings);

// Every screen presented, kept row 24 by row 24, so that a message shown
// for two seconds can be seen afterwards.
class RecordingBackend : public console::HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;
  void Present(const console::CellBuffer& screen, int col, int row,
               console::CursorShape shape) override;
  bool ShowedOnRow24(const std::string& text) const;
  std::vector<std::string> row24;
};

// `audio` in a fresh directory, with its own console on a recording backend.
struct CatalogRig : shell::AudioRig {
  CatalogRig();
  RecordingBackend keys;
  console::Console screen;
  // Runs the program on the recording console: the exit code.
  int Run() { return RunAudio(screen); }

  // The keys that fill the entry form with `a` and end it with F10.
  void TypeForm(const Album& a);
  // F2, the form, and N to the song-title question.
  void TypeAdd(const Album& a);
  // F3, the key letter and the value.
  void TypeSearch(char letter, const std::string& value);
  // In the song-title window: `songs` from song 1 on, each left with Enter,
  // then F10.
  void TypeSongs(const std::vector<std::string>& songs);
  // F2, the form, Y to the song-title question and the songs.
  void TypeAddWithSongs(const Album& a, const std::vector<std::string>& songs);

  std::string Row(int row) const { return screen.Screen().RowBytes(row); }
  // Rows 4..25 with their colours: the screen but the clock and the name of
  // the rig's directory, which runs on into row 3.
  std::vector<std::pair<std::string, std::vector<uint8_t>>> LowerScreen() const;
  std::string Text(int col, int row, int len) const { return Row(row).substr(col - 1, len); }
  uint8_t Attr(int col, int row) const { return screen.Screen().At(col, row).attr; }
  // The title box of the main screen, blanks at the end removed.
  std::string ShownTitle() const;
  int CountTones(int hz, int ms) const;

  // Sets a class name in AUDIO.CFG.
  void SetClassName(size_t entry, const std::string& name);
  // Makes the catalogue files and stores `albums` as F2 would, before the
  // program runs (no creation question then).
  void Seed(const std::vector<Album>& albums);
  // Stores `songs` for the seeded album `a` as the song-title window would;
  // the song-title record's number.
  int32_t SeedSongs(const Album& a, const std::vector<std::string>& songs);
  // Sends reports to the file REPORT.PRN in the rig's directory.
  void ReportToFile();
};

// The catalogue as the files hold it after the program ended.
struct StoredCatalogue {
  std::map<int32_t, AlbumRecord> live;  // the albums in use by record number
  int32_t recordTotal = 0;
  // Each index walked from the start: (key, data reference).
  std::map<std::string, std::vector<std::pair<std::string, int32_t>>> indexes;
  // The song-title records in use by record number.
  std::map<int32_t, SongTitleRecord> songs;
};
StoredCatalogue ReadCatalogue(platform::Env& env);

// Checks every album index against the live albums: each album under each
// of its seven keys, nothing else; and the song-title index against the
// song-title records in use, each under the owner key it holds.
void ExpectIndexesMatch(const StoredCatalogue& c);

// Counts the commits of each file opened through it.
class SyncCounter : public platform::EnvWrapper {
 public:
  using EnvWrapper::EnvWrapper;
  int Open(const std::string& name, platform::OpenMode mode,
           std::unique_ptr<platform::File>* out) override;
  std::map<std::string, int> syncs;
};

// Album number n of a list made up for tests: distinct titles, a few
// artists, labels, classes and media repeating.
Album MadeUpAlbum(int n);

}  // namespace catalog
