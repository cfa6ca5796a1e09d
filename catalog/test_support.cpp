// Shared by the catalogue's scenario tests: see test_support.h.
#include "catalog/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "catalog/album_store.h"
#include "catalog/letters.h"
#include "catalog/open_files.h"
#include "config/config_file.h"
#include "console/key_codes.h"
#include "store/store.h"

namespace catalog {

// Every Present call adds one string, so row24 holds one entry per frame in call order and a
// short-lived message stays visible after later frames overwrite it.
void RecordingBackend::Present(const console::CellBuffer& screen, int col, int row,
                               console::CursorShape shape) {
  HeadlessBackend::Present(screen, col, row, shape);
  row24.push_back(screen.RowBytes(24));
}

// Matches any substring of any recorded row 24, so a message that shared the row with other text
// still counts.
bool RecordingBackend::ShowedOnRow24(const std::string& text) const {
  return std::any_of(row24.begin(), row24.end(),
                     [&](const std::string& row) { return row.find(text) != std::string::npos; });
}

CatalogRig::CatalogRig() : keys(env), screen(env, keys, ticks) {}

void CatalogRig::TypeForm(const Album& a) {
  // The fields are listed in the on-screen form order; reordering this array changes which form
  // field receives which text.
  const std::string* fields[] = {&a.title, &a.artist, &a.label,  &a.catalog,
                                 &a.date,  &a.klass,  &a.medium, &a.comment};
  for (const std::string* f : fields) {
    keys.PushText(*f);
    // Enter follows every field except the comment, which is left by the F10 pushed after the
    // loop; comparing addresses picks out that eighth entry.
    if (f != fields[7]) keys.PushKey('\r');
  }
  keys.PushKey(console::kF10);
}

void CatalogRig::TypeAdd(const Album& a) {
  keys.PushKey(console::kF2);
  TypeForm(a);
  // Answers 'n' to the song-title question that follows the saved form.
  keys.PushKey('n');
}

// Pushes F3, the key letter with Enter, then the value with Enter.
void CatalogRig::TypeSearch(char letter, const std::string& value) {
  keys.PushKey(console::kF3);
  keys.PushText(std::string(1, letter) + "\r" + value + "\r");
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CatalogRig::LowerScreen() const {
  std::vector<std::pair<std::string, std::vector<uint8_t>>> rows;
  // Covers rows 4 through 25 with 80 attributes each, so the result has 22 entries.
  for (int row = 4; row <= 25; ++row) {
    std::vector<uint8_t> attrs;
    for (int col = 1; col <= 80; ++col) attrs.push_back(Attr(col, row));
    rows.emplace_back(Row(row), attrs);
  }
  return rows;
}

std::string CatalogRig::ShownTitle() const {
  std::string title = Text(17, 5, 60);
  // Trailing spaces and 0xFA bytes are dropped. If the 60 bytes are all blanks, find_last_not_of
  // returns npos, npos + 1 wraps to 0, and the title becomes empty.
  title.erase(title.find_last_not_of(" \xFA") + 1);  // blanks, or the empty positions of a field
  return title;
}

int CatalogRig::CountTones(int hz, int ms) const {
  const auto& tones = keys.Tones();
  // A tone counts only when both its frequency and its duration match exactly.
  return static_cast<int>(std::count_if(tones.begin(), tones.end(),
                                        [&](const auto& t) { return t.hz == hz && t.ms == ms; }));
}

void CatalogRig::TypeSongs(const std::vector<std::string>& songs) {
  for (const std::string& song : songs) {
    keys.PushText(song);
    keys.PushKey('\r');
  }
  keys.PushKey(console::kF10);
}

void CatalogRig::TypeAddWithSongs(const Album& a, const std::vector<std::string>& songs) {
  keys.PushKey(console::kF2);
  TypeForm(a);
  // Answers 'y' so the song-title window opens, then types the songs into it.
  keys.PushKey('y');
  TypeSongs(songs);
}

namespace {

void ChangeSettings(console::TempDir& dir,
                    const std::function<void(config::ConfigRecord&)>& change) {
  std::string bytes = dir.Read("AUDIO.CFG");
  // A failed ASSERT returns only from this helper, so AUDIO.CFG is left unwritten while the caller
  // carries on.
  ASSERT_EQ(bytes.size(), config::kRecordSize);
  config::ConfigRecord settings = config::Decode(reinterpret_cast<const uint8_t*>(bytes.data()));
  change(settings);
  config::RecordBytes record = config::Encode(settings);
  dir.Write("AUDIO.CFG", std::string(record.begin(), record.end()));
}

}  // namespace

void CatalogRig::SetClassName(size_t entry, const std::string& name) {
  // Entry k names class letter 'A' + k, as in config_defaults.h.
  ChangeSettings(dir, [&](config::ConfigRecord& c) { c.classNames[entry] = name; });
}

void CatalogRig::ReportToFile() {
  ChangeSettings(dir, [](config::ConfigRecord& c) { c.printerPort = "REPORT.PRN"; });
}

AlbumRecord AsEntered(const Album& a, const config::ConfigRecord& settings) {
  AlbumRecord r;
  r.Set(kTitleField, a.title);
  r.Set(kArtistField, a.artist);
  r.Set(kLabelField, a.label);
  r.Set(kCatalogNoField, a.catalog);
  r.Set(kProgramDateField, a.date);
  r.Set(kClassField, ClassNameFor(a.klass, settings));
  r.Set(kMediumField, MediumNameFor(a.medium));
  r.Set(kCommentField, a.comment);
  return r;
}

void CatalogRig::Seed(const std::vector<Album>& albums) {
  store::Store st(env, nullptr);
  CatalogFiles files;
  // ASSERT makes Seed return without storing anything if the files do not open.
  ASSERT_EQ(OpenCatalogFilesQuietly(st, files, env, ""), OpenResult::kOpen);
  uint8_t saves = 0;
  for (const Album& a : albums) {
    // Class and medium letters are turned into names using shell::DefaultConfig(), not the
    // AUDIO.CFG in the rig's directory.
    StoreNewAlbum({st, files}, AsEntered(a, shell::DefaultConfig()));
    CountSave({st, files}, saves);
  }
  CloseCatalogFiles(st, files);
}

int32_t CatalogRig::SeedSongs(const Album& a, const std::vector<std::string>& songs) {
  store::Store st(env, nullptr);
  CatalogFiles files;
  // EXPECT is used rather than ASSERT because ASSERT can only appear in a function returning void.
  EXPECT_EQ(OpenCatalogFilesQuietly(st, files, env, ""), OpenResult::kOpen);
  SongTitleRecord record;
  for (size_t i = 0; i < songs.size(); ++i) record.SetSong(i, songs[i]);
  std::string songKey = MakeAlbumKeys(AsEntered(a, shell::DefaultConfig())).song;
  // Looks up any existing song-title record for the key; that number is passed to StoreSongTitles
  // and is what gets returned.
  int32_t songRecNo = FindSongTitles({st, files}, songKey);
  uint8_t rekeys = 0;
  StoreSongTitles({st, files}, songKey, record, songRecNo, rekeys);
  CloseCatalogFiles(st, files);
  return songRecNo;
}

StoredCatalogue ReadCatalogue(platform::Env& env) {
  StoredCatalogue c;
  store::Store st(env, nullptr);
  CatalogFiles files;
  EXPECT_EQ(OpenCatalogFilesQuietly(st, files, env, ""), OpenResult::kOpen);
  c.recordTotal = store::Store::RecordCount(files.AlbumFile);
  // The walk starts at record 1, so record 0 is never read as an album; only records that
  // RecordInUse accepts end up in live.
  for (int32_t r = 1; r < c.recordTotal; ++r) {
    AlbumRecord album;
    st.GetRec(files.AlbumFile, r, album.bytes.data());
    if (RecordInUse(album.bytes.data())) {
      c.live[r] = album;
    }
  }
  for (int32_t r = 1; r < store::Store::RecordCount(files.SongFile); ++r) {
    SongTitleRecord songs;
    st.GetRec(files.SongFile, r, songs.bytes.data());
    // A song-title record counts as in use when its first four bytes are all zero.
    if ((songs.bytes[0] | songs.bytes[1] | songs.bytes[2] | songs.bytes[3]) == 0) {
      c.songs[r] = songs;
    }
  }
  std::pair<const char*, store::IndexFile*> indexes[] = {
      {"title", &files.TitleIndex},     {"class", &files.ClassIndex},
      {"name", &files.NameIndex},       {"label", &files.LabelIndex},
      {"catalog", &files.CatalogIndex}, {"medium", &files.MediumIndex},
      {"date", &files.DateIndex},       {"song", &files.SongIndex},
  };
  for (auto& [name, index] : indexes) {
    auto& items = c.indexes[name];
    // The position is reset before each walk, so every index is read from its first key; the walk
    // ends at the first NextKey that clears StoreOk.
    store::Store::ResetPosition(*index);
    for (;;) {
      int32_t d = 0;
      std::string key;
      st.NextKey(*index, d, key);
      if (!st.StoreOk) break;
      items.emplace_back(key, d);
    }
  }
  CloseCatalogFiles(st, files);
  return c;
}

void ExpectIndexesMatch(const StoredCatalogue& c) {
  std::map<std::string, std::vector<std::pair<std::string, int32_t>>> expected;
  for (const auto& [r, album] : c.live) {
    AlbumKeys k = MakeAlbumKeys(album);
    expected["title"].emplace_back(k.title, r);
    expected["class"].emplace_back(k.klass, r);
    expected["name"].emplace_back(k.name, r);
    expected["label"].emplace_back(k.label, r);
    expected["catalog"].emplace_back(k.catalog, r);
    expected["medium"].emplace_back(k.medium, r);
    expected["date"].emplace_back(k.date, r);
  }
  // The song index is expected to hold each in-use song record under the owner key stored in that
  // record.
  for (const auto& [r, songs] : c.songs) expected["song"].emplace_back(songs.OwnerKey(), r);
  for (auto& [name, items] : expected) {
    // Pairs sort by key, then record number, and are compared whole, so any extra, missing or
    // misordered entry fails with the index's name.
    std::sort(items.begin(), items.end());
    // at() throws if ReadCatalogue produced no entry under this name.
    EXPECT_EQ(c.indexes.at(name), items) << name << " index";
  }
}

namespace {

class CountingFile : public platform::FileWrapper {
 public:
  CountingFile(std::unique_ptr<platform::File> f, int& syncs)
      : FileWrapper(std::move(f)), syncs_(syncs) {}
  // The count goes up before the call, so failed syncs are counted too.
  int Sync() override {
    ++syncs_;
    return FileWrapper::Sync();
  }

 private:
  // This refers into SyncCounter::syncs; std::map references stay valid when other names are
  // added.
  int& syncs_;
};

}  // namespace

int SyncCounter::Open(const std::string& name, platform::OpenMode mode,
                      std::unique_ptr<platform::File>* out) {
  int rc = EnvWrapper::Open(name, mode, out);
  // syncs[name] creates a zero entry the first time a name opens; only successful opens are
  // wrapped, and different spellings of a name are counted separately.
  if (rc == 0) *out = std::make_unique<CountingFile>(std::move(*out), syncs[name]);
  return rc;
}

Album MadeUpAlbum(int n) {
  static const char* kWords[] = {"BLUE", "NIGHT", "RIVER", "STONE", "GOLDEN", "SILENT",
                                 "WILD", "HEART", "ROAD",  "TRAIN", "MOON",   "FIRE"};
  static const char* kArtists[] = {"MILES DAVIS",   "THE BEATLES", "NINA SIMONE",    "BOB DYLAN",
                                   "JONI MITCHELL", "GLENN GOULD", "ARETHA FRANKLIN"};
  static const char* kLabels[] = {"COLUMBIA", "APPLE", "BLUE NOTE", "ATLANTIC", "DG"};
  static const char* kClasses[] = {"R", "J", "C", "F", "M", "JAZZ"};
  static const char* kMedia[] = {"L", "D", "C", "T", "4", "7"};
  Album a;
  // For n = 13: kWords[1] and kWords[13 / 12 % 12 = 1] give "NIGHT NIGHT 13"; the trailing number
  // keeps titles distinct.
  a.title = std::string(kWords[n % 12]) + " " + kWords[(n / 12) % 12] + " " + std::to_string(n);
  a.artist = kArtists[n % 7];
  a.label = kLabels[n % 5];
  // For n = 13, 13 * 37 % 900 = 481, giving "CAT 1481"; numbers stay within 1000 to 1899.
  a.catalog = "CAT " + std::to_string(1000 + (n * 37) % 900);
  // Years run from 1950 to 2009 and repeat every 60 albums.
  a.date = std::to_string(1950 + n % 60);
  // When n % 6 is 5 the class is the whole word "JAZZ" rather than a single letter.
  a.klass = kClasses[n % 6];
  a.medium = kMedia[n % 6];
  a.comment = "COPY " + std::to_string(n);
  return a;
}

}  // namespace catalog
