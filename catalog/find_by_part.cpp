// Ctrl-F, finding albums by any part of a name. A window in the style of
// F3's asks for the text; the whole catalogue is searched (a progress line
// in the window on a large one); the albums found replace the main screen as
// a list in the columns and colours of the browse screen:
//
//   rows 1..23  one album a line: class, title, artist; the highlighted line
//               light grey on black, the others cyan on black, the part of
//               the title or artist that holds the text in yellow
//   row 24      for the highlighted album: its place in the list and where
//               it holds the text ("Song 3: COME TOGETHER"), yellow on blue
//   row 25      the key bar
//
// The arrows move the highlight (a ring, with the end tone), PgUp and PgDn
// a page, Home and End to the first and last; Enter makes the highlighted
// album current and shows it, Esc puts the screen back as it was.
#include <algorithm>
#include <string>
#include <vector>

#include "catalog/browse_screen.h"
#include "catalog/commands.h"
#include "catalog/message_row.h"
#include "catalog/navigation.h"
#include "catalog/part_search.h"
#include "catalog/progress_line.h"
#include "console/colours.h"
#include "console/line_input.h"
#include "console/text.h"
#include "platform/program_stop.h"

namespace catalog {

using namespace console::colours;

namespace {

constexpr int kListRows = 23;
constexpr int kPlaceRow = 24;
// Holds the main screen while the list is up (1 and 2 belong to the entry).
constexpr int kScreenStore = 3;
// Where the title and the artist stand in a list line (BrowseLine).
constexpr int kTitleCol = 14, kTitleWidth = 38;
constexpr int kArtistCol = 53, kArtistWidth = 28;

// The prompt window: the text typed, "" after Esc or when it holds no more
// than blanks. The window stays open.
std::string AskForText(console::Console& con) {
  con.OpenWindow(1, 17, 80, 22, kYellow, kRed, console::kDoubleSingleFrame);
  con.PutCentred(17, kBlue, kLightGrey, "FIND BY ANY PART OF A NAME");
  con.PutText(3, 18, kYellow, kRed,
              "Part of a Title, Artist, Label, Catalog #, Comment or Song Title:");
  std::string text;
  int status = 0;
  console::ReadText(con, 3, 19, 60, kYellow, kRed, text, status);
  return status == 1 ? FoldForSearch(text) : "";
}

class FoundList {
 public:
  FoundList(Session& s, const std::vector<PartMatch>& found, std::string folded)
      : s_(s), found_(found), folded_(std::move(folded)) {}

  // Runs the list until Enter (true, the album is current) or Esc (false).
  bool Run() {
    Draw();
    for (;;) {
      console::Key key = s_.con.GetKey();
      if (key == console::kEnter) {
        s_.CurrentRecNo = found_[at_].recNo;
        ReadCurrentAlbum(s_);
        return true;
      }
      if (key == console::kEsc) return false;
      if (key == console::kDown) Step(1);
      if (key == console::kUp) Step(-1);
      if (key == console::kPgDn) Page(1);
      if (key == console::kPgUp) Page(-1);
      if (key == console::kHome) MoveTo(0);
      if (key == console::kEnd) MoveTo(Last());
    }
  }

 private:
  int Last() const { return static_cast<int>(found_.size()) - 1; }

  // One line down (+1) or up (-1), from the last to the first and back
  // with the end tone.
  void Step(int delta) {
    int next = at_ + delta;
    if (next < 0 || next > Last()) {
      EndTone(s_.con);
      next = next < 0 ? Last() : 0;
    }
    MoveTo(next);
  }

  // A page down or up; at the last (first) album only the end tone.
  void Page(int direction) {
    if ((direction > 0 && at_ == Last()) || (direction < 0 && at_ == 0)) {
      EndTone(s_.con);
      return;
    }
    top_ = std::clamp(top_ + direction * kListRows, 0, std::max(0, Last() - kListRows + 1));
    MoveTo(std::clamp(at_ + direction * kListRows, 0, Last()));
  }

  void MoveTo(int line) {
    at_ = line;
    if (at_ < top_) top_ = at_;
    if (at_ >= top_ + kListRows) top_ = at_ - kListRows + 1;
    Draw();
  }

