// The record layouts, the key rule and the letter tables.
#include "catalog/records.h"

#include <gtest/gtest.h>

#include "catalog/letters.h"

namespace catalog {
namespace {

TEST(MakeKey, BlanksGoCaseFoldsLengthCuts) {
  struct Case {
    std::string text;
    size_t n;
    std::string key;
  };
  // Blanks anywhere are dropped before the cut, so "  the  beatles " fills exactly 10; the
  // 25-letter alphabet stops at T, the 20th.
  for (const Case& c : {
           Case{"  the  beatles ", 10, "THEBEATLES"}, Case{"THE WALL", 20, "THEWALL"},
           Case{"abcdefghijklmnopqrstuvwxy", 20, "ABCDEFGHIJKLMNOPQRST"}, Case{"1967", 4, "1967"},
           Case{"", 10, ""}, Case{"r\x82sum\x82", 10, "R\x82SUM\x82"},  // only a..z change
           Case{std::string(80, ' ') + "LATE", 10, ""},                 // only the first 80 count
       }) {
    EXPECT_EQ(MakeKey(c.text, c.n), c.key) << c.text;
  }
}

TEST(AlbumKeys, SongKeyIsTitleKeyThenNameKey) {
  AlbumRecord album;
  album.Set(kTitleField, "LET IT BE");
  album.Set(kArtistField, "BEATLES");
  album.Set(kClassField, "ROCK");
  album.Set(kProgramDateField, "1970");
  AlbumKeys keys = MakeAlbumKeys(album);
  // LETITBE (7) plus BEATLES (7) gives 14 characters, under the 30 of the song key; a field never
  // set gives an empty key.
  EXPECT_EQ(keys.song, "LETITBEBEATLES");
  EXPECT_EQ(keys.klass, "ROCK");
  EXPECT_EQ(keys.date, "1970");
  EXPECT_EQ(keys.label, "");
}

TEST(AlbumRecord, FieldsSitAtTheirOffsetsAndAreCutToCapacity) {
  AlbumRecord album;
  album.Set(kTitleField, std::string(70, 'T'));
  album.Set(kCommentField, "NOTE");
  album.Set(kMediumField, "CASSETTE");
  // 70 characters are cut to the title's 60; the comment's length byte sits at 207 and the
  // medium's at 190, each with its text right after.
  EXPECT_EQ(album.bytes[4], 60);
  EXPECT_EQ(album.bytes[5], 'T');
  EXPECT_EQ(album.bytes[207], 4);
  EXPECT_EQ(album.bytes[208], 'N');
  EXPECT_EQ(album.bytes[190], 8);
  EXPECT_EQ(album.Title(), std::string(60, 'T'));
  EXPECT_EQ(album.bytes[0], 0);  // FreeLink stays zero
  album.bytes[126] = 200;        // a damaged length byte reads as the capacity
  EXPECT_EQ(album.ProgramDate().size(), 4u);

  SongTitleRecord songs;
  songs.SetSong(13, "LAST SONG");
  // Song 14 (index 13) has its length byte at 51 + 13 * 61 = 844; LAST SONG is 9 characters.
  EXPECT_EQ(songs.bytes[51 + 13 * 61], 9);
  EXPECT_EQ(songs.Song(13), "LAST SONG");
  EXPECT_EQ(songs.Song(0), "");
}

TEST(Letters, ClassLabelsAndMediumLetters) {
  // The test expects single capitals A..Z to map to entries 0..25 and A1 to 26; other letter
  // pairs, whole words and lower case get none.
  EXPECT_EQ(ClassEntryOfLabel("A"), 0u);
  EXPECT_EQ(ClassEntryOfLabel("Z"), 25u);
  EXPECT_EQ(ClassEntryOfLabel("A1"), 26u);
  EXPECT_EQ(ClassEntryOfLabel("B1"), std::nullopt);
  EXPECT_EQ(ClassEntryOfLabel("JAZZ"), std::nullopt);
  EXPECT_EQ(ClassEntryOfLabel("a"), std::nullopt);
  EXPECT_EQ(MediumNameOfLetter("C"), "CASSETTE");
  EXPECT_EQ(MediumNameOfLetter("7"), "78 RECORD");
  EXPECT_EQ(MediumNameOfLetter("CD"), std::nullopt);
}

}  // namespace
}  // namespace catalog
