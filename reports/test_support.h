// Test helpers of the reports: a catalogue made in a test's directory as the
// program makes and fills it, albums given field by field, settings whose
// printer codes are readable tokens, and golden files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "catalog/catalog_files.h"
#include "catalog/records.h"
#include "config/config_record.h"
#include "console/headless_rig.h"
#include "store/store.h"

namespace reports {

struct AlbumFields {
  std::string title, artist, date, klass, label, catalog, medium, comment;
};
catalog::AlbumRecord MakeAlbum(const AlbumFields& f);
// Album `i`: "ALBUM 0001" for 1, by "ARTIST", with `comment`.
AlbumFields NumberedAlbum(int i, std::string comment = "");

// The ten catalogue files in the rig's directory (DataPath empty), created as
// the program creates them at its first start, open until the object goes.
class TestCatalog {
 public:
  explicit TestCatalog(console::HeadlessRig& rig);
  ~TestCatalog();

  // Stores the album and enters it in the seven indexes as F2 does; its
  // record number.
  int32_t Add(const AlbumFields& f);
  // Adds NumberedAlbum 1 .. `count` (title order is the order of adding).
  void AddNumbered(int count);
  // A song-title record for the album, under its song key.
  void AddSongs(const AlbumFields& f, const std::vector<std::string>& songs);
  // Deletes the album at `recNo` as F7 does.
  void Delete(int32_t recNo);
  // Closes the files (the program can then open them).
  void Close();

  store::Store store;
  catalog::CatalogFiles files;
};

// Printer codes as tokens that show in a report: <FF> form feed, <P10> and
// <P12> pitch, <C> and </C> condensed, <E> and </E> emphasized; the port a
// file, REPORT.PRN.
config::ConfigRecord TokenConfig();

// Compares `actual` with the golden file `name` in reports/testdata; with
// DISCARIA_UPDATE_GOLDEN set in the environment it writes the file instead.
void ExpectGolden(const std::string& name, const std::string& actual);

}  // namespace reports
