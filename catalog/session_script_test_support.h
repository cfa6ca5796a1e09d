// A scripted session of `audio` that knows, after every key, what the
// catalogue holds: the keys of adds, edits, deletes and song-title changes
// go to a headless backend, and each change is noted with the key after
// which the program makes it. A backend that counts the keys the program
// has read then tells, at any moment of the run, which changes are done.
// Also what the crash and fault tests share: the start that recovers, and
// the check of what survived.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "catalog/test_support.h"
#include "console/headless_backend.h"

namespace catalog {

// An album as the catalogue should hold it, with its songs (none: no
// song-title record).
struct AlbumState {
  Album album;
  std::vector<std::string> songs;
};

// What a catalogue holds, in a form that compares: each album's eight
// fields as stored, and each song-title record's owner key and songs.
using AlbumFields = std::array<std::string, 8>;
using SongRecordContents = std::pair<std::string, std::vector<std::string>>;
struct CatalogueContents {
  std::multiset<AlbumFields> albums;
  std::multiset<SongRecordContents> songs;
};
AlbumFields FieldsOf(const AlbumRecord& r);
AlbumFields FieldsOf(const Album& a);  // as F2 stores it
SongRecordContents SongRecordOf(const AlbumState& s);
CatalogueContents ContentsOf(const StoredCatalogue& c);
CatalogueContents ContentsOf(const std::map<int, AlbumState>& albums);

// Counts the keys the program has read. Keeps nothing of the screens it is
// given (the runs are many and long): the console's own buffer shows the
// screen.
class KeyCountingBackend : public console::HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;
  console::Key ReadKey(int64_t timeoutMs) override;
  void Present(const console::CellBuffer&, int, int, console::CursorShape) override {}
  int64_t keysRead = 0;
};

// The songs of an album in the scripts: `count` distinct titles.
std::vector<std::string> MadeUpSongs(int album, int count);

class SessionScript {
 public:
  explicit SessionScript(console::HeadlessBackend& keys) : keys_(keys) {}

  // An album the catalogue holds before the session.
  int Existing(const Album& a, std::vector<std::string> songs = {});

  // Y to the question that makes a new catalogue.
  void Create();
  // F2, the form, N to the song-title question; the album's id.
  int Add(const Album& a);
  // F2, the form, Y and the songs.
  int AddWithSongs(const Album& a, const std::vector<std::string>& songs);
  // Found with F3 by its title, every field typed anew.
  void EditKeys(int id, const Album& changed);
  // Found with F3 by its title, the comment typed anew with F8.
  void EditComment(int id, const std::string& comment);
  // Found with F3, left with Esc, and deleted with F7 and Y.
  void DeleteShown(int id);
  // F7, N, its title and Y, with the album `shownId` on show.
  void DeleteByTitle(int id, int shownId);
  // Found with F3, left with Esc, and Ctrl-T: the 14 fields typed anew
  // (all empty: the song-title record goes).
  void SetSongs(int id, const std::vector<std::string>& songs);
  // F9.
  void Quit();

  int64_t Keys() const { return pushed_; }
  // The catalogue once the changes made after the first `keys` keys are done.
  std::map<int, AlbumState> After(int64_t keys) const;
  // The albums that a change made after key from+1 .. `to` touches.
  std::set<int> ChangedIn(int64_t from, int64_t to) const;
  // The albums deleted after one of the first `keys` keys.
  std::set<int> DeletedBy(int64_t keys) const;
  // Every state an album had in the script.
  std::vector<AlbumState> Versions(int id) const;

 private:
  struct Change {
    int64_t key;  // made after this key was read
    int id;
    std::optional<AlbumState> state;  // none: deleted
  };
  void Push(console::Key key);
  void Type(const std::string& text);
  void Note(int id, std::optional<AlbumState> state);
  // F2 and the form of `a`, up to its F10; the new album's id.
  int TypeNewAlbum(const Album& a);
  void Find(int id);       // F3, T and its title: the form of the album opens
  void ShowAlbum(int id);  // Find, then Esc

  console::HeadlessBackend& keys_;
  int64_t pushed_ = 0;
  int nextId_ = 1;
  std::map<int, AlbumState> now_;
  std::vector<Change> changes_;
};

// A session: the albums the catalogue holds before it (none: the session
// makes the catalogue) and its keys.
struct ScriptedSession {
  std::vector<AlbumState> existing;
  std::function<void(SessionScript&, const std::vector<int>& existingIds)> keys;
};

// Stores the session's albums in the rig's catalogue and writes its keys.
void PrepareSession(const ScriptedSession& session, CatalogRig& rig, SessionScript& script);

// What the crash and fault tests count.
struct Figures {
  int trials = 0;
  int repaired = 0;  // starts that showed the repair
  int64_t albumsChecked = 0;
  int64_t albumsLost = 0;
};

// The start after a crash or a fault: `audio` with a key for the recovery
// window and F9, which must end without a fatal report; then the check must
// pass and every index match the records. What the catalogue then holds.
CatalogueContents RecoveringStart(CatalogRig& rig, Figures& figures);

// Every album the catalogue held once the changes of the first `albumsAt`
// keys were done is among `found`, and its songs as they were after
// `songsAt` keys, unless a change up to `lastKey` touched it since; no album
// deleted by then is there.
void ExpectSurvivors(const CatalogueContents& found, const SessionScript& script, int64_t albumsAt,
                     int64_t songsAt, int64_t lastKey, Figures& figures);

}  // namespace catalog
