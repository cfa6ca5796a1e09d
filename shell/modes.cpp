// Entry mode and browse mode: see modes.h.
#include "shell/modes.h"

#include "catalog/album_orders.h"
#include "catalog/navigation.h"
#include "console/colours.h"
#include "console/key_codes.h"
#include "shell/main_screen.h"

namespace shell {
namespace {

using namespace console::colours;

void OpenModeWindow(console::Console& con) {
  // A framed band across all 80 columns from row 10 to row 14, black on magenta.
  con.OpenWindow(1, 10, 80, 14, kBlack, kMagenta, console::kDoubleFrame);
}

void ReplaceMessage(console::Console& con, const std::string& text) {
  // Row 12 inside the frame is cleared before centring, so a shorter message leaves nothing of a
  // longer one.
  con.BlankArea(3, 12, 77, 12, kBlack, kMagenta);
  con.PutCentred(12, kBlack, kMagenta, text);
}

}  // namespace

void SelectEntryMode(catalog::Session& s) {
  console::Console& con = s.con;
  OpenModeWindow(con);
  // The first message only names the mode; a Multiple mode is called "Repeat" here.
  con.PutCentred(12, kBlack, kMagenta,
                 s.entryMode == catalog::EntryMode::Multiple
                     ? "Current Mode is Repeat, press a key."
                     : "Current Mode is Single Entry, press a key.");
  // The key that ends the loop is consumed.
  while (con.GetKey() == console::kCtrlA) {
    bool wasMultiple = s.entryMode == catalog::EntryMode::Multiple;
    ReplaceMessage(con, wasMultiple ? "Current Mode is Single Entry, press a key."
                                    : "Current Mode is Multiple Entry, press a key.");
    // The message of the new mode is written before the mode itself is flipped.
    s.entryMode = wasMultiple ? catalog::EntryMode::Single : catalog::EntryMode::Multiple;
  }
  con.CloseWindow();
  ShowEntryModeLine(s);
}

void SelectBrowseMode(catalog::Session& s) {
  console::Console& con = s.con;
  OpenModeWindow(con);
  // A browse letter without an order shows no message at all.
  if (const catalog::AlbumOrder* order = catalog::OrderOfLetter(s.BrowseMode)) {
    con.PutCentred(12, kBlack, kMagenta,
                   order->openingMessage ? order->openingMessage : order->cycleMessage);
  }
  while (con.GetKey() == console::kCtrlB) {
    const catalog::AlbumOrder* order = catalog::OrderOfLetter(s.BrowseMode);
    // Loops back to wait for the next key without changing anything.
    if (order == nullptr) continue;  // a letter left by F3: Ctrl-B changes nothing
    const catalog::AlbumOrder& next = *catalog::OrderOfLetter(order->next);
    // The current album is read before stepping, so StepToOrder can position the new order's index
    // on it.
    catalog::ReadCurrentAlbum(s);
    ReplaceMessage(con, next.cycleMessage);
    catalog::StepToOrder(s, next);
  }
  con.CloseWindow();
  // The same two writes as ShowBrowseModeLine, so the new name replaces the old one.
  s.con.PutText(24, 21, kMagenta, kBlue, std::string(12, ' '));
  s.con.PutText(24, 21, kMagenta, kBlue, catalog::OrderName(s.BrowseMode));
}

}  // namespace shell
