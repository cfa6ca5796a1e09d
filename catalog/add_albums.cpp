// F2, adding albums, and the question that leads to the song-title window.
#include <string>

#include "catalog/album_form.h"
#include "catalog/album_store.h"
#include "catalog/commands.h"
#include "catalog/message_row.h"
#include "catalog/navigation.h"
#include "console/text.h"

namespace catalog {
namespace {

// " Enter Song Titles? (Y/N) _      " over row 21 until Y or N; on Y the
// song-title step. The row is put back from screen store 1 afterwards.
void AskForSongTitles(shell::Session& s, const std::string& songKey) {
  console::Console& con = s.con;
  const uint8_t attr = console::ColorAttr(142, 1);
  con.SaveScreen(1);
  con.PutAttrText(44, 21, attr, " Enter Song Titles? (Y/N) _      ");
  std::string answer;
  do {
    con.MoveCursor(70, 21);
    answer = console::UpperText(std::string(1, static_cast<char>(con.GetKey())));
    con.PutAttrText(70, 21, attr, answer);
  } while (answer != "Y" && answer != "N");
  if (answer == "Y") SongTitleStep(s, songKey);
  con.RestoreScreenPart(1, 44, 21, 78, 21, 44, 21);
}

}  // namespace

void AddAlbums(shell::Session& s) {
  s.con.NormalCursor();
  Catalogue c{s.store, s.files};
  int32_t lastAdded = 0;
  console::KeyCode formKey = 0;
  do {
    AlbumFormFields fields(s.con);
    s.CurrentAlbum.Clear();
    formKey = AlbumForm(s, fields);
    bool accepted = formKey != console::kEsc;
    std::string songKey;
    if (accepted) {
      songKey = MakeAlbumKeys(s.CurrentAlbum).song;
      lastAdded = StoreNewAlbum(c, s.CurrentAlbum);
      CountSave(c, s.SaveCounter);
    }
    fields.form.Dispose_fields();
    if (accepted) AskForSongTitles(s, songKey);
    RestMessageRow(s.con);
  } while (s.entryMode != shell::EntryMode::Single && formKey != console::kEsc);
  s.con.HideCursor();
  if (formKey != console::kEsc) s.CurrentRecNo = lastAdded;
  ReadCurrentAlbum(s);
  s.screen.ShowAlbum();
  s.screen.ShowMainKeyBar();
}

}  // namespace catalog
