// F7, deleting the current album or one chosen by its title.
#include <string>

#include "catalog/album_orders.h"
#include "catalog/album_store.h"
#include "catalog/commands.h"
#include "catalog/message_row.h"
#include "catalog/navigation.h"
#include "console/colours.h"
#include "console/line_input.h"
#include "console/text.h"

namespace catalog {

using namespace console::colours;

namespace {

// Puts the cursor at (col,row) and reads keys, upper-cased and not echoed,
// until one is Y or N; true for Y.
bool ReadYesNo(console::Console& con, int col, int row) {
  con.MoveCursor(col, row);
  for (;;) {
    console::Key key = con.GetKey();
    if (key == 'Y' || key == 'y') return true;
    if (key == 'N' || key == 'n') return false;
  }
}

void RemoveCurrentAlbum(Session& s) {
  RemoveAlbum({s.store, s.files}, s.CurrentRecNo, s.CurrentAlbum);
}

// Makes the first album of the browse order current (an empty album when
// none is left) and shows it.
void Reposition(Session& s, char mode) {
  // A mode that names no order repositions in title order, so that the
  // album just deleted is never left on show.
  store::IndexFile* index = IndexOfLetter(s.files, mode);
  if (index == nullptr) index = &s.files.TitleIndex;
  std::string key;
  s.store.NextKey(*index, s.CurrentRecNo, key);
  if (!s.store.StoreOk) store::Store::ResetPosition(*index);
  ReadCurrentAlbum(s);
  s.screen.ShowAlbum();
}

// The title path: asks for a title and offers the first album with that
// title key for deletion.
void DeleteByTitle(Session& s, char mode) {
  console::Console& con = s.con;
  con.BlankArea(4, 19, 60, 19, kYellow, kRed);
  con.PutText(5, 19, kYellow, kRed, "Enter Title to be deleted or ESC to quit.");
  std::string title;
  int status = 0;
  console::ReadText(con, 5, 20, 40, kYellow, kRed, title, status);
  if (status != 1) return;
  int32_t found = 0;
  std::string key = MakeKey(title, kTitleKeyLength);
  s.store.FindKey(s.files.TitleIndex, found, key);
  if (!s.store.StoreOk) {
    FlashMessage(con, "RECORD NOT FOUND", true);
    return;
  }
  s.CurrentRecNo = found;
  ReadCurrentAlbum(s);
  con.CloseWindow();
  s.screen.ShowAlbum();
  con.OpenWindow(1, 19, 80, 21, kYellow, kRed, console::kDoubleSingleFrame);
  con.PutText(29, 20, kYellow, kRed, "Delete This Record? _");
  bool yes = ReadYesNo(con, 49, 20);
  if (yes) RemoveCurrentAlbum(s);
  con.CloseWindow();
  if (yes) Reposition(s, mode);
}

}  // namespace

void DeleteAlbum(Session& s, char mode) {
  console::Console& con = s.con;
  // The record at CurrentRecNo is the one deleted: show it as it is stored
  // (after a change of order it can be another album of the same key).
  const AlbumRecord onShow = s.CurrentAlbum;
  ReadCurrentAlbum(s);
  if (s.CurrentAlbum.bytes != onShow.bytes) s.screen.ShowAlbum();
  if (!s.currentInUse) {
    // The record on show is already free: it must never be freed twice.
    con.Chime();
    return;
  }
  const int windowsBefore = con.OpenWindows();
  con.OpenWindow(1, 17, 80, 22, kYellow, kRed, console::kDoubleSingleFrame);
  con.Chime();
  con.NormalCursor();
  con.PutText(5, 19, kYellow, kRed, "Do You Really Want To Delete This Record? _");
  if (ReadYesNo(con, 47, 19)) {
    RemoveCurrentAlbum(s);
    // The window goes before the album is shown, so that what it restores
    // holds nothing of the deleted album.
    con.CloseWindow();
    Reposition(s, mode);
  } else {
    DeleteByTitle(s, mode);
  }
  while (con.OpenWindows() > windowsBefore) con.CloseWindow();
  con.HideCursor();
}

}  // namespace catalog
