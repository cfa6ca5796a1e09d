// Scenario tests of editing (F8, and F3 after a hit): what is written, which
// index entries move, and the song-title entry that follows the album.
#include <gtest/gtest.h>

#include "catalog/album_store.h"
#include "catalog/open_files.h"
#include "catalog/test_support.h"
#include "console/key_codes.h"

namespace catalog {
namespace {

using console::kEsc;
using console::kF10;
using console::kF4;
using console::kF8;

const std::vector<Album> kThree = {
    {"ALPHA", "ANNA", "ONE", "1", "1961", "R", "L", ""},
    {"BRAVO", "BERT", "TWO", "2", "1962", "J", "D", ""},
    {"CHARLIE", "CARL", "THREE", "3", "1963", "C", "C", ""},
};

// Gives album `r` a song-title record under its song key, straight through
// the store; returns the song-title record's number.
int32_t AddSongTitles(platform::Env& env, int32_t r) {
  store::Store st(env, nullptr);
  CatalogFiles files;
  EXPECT_EQ(OpenCatalogFilesQuietly(st, files, env, ""), OpenResult::kOpen);
  AlbumRecord album;
  st.GetRec(files.AlbumFile, r, album.bytes.data());
  SongTitleRecord songs;
  songs.SetSong(0, "COME TOGETHER");
  int32_t songRecNo = 0;
  st.AddRec(files.SongFile, songRecNo, songs.bytes.data());
  std::string key = MakeAlbumKeys(album).song;
  st.AddKey(files.SongIndex, songRecNo, key);
  CloseCatalogFiles(st, files);
  return songRecNo;
}

TEST(EditAlbum, AChangedCommentIsWrittenButNoIndexEntryMoves) {
  CatalogRig rig;
  rig.Seed(kThree);
  // F4 to BRAVO; an edit of the comment keeps the title index on it, so F4
  // goes on to CHARLIE.
  rig.keys.PushKeys({kF4, kF8, console::kUp});
  rig.keys.PushText("mint");
  rig.keys.PushKeys({kF10, kF4});
  rig.Run();
  EXPECT_EQ(rig.ShownTitle(), "CHARLIE");
  StoredCatalogue c = ReadCatalogue(rig.env);
  EXPECT_EQ(c.live.at(2).Comment(), "MINT");
  ExpectIndexesMatch(c);
}

TEST(EditAlbum, AChangedKeyFieldMovesEveryEntryAndTheSongKey) {
  CatalogRig rig;
  rig.Seed(kThree);
  int32_t songRecNo = AddSongTitles(rig.env, 2);
  std::string songRecordBefore = rig.dir.Read("AUDTITLE.DAT");
  // F4: BRAVO. Its title becomes ZULU; F4 then starts again from the
  // first album, as the edit made the store forget the position.
  rig.keys.PushKeys({kF4, kF8, console::kAltD});
  rig.keys.PushText("zulu");
  rig.keys.PushKeys({kF10});
  rig.Run();
  EXPECT_EQ(rig.ShownTitle(), "ZULU");
  EXPECT_EQ(rig.Text(6, 19, 6), "Titles");  // found under the new key
  StoredCatalogue c = ReadCatalogue(rig.env);
  EXPECT_EQ(c.live.at(2).Title(), "ZULU");
  ExpectIndexesMatch(c);
  std::vector<std::pair<std::string, int32_t>> song = {{"ZULUBERT", songRecNo}};
  EXPECT_EQ(c.indexes.at("song"), song);
  // The record keeps its songs and now names its new owner.
  std::string songFile = rig.dir.Read("AUDTITLE.DAT");
  SongTitleRecord record;
  songFile.copy(reinterpret_cast<char*>(record.bytes.data()), kSongRecordSize,
                songRecNo * kSongRecordSize);
  EXPECT_EQ(record.OwnerKey(), "ZULUBERT");
  EXPECT_EQ(record.Song(0), "COME TOGETHER");
  songFile.replace(songRecNo * kSongRecordSize + 4, 47, 47, '\0');
  EXPECT_EQ(songFile, songRecordBefore);  // nothing else changed
}

TEST(EditAlbum, AfterAKeyChangeNextStartsFromTheFirstAlbum) {
  CatalogRig rig;
  rig.Seed(kThree);
  rig.keys.PushKeys({kF4, kF8, console::kDown, console::kDown});
  rig.keys.PushText("X");  // the label changes
  rig.keys.PushKeys({kF10, kF4});
  rig.Run();
  EXPECT_EQ(rig.ShownTitle(), "ALPHA");
}

TEST(EditAlbum, EscShowsTheAlbumAsStoredAndWritesNothing) {
  CatalogRig rig;
  rig.Seed(kThree);
  std::string before = rig.dir.Read("DISCARIA.DAT");
  rig.keys.PushKeys({kF4, kF8});
  rig.keys.PushText("NEW\r");  // the title is stored in the form, then Esc
  rig.keys.PushKey(kEsc);
  rig.Run();
  EXPECT_EQ(rig.ShownTitle(), "BRAVO");
  EXPECT_EQ(rig.Text(1, 24, 80), std::string(80, '\xB0'));
  EXPECT_EQ(rig.dir.Read("DISCARIA.DAT"), before);
}

TEST(EditAlbum, F8OnAnEmptyCatalogueOnlyChimes) {
  CatalogRig rig;
  rig.keys.PushKey('y');
  rig.keys.PushKey(kF8);
  rig.keys.PushText("GHOST");
  rig.keys.PushKey(kF10);
  rig.Run();
  EXPECT_EQ(rig.ShownTitle(), "");
  StoredCatalogue c = ReadCatalogue(rig.env);
  EXPECT_TRUE(c.live.empty());
  EXPECT_TRUE(c.indexes.at("title").empty());
}

}  // namespace
}  // namespace catalog
