// The message row: see message_row.h.
#include "catalog/message_row.h"

#include "console/colours.h"

namespace catalog {

using namespace console::colours;

void RestMessageRow(console::Console& con) {
  con.FillArea(1, 24, 80, 24, kYellow, kBlue, 176);
}

void FlashMessage(console::Console& con, std::string_view text, bool chime) {
  con.PutCentred(24, kYellow, kRed, text);
  if (chime) con.Chime();
  // The 2000 ms delay keeps the message on show; RestMessageRow then refills the whole row, so
  // text of any length is wiped.
  con.Delay(2000);
  RestMessageRow(con);
}

}  // namespace catalog
