// A scripted session that knows what the catalogue holds: see
// session_script_test_support.h.
#include "catalog/session_script_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "catalog/catalogue_check.h"
#include "console/key_codes.h"
#include "shell/audio_rig.h"

namespace catalog {

// The eight fields in the order TypeNewAlbum types them, so script and catalogue compare field by
// field.
AlbumFields FieldsOf(const AlbumRecord& r) {
  return {r.Title(),       r.Artist(), r.Label(),  r.CatalogNo(),
          r.ProgramDate(), r.Class(),  r.Medium(), r.Comment()};
}

AlbumFields FieldsOf(const Album& a) {
  // A scripted album is compared as AsEntered makes it under the default configuration, not as
  // typed.
  return FieldsOf(AsEntered(a, shell::DefaultConfig()));
}

SongRecordContents SongRecordOf(const AlbumState& s) {
  // The expected song record: the album's song key, which the stored record keeps as its owner,
  // and its songs.
  return {MakeAlbumKeys(AsEntered(s.album, shell::DefaultConfig())).song, s.songs};
}

CatalogueContents ContentsOf(const StoredCatalogue& c) {
  CatalogueContents contents;
  for (const auto& [r, album] : c.live) contents.albums.insert(FieldsOf(album));
  for (const auto& [r, record] : c.songs) {
    std::vector<std::string> songs;
    for (size_t i = 0; i < kSongCount; ++i) songs.push_back(record.Song(i));
    while (!songs.empty() && songs.back().empty()) songs.pop_back();
    contents.songs.insert({record.OwnerKey(), songs});
  }
  return contents;
}

CatalogueContents ContentsOf(const std::map<int, AlbumState>& albums) {
  CatalogueContents contents;
  for (const auto& [id, s] : albums) {
    contents.albums.insert(FieldsOf(s.album));
    if (!s.songs.empty()) contents.songs.insert(SongRecordOf(s));
  }
  return contents;
}

console::Key KeyCountingBackend::ReadKey(int64_t timeoutMs) {
  console::Key key = HeadlessBackend::ReadKey(timeoutMs);
  // Negative key codes are not counted as keys read.
  if (key.code >= 0) ++keysRead;
  return key;
}

std::vector<std::string> MadeUpSongs(int album, int count) {
  std::vector<std::string> songs;
  for (int i = 1; i <= count; ++i) {
    // Each song names its number and album, so songs lost or put on the wrong album show up.
    songs.push_back("SONG " + std::to_string(i) + " OF " + std::to_string(album));
  }
  return songs;
}

void SessionScript::Push(console::Key key) {
  keys_.PushKey(key);
  ++pushed_;
}

void SessionScript::Type(const std::string& text) {
  keys_.PushText(text);
  pushed_ += static_cast<int64_t>(text.size());
}

void SessionScript::Note(int id, std::optional<AlbumState> state) {
  if (state) {
    now_[id] = *state;
  } else {
    now_.erase(id);
  }
  // The change is stamped with the count of keys pushed so far, i.e. just after the key that
  // completes it; now_ keeps the latest state, changes_ the history.
  changes_.push_back({pushed_, id, std::move(state)});
}

int SessionScript::Existing(const Album& a, std::vector<std::string> songs) {
  int id = nextId_++;
  Note(id, AlbumState{a, std::move(songs)});
  // Stamped 0, an existing album counts as present before any key is read.
  changes_.back().key = 0;
  return id;
}

void SessionScript::Create() {
  Push('y');
}

int SessionScript::TypeNewAlbum(const Album& a) {
  Push(console::kF2);
  const std::string* fields[] = {&a.title, &a.artist, &a.label,  &a.catalog,
                                 &a.date,  &a.klass,  &a.medium, &a.comment};
  for (const std::string* f : fields) {
    Type(*f);
    // Enter follows each field but the eighth, which F10 follows.
    Push(f != fields[7] ? '\r' : console::kF10);
  }
  int id = nextId_++;
  // Noted at F10, before any answer pushed after it, so the album counts as entered once F10 is
  // read.
  Note(id, AlbumState{a, {}});
  return id;
}

int SessionScript::Add(const Album& a) {
  int id = TypeNewAlbum(a);
  Push('n');
  return id;
}

int SessionScript::AddWithSongs(const Album& a, const std::vector<std::string>& songs) {
  int id = TypeNewAlbum(a);
  Push('y');
  for (const std::string& song : songs) {
    Type(song);
    Push('\r');
  }
  Push(console::kF10);
  // The songs are noted as a second change at the closing F10, after the album's own change at the
  // form's F10.
  AlbumState s = now_.at(id);
  s.songs = songs;
  Note(id, s);
  return id;
}

void SessionScript::Find(int id) {
  Push(console::kF3);
  // Finds by the title the album has now, so it still works after EditKeys changed it; now_.at
  // throws for a deleted id.
  Type("T\r" + now_.at(id).album.title + "\r");
}

void SessionScript::ShowAlbum(int id) {
  Find(id);
  Push(console::kEsc);
}

void SessionScript::EditKeys(int id, const Album& changed) {
  Find(id);
  const std::string* fields[] = {&changed.title,   &changed.artist, &changed.label,
                                 &changed.catalog, &changed.date,   &changed.klass,
                                 &changed.medium,  &changed.comment};
  for (const std::string* f : fields) {
    Push(console::kAltD);
    Type(*f);
    if (f != fields[7]) Push('\r');
  }
  Push(console::kF10);
  AlbumState s = now_.at(id);
  s.album = changed;
  Note(id, s);
}

void SessionScript::EditComment(int id, const std::string& comment) {
  ShowAlbum(id);
  Push(console::kF8);
  Push(console::kUp);  // from the title round to the comment
  Push(console::kAltD);
  Type(comment);
  Push(console::kF10);
  AlbumState s = now_.at(id);
  s.album.comment = comment;
  Note(id, s);
}

void SessionScript::DeleteShown(int id) {
  ShowAlbum(id);
  Push(console::kF7);
  Push('y');
  Note(id, std::nullopt);
}

void SessionScript::DeleteByTitle(int id, int shownId) {
  ShowAlbum(shownId);
  Push(console::kF7);
  Push('n');
  Type(now_.at(id).album.title + "\r");
  Push('y');
  Note(id, std::nullopt);
}

void SessionScript::SetSongs(int id, const std::vector<std::string>& songs) {
  ShowAlbum(id);
  Push(console::kCtrlT);
  if (songs.empty()) {
    Push(console::kAltE);
    Push('y');
  } else {
    // All 14 slots are visited; those past the given songs get only Alt-D and Enter.
    for (size_t i = 0; i < kSongCount; ++i) {
      Push(console::kAltD);
      if (i < songs.size()) Type(songs[i]);
      Push('\r');
    }
  }
  Push(console::kF10);
  AlbumState s = now_.at(id);
  s.songs = songs;
  Note(id, s);
}

void SessionScript::Quit() {
  Push(console::kF9);
}

std::map<int, AlbumState> SessionScript::After(int64_t keys) const {
  std::map<int, AlbumState> albums;
  for (const Change& c : changes_) {
    // changes_ is in key order, so the first later change ends the replay; e.g. with an album
    // added at key 20, After(19) leaves it out.
    if (c.key > keys) break;
    if (c.state) {
      albums[c.id] = *c.state;
    } else {
      albums.erase(c.id);
    }
  }
  return albums;
}

std::set<int> SessionScript::ChangedIn(int64_t from, int64_t to) const {
  std::set<int> ids;
  for (const Change& c : changes_) {
    if (c.key > from && c.key <= to) ids.insert(c.id);
  }
  return ids;
}

std::set<int> SessionScript::DeletedBy(int64_t keys) const {
  std::set<int> ids;
  for (const Change& c : changes_) {
    if (c.key <= keys && !c.state) ids.insert(c.id);
  }
  return ids;
}

// Every state the id ever had, so a deleted album can be checked against all its versions.
std::vector<AlbumState> SessionScript::Versions(int id) const {
  std::vector<AlbumState> versions;
  for (const Change& c : changes_) {
    if (c.id == id && c.state) versions.push_back(*c.state);
  }
  return versions;
}

void PrepareSession(const ScriptedSession& session, CatalogRig& rig, SessionScript& script) {
  std::vector<Album> seeded;
  for (const AlbumState& s : session.existing) seeded.push_back(s.album);
  // All existing albums are seeded in one call, then their songs one album at a time, before any
  // key is scripted.
  if (!seeded.empty()) rig.Seed(seeded);
  std::vector<int> existingIds;
  for (const AlbumState& s : session.existing) {
    if (!s.songs.empty()) rig.SeedSongs(s.album, s.songs);
    existingIds.push_back(script.Existing(s.album, s.songs));
  }
  // session.keys gets the ids in the order of session.existing.
  session.keys(script, existingIds);
}

namespace {

// The copies the repairs made.
int Backups(const CatalogRig& rig) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(rig.dir.Path())) {
    if (e.path().filename().string().rfind("BACKUP-", 0) == 0) ++n;
  }
  return n;
}

}  // namespace

