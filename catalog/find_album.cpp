// F3, finding an album by one of its seven keys and editing it, and F8,
// editing the current album.
#include <string>

#include "catalog/album_orders.h"
#include "catalog/commands.h"
#include "catalog/edit_album.h"
#include "catalog/message_row.h"
#include "catalog/navigation.h"
#include "console/colours.h"
#include "console/line_input.h"

namespace catalog {

using namespace console::colours;

namespace {

// Reads a line in the search window until it is ended with Enter (Esc
// asks again).
std::string ReadAnswer(console::Console& con, int col, int row, int width) {
  std::string text;
  int status = 0;
  do {
    console::ReadText(con, col, row, width, kYellow, kRed, text, status);
  } while (status != 1);
  return text;
}

// Asks for the key letter and the value and searches; true when an album
// with the whole key was found (it is then at CurrentRecNo). On a miss
// CurrentRecNo is the album with the next larger key, or stays as it was.
bool SearchForAlbum(Session& s) {
  console::Console& con = s.con;
  RestMessageRow(con);
  con.OpenWindow(1, 17, 80, 22, kYellow, kRed, console::kDoubleSingleFrame);
  con.PutCentred(17, kBlue, kLightGrey, "SEARCH KEY");
  con.PutText(3, 18, kYellow, kRed,
              "T)itle, N)ame, C)lass, L)abel, cataloG) #, P)rogram Date or M)edium ?");
  std::string letter = ReadAnswer(con, 73, 18, 1);
  // An empty answer leaves a blank, which names no order.
  s.BrowseMode = letter.empty() ? ' ' : letter[0];
  const AlbumOrder* order = OrderOfLetter(s.BrowseMode);
  if (order == nullptr) return false;
  con.PutText(3, 19, kYellow, kRed, order->searchPrompt);
  std::string searchKey =
      MakeKey(ReadAnswer(con, order->searchCol, 19, order->searchWidth), order->keyLength);
  std::string foundKey = searchKey;
  s.store.SearchKey(s.files.*order->index, s.CurrentRecNo, foundKey);
  return s.store.StoreOk && foundKey == searchKey;
}

}  // namespace

void FindAlbum(Session& s, bool editCurrent) {
  console::Console& con = s.con;
  if (editCurrent && !s.currentInUse) {
    // A free record on show is no album: writing it would corrupt the free list.
    con.Chime();
    return;
  }
  con.NormalCursor();
  if (editCurrent || SearchForAlbum(s)) {
    EditAlbum(s);
  } else {
    FlashMessage(con, "NOT FOUND, STOPPING AT NEXT CLOSEST RECORD", false);
    con.CloseWindow();
    ReadCurrentAlbum(s);
    s.screen.ShowAlbum();
  }
  con.HideCursor();
}

}  // namespace catalog
