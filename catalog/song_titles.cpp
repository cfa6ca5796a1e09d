// The song-title window, reached by Y to " Enter Song Titles? (Y/N) " after
// F2 and by Ctrl-T for the album on show: the 14 songs of one album as a
// form in a window over the main screen, stored with F10.
//
//   row  3  the window's top edge, "SONG TITLES" centred on it
//   row  5  "Album" at column 6, the album's title at column 15 (white)
//   row  6  "Artist" and its artist likewise
//   rows 8..21  "Song  1" .. "Song 14" at column 6, each song's field of 60
//               positions at column 15
//   row 23  the bottom edge
//   row 24  "Enter the title of song N." while field N is active
//   row 25  the entry key bar
//
// The window is yellow on red with double horizontal and single vertical
// lines, as the program's other windows; the fields take any printable
// character upper-cased, with the album form's keys and colours (Tab,
// Shift-Tab, the arrows and Enter move in a ring, Ins, Alt-D, Alt-E, F10
// saves, Esc leaves). Closing it puts back rows 3 to 25 as they were; the
// clock's row 2 is never covered.
#include <array>
#include <string>

#include "catalog/album_form.h"
#include "catalog/album_store.h"
#include "catalog/commands.h"
#include "console/colours.h"
#include "console/form.h"
#include "console/text.h"

namespace catalog {

using namespace console::colours;

namespace {

constexpr int kTop = 3, kBottom = 23;
constexpr int kFirstSongRow = 8;
constexpr int kLabelCol = 6, kFieldCol = 15;
constexpr int kMessageRow = 24;
constexpr int kSongCountInt = static_cast<int>(kSongCount);
// Holds rows 24 and 25 while the window is up; store 1 belongs to the
// song-title question around it.
constexpr int kRowsStore = 2;

void DrawWindow(console::Console& con, const AlbumRecord& album) {
  con.OpenWindow(1, kTop, 80, kBottom, kYellow, kRed, console::kDoubleSingleFrame);
  con.PutCentred(kTop, kBlue, kLightGrey, "SONG TITLES");
  con.PutText(kLabelCol, 5, kYellow, kRed, "Album");
  con.PutText(kFieldCol, 5, kWhite, kRed, album.Title());
  con.PutText(kLabelCol, 6, kYellow, kRed, "Artist");
  con.PutText(kFieldCol, 6, kWhite, kRed, album.Artist());
  for (int i = 1; i <= kSongCountInt; ++i) {
    std::string number = console::IntText(i);
    con.PutText(kLabelCol, kFirstSongRow + i - 1, kYellow, kRed,
                "Song " + std::string(2 - number.size(), ' ') + number);
  }
}

// The 14 fields bound to `text`, in a ring from song 1 to song 14.
void BuildForm(console::Form& form, std::array<std::string, kSongCount>& text) {
  CreateEntryForm(form, kSongCountInt);
  for (int id = 1; id <= kSongCountInt; ++id) {
    form.Add_Message(id, 0, kMessageRow, "Enter the title of song " + console::IntText(id) + ".");
  }
  for (int id = 1; id <= kSongCountInt; ++id) {
    AddRingField(form, id, kSongCountInt, kFieldCol, kFirstSongRow + id - 1);
    form.BindStringField(id, text[id - 1], std::string(kSongCapacity, '!'));
  }
}

}  // namespace

void SongTitleStep(Session& s, const std::string& songKey) {
  console::Console& con = s.con;
  Catalogue c{s.store, s.files};
  int32_t songRecNo = FindSongTitles(c, songKey);
  SongTitleRecord songs;
  if (songRecNo != 0) s.store.GetRec(s.files.SongFile, songRecNo, songs.bytes.data());
  std::array<std::string, kSongCount> text;
  for (size_t i = 0; i < kSongCount; ++i) text[i] = songs.Song(i);

  con.SaveScreen(kRowsStore);
  DrawWindow(con, s.CurrentAlbum);
  s.screen.ShowEditKeyBar();
  con.NormalCursor();
  console::Form form(con);
  BuildForm(form, text);
  form.RunForm(1);
  const bool save = form.FormLastKey() != console::kEsc;
  form.Dispose_fields();
  con.CloseWindow();
  con.RestoreScreenPart(kRowsStore, 1, kMessageRow, 80, 25, 1, kMessageRow);

  if (!save) return;
  for (size_t i = 0; i < kSongCount; ++i) songs.SetSong(i, text[i]);
  StoreSongTitles(c, songKey, songs, songRecNo, s.SongRekeyCounter);
}

void EditSongTitles(Session& s) {
  if (!s.currentInUse) {
    s.con.Chime();  // a free record has no album to hold songs
    return;
  }
  SongTitleStep(s, s.currentKeys.song);
  s.screen.ShowAlbum();
}

}  // namespace catalog
