// Ctrl-C, the browse screen: the albums of the title, class or name order as
// a list, one line each, with a highlight bar on the current album.
#include "catalog/browse_screen.h"

#include <algorithm>

#include "catalog/album_orders.h"
#include "catalog/commands.h"
#include "catalog/navigation.h"
#include "console/colours.h"
#include "console/text.h"

namespace catalog {

using namespace console::colours;

namespace {

constexpr int kPageRows = 24;

// One call of the browse screen: the page length L, the highlighted row H
// and the title key of the album that was current on entry.
class Browser {
 public:
  Browser(Session& s, store::IndexFile& index, bool titleOrder)
      : s_(s), index_(index), titleOrder_(titleOrder) {
    pageLength_ = std::min<int32_t>(kPageRows, store::Store::LiveRecordCount(s.files.AlbumFile));
    entryTitleKey_ = MakeKey(s.CurrentAlbum.Title(), kTitleKeyLength);
  }

  void DrawPage(bool firstPage) {
    for (int row = 1; row <= pageLength_; ++row) {
      WriteLine(row, false);
      Step(true);
    }
    if (firstPage && titleOrder_) {
      std::string key = entryTitleKey_;
      s_.store.FindKey(s_.files.TitleIndex, s_.CurrentRecNo, key);
    } else {
      for (int i = 0; i < pageLength_; ++i) StepOnly(false);
    }
    ReadCurrentAlbum(s_);
    highlight_ = 1;
    WriteLine(highlight_, true);
  }

  void Down() {
    WriteLine(highlight_, false);
    if (highlight_ == kPageRows) {
      ScrollRows(s_.con, true);
    } else if (++highlight_ > pageLength_) {
      highlight_ = 1;
      store::Store::ResetPosition(s_.files.TitleIndex);
    }
    Step(true);
    WriteLine(highlight_, true);
  }

  void Up() {
    WriteLine(highlight_, false);
    if (highlight_ > 1) {
      --highlight_;
    } else if (pageLength_ == kPageRows) {
      ScrollRows(s_.con, false);
    } else {
      highlight_ = std::max(pageLength_, 1);
      store::Store::ResetPosition(s_.files.TitleIndex);
    }
    Step(false);
    WriteLine(highlight_, true);
  }

  void Page(bool forward) {
    for (int i = 0; i < kPageRows; ++i) StepOnly(forward);
    ReadCurrentAlbum(s_);
    DrawPage(false);
  }

 private:
  // One step of the ring, the album reached read into CurrentAlbum.
  void Step(bool forward) {
    StepOnly(forward);
    ReadCurrentAlbum(s_);
  }
  void StepOnly(bool forward) { StepRing(s_, index_, forward); }

  void WriteLine(int row, bool highlighted) {
    s_.con.PutText(1, row, highlighted ? kLightGrey : kCyan, kBlack, BrowseLine(s_.CurrentAlbum));
  }

  Session& s_;
  store::IndexFile& index_;
  bool titleOrder_;
  int pageLength_ = 0;
  int highlight_ = 1;
  std::string entryTitleKey_;
};

}  // namespace

std::string BrowseLine(const AlbumRecord& album) {
  return console::PadRight(album.Class(), 13) + console::PadRight(album.Title(), 38) + " " +
         console::PadRight(album.Artist(), 28);
}

void ScrollRows(console::Console& con, bool up) {
  console::CellBuffer& screen = con.Screen();
  const int first = up ? 1 : kPageRows, last = up ? kPageRows : 1, delta = up ? 1 : -1;
  for (int row = first; row != last; row += delta) {
    for (int col = 1; col <= console::kColumns; ++col) {
      screen.At(col, row) = screen.At(col, row + delta);
    }
  }
  for (int col = 1; col <= console::kColumns; ++col) screen.At(col, last) = {' ', 0};
}

void BrowseScreen(Session& s, char mode) {
  console::Console& con = s.con;
  const AlbumOrder* order = OrderOfLetter(mode);
  if (order == nullptr || !order->browseScreen) {
    con.Chime();
    return;
  }
  con.HideCursor();
  s.screen.StopClock();
  con.SetTextAttr(console::ColorAttr(kBlack, kBlack));
  con.ClearScreen();
  s.screen.ShowBrowseKeyBar();
  // The list starts from the album at CurrentRecNo, where the order's index
  // stands (after a change of order it can differ from the album on show).
  ReadCurrentAlbum(s);
  Browser browser(s, s.files.*order->index, order == &kTitleOrder);
  browser.DrawPage(true);
  for (;;) {
    console::Key key = con.GetKey();
    if (key == console::kDown) {
      browser.Down();
    } else if (key == console::kUp) {
      browser.Up();
    } else if (key == console::kPgDn) {
      browser.Page(true);
    } else if (key == console::kPgUp) {
      browser.Page(false);
    } else if (key == console::kF8) {
      con.ClearScreen();  // still black on black
      s.screen.DrawMainScreen();
      s.screen.ShowAlbum();
      break;
    }
  }
  con.NormalCursor();
}

}  // namespace catalog