  void Draw() {
    for (int row = 1; row <= kListRows; ++row) {
      int line = top_ + row - 1;
      if (line <= Last()) {
        DrawLine(row, found_[line], line == at_);
      } else {
        s_.con.BlankArea(1, row, 80, row, kBlack, kBlack);
      }
    }
    DrawPlace();
  }

  AlbumRecord Album(const PartMatch& m) {
    AlbumRecord album;
    s_.store.GetRec(s_.files.AlbumFile, m.recNo, album.bytes.data());
    return album;
  }

  // The text of the place that holds the search text.
  std::string PlaceText(const PartMatch& m, const AlbumRecord& album) {
    if (m.field != MatchField::kSong) return album.Get(MatchFieldSpec(m.field));
    SongTitleRecord songs;
    s_.store.GetRec(s_.files.SongFile, m.songRecNo, songs.bytes.data());
    return songs.Song(m.song - 1);
  }

  void DrawLine(int row, const PartMatch& m, bool highlighted) {
    console::Console& con = s_.con;
    AlbumRecord album = Album(m);
    con.PutText(1, row, highlighted ? kLightGrey : kCyan, kBlack, BrowseLine(album));
    if (m.field == MatchField::kTitle) Mark(row, album.Title(), kTitleCol, kTitleWidth);
    if (m.field == MatchField::kArtist) Mark(row, album.Artist(), kArtistCol, kArtistWidth);
  }

  // Colours the part of `text`, shown from `col` in `width` columns, that
  // holds the search text.
  void Mark(int row, const std::string& text, int col, int width) {
    auto part = FindPart(text, folded_);
    if (!part || part->first >= static_cast<size_t>(width)) return;
    int last = std::min<int>(static_cast<int>(part->second), width) - 1;
    s_.con.RecolorArea(col + static_cast<int>(part->first), row, col + last, row, kYellow, kBlack);
  }

  void DrawPlace() {
    const PartMatch& m = found_[at_];
    std::string text = PlaceText(m, Album(m));
    std::string head = " " + console::IntText(at_ + 1) + " of " +
                       console::IntText(static_cast<int32_t>(found_.size())) + "   " +
                       MatchPlaceName(m) + ": ";
    console::Console& con = s_.con;
    con.PutText(1, kPlaceRow, kYellow, kBlue, console::PadRight(head + text, 80));
    auto part = FindPart(text, folded_);
    int from = static_cast<int>(head.size());
    if (part && from + static_cast<int>(part->first) < 80) {
      con.RecolorArea(from + static_cast<int>(part->first) + 1, kPlaceRow,
                      std::min(80, from + static_cast<int>(part->second)), kPlaceRow, kWhite,
                      kBlue);
    }
  }

  Session& s_;
  const std::vector<PartMatch>& found_;
  std::string folded_;
  int top_ = 0;  // the line on row 1
  int at_ = 0;   // the highlighted line
};

}  // namespace

void FindByPart(Session& s) {
  console::Console& con = s.con;
  con.NormalCursor();
  std::string folded = AskForText(con);
  con.HideCursor();
  if (folded.empty()) {
    con.CloseWindow();
    return;
  }
  ProgressLine progress(con, 21, kYellow, kRed, "Searching");
  std::vector<PartMatch> found;
  int code = SearchByPart(*s.files.AlbumFile.file, s.files.SongFile.file.get(), folded, found,
                          [&](int64_t done, int64_t total) { progress.Show(done, total); });
  if (code != 0) platform::IoErrorStop("cannot read the catalogue", code);
  if (found.empty()) {
    FlashMessage(con, "NOT FOUND IN ANY TITLE, ARTIST, LABEL, CATALOG #, COMMENT OR SONG", false);
    con.CloseWindow();
    return;
  }
  con.CloseWindow();
  con.SaveScreen(kScreenStore);
  s.screen.StopClock();
  const uint8_t textAttr = con.TextAttr();
  con.SetTextAttr(console::ColorAttr(kBlack, kBlack));
  con.ClearScreen();
  s.screen.ShowFoundKeyBar();
  const bool chosen = FoundList(s, found, folded).Run();
  con.RestoreScreenPart(kScreenStore, 1, 1, 80, 25, 1, 1);
  con.SetTextAttr(textAttr);
  if (chosen) {
    PositionOrderAtCurrent(s);
    s.screen.ShowAlbum();
  }
  s.screen.StartClock();
}

}  // namespace catalog
