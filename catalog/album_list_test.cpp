// Reading CSV album lists: fields made as the entry form makes them, and the
// line number of the first malformed line.
#include "catalog/album_list.h"

#include <gtest/gtest.h>

#include <istream>
#include <streambuf>

#include "shell/audio_rig.h"

namespace catalog {
namespace {

AlbumList Read(std::string_view text) {
  return ReadAlbumList(text, shell::DefaultConfig());
}

TEST(AlbumList, FieldsAreTrimmedUpperCasedCutAndNamed) {
  AlbumList list = Read(
      "title,artist,label,catalog,date,class,medium,comment\n"
      "# a comment line\n"
      "\n"
      "  Kind of Blue , Miles Davis,Columbia,CL 1355,1959,J,L,first pressing\r\n"
      "\"Sgt. Pepper's Lonely Hearts Club Band\",The Beatles,Parlophone,PCS 7027,1967,r,d\n"
      "\"Hello, \"\"World\"\"\",Björk,One Little Indian,TPLP 31,1993,Alternative,c,\n" +
      std::string(70, 'x') + ",a,b,c,19999,A1,Z\n");
  ASSERT_EQ(list.error, "");
  ASSERT_EQ(list.albums.size(), 4u);
  const AlbumRecord& blue = list.albums[0];
  EXPECT_EQ(blue.Title(), "KIND OF BLUE");
  EXPECT_EQ(blue.Artist(), "MILES DAVIS");
  EXPECT_EQ(blue.CatalogNo(), "CL 1355");
  EXPECT_EQ(blue.ProgramDate(), "1959");
  EXPECT_EQ(blue.Class(), "JAZZ");
  EXPECT_EQ(blue.Medium(), "LP RECORD");
  EXPECT_EQ(blue.Comment(), "FIRST PRESSING");
  const AlbumRecord& pepper = list.albums[1];
  EXPECT_EQ(pepper.Title(), "SGT. PEPPER'S LONELY HEARTS CLUB BAND");
  EXPECT_EQ(pepper.Class(), "ROCK");  // a lower-case letter is typed upper case
  EXPECT_EQ(pepper.Medium(), "COMPACT DISK");
  EXPECT_EQ(pepper.Comment(), "");
  const AlbumRecord& hello = list.albums[2];
  EXPECT_EQ(hello.Title(), "HELLO, \"WORLD\"");
  EXPECT_EQ(hello.Artist(), "BJ\x99RK");  // O with diaeresis in code page 437
  EXPECT_EQ(hello.Class(), "ALTERNATIVE");
  EXPECT_EQ(hello.Medium(), "CASSETTE");
  const AlbumRecord& cut = list.albums[3];
  EXPECT_EQ(cut.Title(), std::string(60, 'X'));
  EXPECT_EQ(cut.ProgramDate(), "1999");
  EXPECT_EQ(cut.Class(), "");  // A1 has no name in the default settings
  EXPECT_EQ(cut.Medium(), "Z");
}

TEST(AlbumList, SongTitlesFollowTheCommentOneColumnEach) {
  AlbumList list = Read(
      "Abbey Road,The Beatles,Apple,PCS 7088,1969,R,L,, come together ,,\"Oh! Darling\"\n"
      "Help!,The Beatles,Parlophone,PCS 3071,1965,R,L,mono," +
      std::string(70, 'y') +
      ",2,3,4,5,6,7,8,9,10,11,12,13,14\n"
      "Blue,Joni Mitchell,Reprise,MS 2038,1971,F,L\n"
      "Let It Be,The Beatles,Apple,PCS 7096,1970,R,L,,,\n");
  ASSERT_EQ(list.error, "");
  ASSERT_EQ(list.songs.size(), 4u);
  const SongTitleRecord& abbey = list.songs[0];
  EXPECT_EQ(list.albums[0].Comment(), "");
  EXPECT_EQ(abbey.Song(0), "COME TOGETHER");
  EXPECT_EQ(abbey.Song(1), "");  // an empty column leaves its slot empty
  EXPECT_EQ(abbey.Song(2), "OH! DARLING");
  EXPECT_EQ(abbey.Song(3), "");
  const SongTitleRecord& help = list.songs[1];
  EXPECT_EQ(list.albums[1].Comment(), "MONO");
  EXPECT_EQ(help.Song(0), std::string(60, 'Y'));  // cut as the other fields are
  EXPECT_EQ(help.Song(13), "14");
  EXPECT_TRUE(abbey.HasSongs());
  EXPECT_FALSE(list.songs[2].HasSongs());
  EXPECT_FALSE(list.songs[3].HasSongs());  // empty song columns are no songs
}

TEST(AlbumList, TheFirstMalformedLineIsNamedAndNothingIsKept) {
  struct Case {
    std::string text, error;
  };
  const Case cases[] = {
      {"A,B,C,D,E,F,G\nA,B,C\n", "line 2: expected 7 to 22 fields, found 3"},
      {"title,artist\nA,B,C,D,E,F,G,H" + std::string(15, ',') + "15\n",
       "line 2: expected 7 to 22 fields, found 23"},
      {"A,B,C,D,E,F,G,H,SONG\nA,B,C,D,E,F,G,,ONE,\x7F\n", "line 2: a control character"},
      {"\n# x\n\"A,B,C,D,E,F,G\n", "line 3: a quoted field is not closed"},
      {"\"A\"x,B,C,D,E,F,G\n", "line 1: text after a closing quote"},
      {"A,B\tC,C,D,E,F,G\n", "line 1: a control character"},
      {"A,\xC3,C,D,E,F,G\n", "line 1: not UTF-8 text"},
      {"A,\xE2\x82\xAC,C,D,E,F,G\n",
       "line 1: a character that code page 437 does not have: \xE2\x82\xAC (U+20AC)"},
      {"A,B\xC2\xB6,C,D,E,F,G\n",
       "line 1: a character that code page 437 shows for a control code"},
  };
  for (const Case& k : cases) {
    AlbumList list = Read(k.text);
    EXPECT_EQ(list.error, k.error) << k.text;
    EXPECT_TRUE(list.albums.empty());
    EXPECT_TRUE(list.songs.empty());
  }
}

// An input without end (zero bytes, never a line end) ends in an error
// after reading one byte past the longest line; it is never read whole.
TEST(AlbumList, AnEndlessLineIsReadOnlyUpToTheLimit) {
  struct Zeros : std::streambuf {
    char zeros[4096] = {};
    size_t handedOut = 0;
    int_type underflow() override {
      handedOut += sizeof zeros;
      setg(zeros, zeros, zeros + sizeof zeros);
      return 0;
    }
  } zeros;
  std::istream in(&zeros);
  AlbumList list = ReadAlbumList(in, shell::DefaultConfig());
  EXPECT_EQ(list.error.substr(0, 29), "line 1: longer than 65536 byt");
  EXPECT_LE(zeros.handedOut, kMaxAlbumLineBytes + 2 * sizeof zeros.zeros);
}

}  // namespace
}  // namespace catalog
