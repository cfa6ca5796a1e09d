// Adding, re-keying and removing albums in the store: see album_store.h.
#include "catalog/album_store.h"

#include <algorithm>
#include <string>

namespace catalog {
namespace {

// The seven album indexes with the key each takes, in the order an added
// album's keys go in (and a removed album's come out).
struct KeyedIndex {
  store::IndexFile CatalogFiles::*index;
  std::string AlbumKeys::*key;
};
constexpr KeyedIndex kAddOrder[] = {
    {&CatalogFiles::TitleIndex, &AlbumKeys::title},
    {&CatalogFiles::ClassIndex, &AlbumKeys::klass},
    {&CatalogFiles::NameIndex, &AlbumKeys::name},
    {&CatalogFiles::LabelIndex, &AlbumKeys::label},
    {&CatalogFiles::CatalogIndex, &AlbumKeys::catalog},
    {&CatalogFiles::MediumIndex, &AlbumKeys::medium},
    {&CatalogFiles::DateIndex, &AlbumKeys::date},
};
// An edit moves the title entry first and the other six after the song key.
constexpr KeyedIndex kMoveOrderAfterSong[] = {
    {&CatalogFiles::NameIndex, &AlbumKeys::name},
    {&CatalogFiles::ClassIndex, &AlbumKeys::klass},
    {&CatalogFiles::LabelIndex, &AlbumKeys::label},
    {&CatalogFiles::CatalogIndex, &AlbumKeys::catalog},
    {&CatalogFiles::MediumIndex, &AlbumKeys::medium},
    {&CatalogFiles::DateIndex, &AlbumKeys::date},
};

// The store's key arguments are in and out: each call gets its own copies.
void AddEntry(Catalogue c, store::IndexFile& x, int32_t d, std::string key) {
  c.store.AddKey(x, d, key);
}
void DeleteEntry(Catalogue c, store::IndexFile& x, int32_t d, std::string key) {
  c.store.DeleteKey(x, d, key);
}

void MoveEntry(Catalogue c, const KeyedIndex& k, int32_t r, const AlbumKeys& before,
               const AlbumKeys& after) {
  store::IndexFile& x = c.files.*k.index;
  DeleteEntry(c, x, r, before.*k.key);
  AddEntry(c, x, r, after.*k.key);
}

// The two record files committed one right after the other, the album file
// first: the song-title records name their albums by key, so the song file
// is never committed ahead of the albums it names, and a power cut finds
// both as of the same moment but in the short time between the two. The
// indexes are then written out and left to the close to commit: after a
// power cut the next start finds the catalogue not closed and rebuilds them
// from the records.
void CommitRecordFiles(Catalogue c) {
  c.store.FlushFile(c.files.AlbumFile);
  c.store.FlushFile(c.files.SongFile);
}

void RemoveSongTitles(Catalogue c, int32_t songRecNo, const std::string& songKey) {
  DeleteEntry(c, c.files.SongIndex, songRecNo, songKey);
  c.store.DeleteRec(c.files.SongFile, songRecNo);
}

}  // namespace

int32_t StoreNewAlbum(Catalogue c, const AlbumRecord& album) {
  AlbumKeys keys = MakeAlbumKeys(album);
  int32_t r = 0;
  c.store.AddRec(c.files.AlbumFile, r, album.bytes.data());
  for (const KeyedIndex& k : kAddOrder) AddEntry(c, c.files.*k.index, r, keys.*k.key);
  return r;
}

void CountSave(Catalogue c, uint8_t& saveCounter) {
  if (++saveCounter < 5) return;
  CommitRecordFiles(c);
  for (const KeyedIndex& k : kAddOrder) c.store.WriteIndex(c.files.*k.index);
  c.store.WriteIndex(c.files.SongIndex);
  saveCounter = 0;
}

void CountSongRekey(Catalogue c, uint8_t& songRekeyCounter) {
  if (++songRekeyCounter < 5) return;
  CommitRecordFiles(c);
  c.store.WriteIndex(c.files.SongIndex);
  songRekeyCounter = 0;
}

void MoveAlbumKeys(Catalogue c, int32_t r, const AlbumKeys& before, const AlbumKeys& after,
                   uint8_t& songRekeyCounter) {
  MoveEntry(c, kAddOrder[0], r, before, after);
  int32_t songRecNo = FindSongTitles(c, before.song);
  if (songRecNo != 0) {
    DeleteEntry(c, c.files.SongIndex, songRecNo, before.song);
    AddEntry(c, c.files.SongIndex, songRecNo, after.song);
    SongTitleRecord songs;
    c.store.GetRec(c.files.SongFile, songRecNo, songs.bytes.data());
    songs.SetOwnerKey(after.song);
    c.store.PutRec(c.files.SongFile, songRecNo, songs.bytes.data());
    CountSongRekey(c, songRekeyCounter);
  }
  for (const KeyedIndex& k : kMoveOrderAfterSong) MoveEntry(c, k, r, before, after);
}

void RemoveAlbum(Catalogue c, int32_t r, const AlbumRecord& album) {
  AlbumKeys keys = MakeAlbumKeys(album);
  for (const KeyedIndex& k : kAddOrder) DeleteEntry(c, c.files.*k.index, r, keys.*k.key);
  c.store.DeleteRec(c.files.AlbumFile, r);
  int32_t songRecNo = FindSongTitles(c, keys.song);
  if (songRecNo != 0) RemoveSongTitles(c, songRecNo, keys.song);
}

int32_t FindSameAlbum(Catalogue c, const AlbumRecord& album) {
  const AlbumKeys keys = MakeAlbumKeys(album);
  store::IndexFile& x = c.files.TitleIndex;
  // Only reads: the position the walk below moves is given back after it.
  const int32_t depth = x.PathDepth;
  const auto path = x.Path;
  int32_t d = 0;
  std::string key = keys.title;
  int32_t same = 0;
  AlbumRecord stored;
  for (c.store.FindKey(x, d, key); c.store.StoreOk && key == keys.title;
       c.store.NextKey(x, d, key)) {
    c.store.GetRec(c.files.AlbumFile, d, stored.bytes.data());
    if (MakeAlbumKeys(stored).song == keys.song) {
      same = d;
      break;
    }
  }
  x.PathDepth = depth;
  x.Path = path;
  return same;
}

int32_t FindSongTitles(Catalogue c, const std::string& songKey) {
  int32_t songRecNo = 0;
  std::string key = songKey;
  c.store.FindKey(c.files.SongIndex, songRecNo, key);
  return c.store.StoreOk ? songRecNo : 0;
}

bool WriteSongRecord(Catalogue c, const std::string& songKey, const SongTitleRecord& songs,
                     int32_t& songRecNo) {
  SongTitleRecord record = songs;
  std::fill_n(record.bytes.begin(), 4, 0);  // FreeLink: a record in use
  record.SetOwnerKey(songKey);
  if (songRecNo != 0) {
    c.store.PutRec(c.files.SongFile, songRecNo, record.bytes.data());
    return false;
  }
  c.store.AddRec(c.files.SongFile, songRecNo, record.bytes.data());
  return true;
}

void StoreSongTitles(Catalogue c, const std::string& songKey, const SongTitleRecord& songs,
                     int32_t& songRecNo, uint8_t& songRekeyCounter) {
  if (!songs.HasSongs()) {
    if (songRecNo == 0) return;
    RemoveSongTitles(c, songRecNo, songKey);
    songRecNo = 0;
  } else if (WriteSongRecord(c, songKey, songs, songRecNo)) {
    AddEntry(c, c.files.SongIndex, songRecNo, songKey);
  }
  CountSongRekey(c, songRekeyCounter);
}

}  // namespace catalog
