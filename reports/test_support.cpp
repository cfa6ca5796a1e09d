// Test helpers of the reports: see test_support.h.
#include "reports/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "catalog/album_store.h"
#include "catalog/open_files.h"

namespace reports {

// Starts from a default record and sets the eight fields that AlbumFields carries, one call each;
// any other field keeps the record's default.
catalog::AlbumRecord MakeAlbum(const AlbumFields& f) {
  catalog::AlbumRecord a;
  a.Set(catalog::kTitleField, f.title);
  a.Set(catalog::kArtistField, f.artist);
  a.Set(catalog::kProgramDateField, f.date);
  a.Set(catalog::kClassField, f.klass);
  a.Set(catalog::kLabelField, f.label);
  a.Set(catalog::kCatalogNoField, f.catalog);
  a.Set(catalog::kMediumField, f.medium);
  a.Set(catalog::kCommentField, f.comment);
  return a;
}

// The 'Y' is queued before OpenCatalogFiles runs, so the question it asks on finding no files
// reads that key and the files are created; the empty string is the data path.
TestCatalog::TestCatalog(console::HeadlessRig& rig) : store(rig.env, &rig.con) {
  rig.backend.PushKey('Y');  // the answer to the question before creating the files
  catalog::OpenCatalogFiles(rig.con, {store, files}, "");
}

TestCatalog::~TestCatalog() {
  Close();
}

// Also run by the destructor, so a test that closes early to reopen the files through the program
// still reaches this call at the end.
void TestCatalog::Close() {
  catalog::CloseCatalogFiles(store, files);
}

// Goes through StoreNewAlbum, the same path the program takes, so the album's record and index
// keys are made as they would be in use.
int32_t TestCatalog::Add(const AlbumFields& f) {
  return catalog::StoreNewAlbum({store, files}, MakeAlbum(f));
}

AlbumFields NumberedAlbum(int i, std::string comment) {
  std::string number = std::to_string(i);
  // Pads to four digits, so titles sort in the order of adding: 7 gives "ALBUM 0007" and 12 gives
  // "ALBUM 0012"; a number of five digits or more gets no padding.
  if (number.size() < 4) number.insert(0, 4 - number.size(), '0');
  return {"ALBUM " + number, "ARTIST", "1970", "ROCK", "LABEL", "CAT", "LP RECORD", comment};
}

void TestCatalog::AddNumbered(int count) {
  for (int i = 1; i <= count; ++i) Add(NumberedAlbum(i));
}

// Songs fill slots 0, 1, ... in the order given. The key comes from MakeAlbum over the same
// fields, so it matches the song key of an album added with the same AlbumFields.
void TestCatalog::AddSongs(const AlbumFields& f, const std::vector<std::string>& songs) {
  catalog::SongTitleRecord rec;
  for (size_t i = 0; i < songs.size(); ++i) rec.SetSong(i, songs[i]);
  int32_t r = 0;
  // After this call, r is the record number that the song key is then tied to.
  store.AddRec(files.SongFile, r, rec.bytes.data());
  std::string key = catalog::MakeAlbumKeys(MakeAlbum(f)).song;
  store.AddKey(files.SongIndex, r, key);
}

void TestCatalog::Delete(int32_t recNo) {
  catalog::AlbumRecord a;
  // The stored album is read first because RemoveAlbum takes the record as well as its number.
  store.GetRec(files.AlbumFile, recNo, a.bytes.data());
  catalog::RemoveAlbum({store, files}, recNo, a);
}

config::ConfigRecord TokenConfig() {
  config::ConfigRecord c;
  c.printerPort = "REPORT.PRN";
  c.printerCodes[config::FormFeedCode] = "<FF>";
  c.printerCodes[config::Pitch10Code] = "<P10>";
  c.printerCodes[config::Pitch12Code] = "<P12>";
  c.printerCodes[config::CondensedOnCode] = "<C>";
  c.printerCodes[config::CondensedOffCode] = "</C>";
  c.printerCodes[config::EmphasizedOnCode] = "<E>";
  c.printerCodes[config::EmphasizedOffCode] = "</E>";
  // Codes the reports never send.
  c.printerCodes[config::NlqCode] = "<NLQ>";
  c.printerCodes[config::UnderlineOnCode] = "<U>";
  return c;
}

void ExpectGolden(const std::string& name, const std::string& actual) {
  std::string path = std::string(REPORTS_TESTDATA_DIR) + "/" + name;
  // In update mode the file is rewritten with the actual text and nothing is compared.
  if (std::getenv("DISCARIA_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  // Binary mode keeps CR LF and printer-code bytes, so the comparison is byte for byte.
  std::ifstream in(path, std::ios::binary);
  // ASSERT_TRUE returns from this function, so a missing file fails the test without a comparison.
  ASSERT_TRUE(in) << "no golden file " << path;
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(actual, expected.str()) << "golden file " << path;
}

}  // namespace reports