CatalogueContents RecoveringStart(CatalogRig& rig, Figures& figures) {
  ++figures.trials;
  const int backups = Backups(rig);
  rig.keys.PushKeys({'y', console::kF9});
  EXPECT_EQ(rig.Run(), 0);
  EXPECT_FALSE(rig.dir.Exists("VANTREX.ERR")) << rig.dir.Read("VANTREX.ERR");
  // A new BACKUP- folder is taken as a sign that this start repaired the catalogue.
  if (Backups(rig) > backups) ++figures.repaired;
  // After the start, a fresh check must find no fault and every index must match the records read.
  CatalogueCheck check = CheckCatalogue(rig.env, "");
  for (const CatalogueFault& f : check.faults) ADD_FAILURE() << f.Text();
  StoredCatalogue stored = ReadCatalogue(rig.env);
  ExpectIndexesMatch(stored);
  return ContentsOf(stored);
}

void ExpectSurvivors(const CatalogueContents& found, const SessionScript& script, int64_t albumsAt,
                     int64_t songsAt, int64_t lastKey, Figures& figures) {
  // Albums changed after albumsAt up to lastKey may be found in either state, so they are left out
  // of the checks.
  const std::set<int> albumsUnsettled = script.ChangedIn(albumsAt, lastKey);
  for (const auto& [id, s] : script.After(albumsAt)) {
    if (albumsUnsettled.count(id)) continue;
    ++figures.albumsChecked;
    if (!found.albums.count(FieldsOf(s.album))) {
      ++figures.albumsLost;
      ADD_FAILURE() << "lost: " << s.album.title;
    }
  }
  // songsAt can differ from albumsAt, so song records are judged against their own point in the
  // script.
  const std::set<int> songsUnsettled = script.ChangedIn(songsAt, lastKey);
  for (const auto& [id, s] : script.After(songsAt)) {
    if (songsUnsettled.count(id) || s.songs.empty()) continue;
    EXPECT_TRUE(found.songs.count(SongRecordOf(s))) << "songs lost: " << s.album.title;
  }
  // No version of an album deleted by albumsAt may come back, whether its last one or an earlier
  // one.
  for (int id : script.DeletedBy(albumsAt)) {
    for (const AlbumState& v : script.Versions(id)) {
      EXPECT_FALSE(found.albums.count(FieldsOf(v.album))) << "back: " << v.album.title;
    }
  }
  for (int id : script.DeletedBy(songsAt)) {
    for (const AlbumState& v : script.Versions(id)) {
      if (v.songs.empty()) continue;
      EXPECT_FALSE(found.songs.count(SongRecordOf(v))) << "songs back: " << v.album.title;
    }
  }
}

}  // namespace catalog
