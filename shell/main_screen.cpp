// The album screen: see main_screen.h.
#include "shell/main_screen.h"

#include <string>

#include "catalog/album_orders.h"
#include "catalog/records.h"
#include "console/colours.h"
#include "console/text.h"
#include "platform/dos_error.h"
#include "platform/program_stop.h"
#include "shell/key_bars.h"

namespace shell {
namespace {

using namespace console::colours;
// The characters of the horizontal double line and of the vertical single bar used throughout the
// frame.
constexpr uint8_t kDoubleLine = 205, kSingleBar = 179;

// One value box: the album field it shows, its first cell and its width in cells.
struct Box {
  catalog::FieldSpec field;
  int col, row, width;
};

// The same order serves DrawFieldBoxes for the blanks and ShowAlbum for the values, so each box
// gets its own field.
constexpr Box kBoxes[] = {
    {catalog::kTitleField, 17, 5, 60},       {catalog::kArtistField, 17, 7, 60},
    {catalog::kLabelField, 17, 9, 21},       {catalog::kCatalogNoField, 53, 9, 24},
    {catalog::kProgramDateField, 18, 11, 4}, {catalog::kClassField, 57, 11, 13},
    {catalog::kMediumField, 22, 13, 16},     {catalog::kCommentField, 13, 23, 64},
};

// One frame character in yellow on blue.
void Put(console::Console& con, int col, int row, uint8_t ch) {
  con.PutText(col, row, kYellow, kBlue, std::string(1, static_cast<char>(ch)));
}

void Line(console::Console& con, int x1, int x2, int row) {
  // A horizontal double line from column x1 to x2 on one row.
  con.FillArea(x1, row, x2, row, kYellow, kBlue, kDoubleLine);
}

void DrawFrame(console::Console& con) {
  // The whole screen is filled with the border character and then the inside is blanked, which
  // leaves the border around it.
  con.FillArea(1, 1, 80, 25, kYellow, kBlue, 176);
  con.BlankArea(2, 2, 78, 23, kYellow, kBlue);
  // The full-width part.
  Put(con, 3, 4, 213);
  Line(con, 4, 77, 4);
  Put(con, 78, 4, 184);
  con.FillArea(3, 5, 3, 22, kYellow, kBlue, kSingleBar);
  con.FillArea(78, 5, 78, 22, kYellow, kBlue, kSingleBar);
  for (int row : {6, 8}) {
    Put(con, 3, row, 198);
    Line(con, 4, 77, row);
    Put(con, 78, row, 181);
  }
  // Where the two panel dividers meet the line of row 8.
  Put(con, 39, 8, 209);
  Put(con, 41, 8, 209);
  // The two panels below.
  con.FillArea(39, 9, 39, 22, kYellow, kBlue, kSingleBar);
  con.FillArea(41, 9, 41, 22, kYellow, kBlue, kSingleBar);
  Put(con, 3, 10, 198);
  Line(con, 4, 38, 10);
  Put(con, 39, 10, 181);
  Put(con, 41, 10, 198);
  Line(con, 42, 77, 10);
  Put(con, 78, 10, 181);
  for (int row : {12, 17}) {
    Put(con, 3, row, 198);
    Line(con, 4, 38, row);
    Put(con, 39, row, 181);
  }
  Put(con, 3, 22, 212);
  Put(con, 78, 22, 190);
  Line(con, 4, 38, 22);
  Line(con, 42, 77, 22);
  // The bottom corners of both panels, with the gap of column 40 between them.
  con.PutText(39, 22, kYellow, kBlue, "\xBE \xD4");
}

// The current drive and directory at (60,2), shortened to end by column 78;
// ends the program on an invalid drive.
void ShowDriveAndDirectory(console::Console& con) {
  // Columns 60 to 78 are 19 cells; the drive letter, colon and backslash take 3, which leaves 16
  // for the directory.
  constexpr size_t kDirectoryRoom = 78 - 60 + 1 - 3;  // after "C:\"
  platform::Env& env = con.Env();
  char drive = env.CurrentDrive();
  std::string dir;
  if (env.CurrentDirectory(drive, &dir, kDirectoryRoom) == dos::kInvalidDrive) {
    // The 17 cells are cleared first, so nothing of earlier text stays beside the shorter message.
    con.PutAttrText(60, 2, console::ColorAttr(kMagenta, kBlue), std::string(17, ' '));
    con.PutText(60, 2, 133, kBlue, "Invalid Drive");
    // StopProgram does not return, so the lines below run only for a valid drive.
    platform::StopProgram(0);
  }
  con.MoveCursor(60, 2);
  // Drive C with directory "DATA" gives "C:\DATA".
  con.Write(std::string(1, drive) + ":\\" + dir);
}

}  // namespace

void ShowRecordCounter(catalog::Session& s) {
  // Written through the cursor, so the console colours stay magenta on blue afterwards.
  s.con.SetTextColor(kMagenta);
  s.con.SetTextBackground(kBlue);
  s.con.MoveCursor(60, 3);
  // The three trailing blanks erase digits of a longer earlier counter: "Record: 10/10" followed
  // by "Record: 9/10" leaves no stray "0".
  s.con.Write("Record: " + console::IntText(s.CurrentRecNo) + "/" +
              console::IntText(store::Store::LiveRecordCount(s.files.AlbumFile)) + "   ");
}

void DrawMainScreen(catalog::Session& s, Clock& clock) {
  console::Console& con = s.con;
  DrawFrame(con);
  con.SetTextColor(kMagenta);
  con.SetTextBackground(kBlue);
  // The 16 cells under the clock are painted first so the clock takes over magenta on blue.
  con.PutText(3, 2, kMagenta, kBlue, std::string(16, ' '));
  // The clock starts before ShowDriveAndDirectory, so a stop for an invalid drive also runs the
  // clock's exit procedure.
  clock.StartClock(3, 2);
  con.PutCentred(2, kMagenta, kBlue, "DISCARIA");
  ShowDriveAndDirectory(con);
  con.MoveCursor(3, 3);
  con.Write(console::DateText(con.Env().Now()));
  con.MoveCursor(39, 3);
  con.Write("v1.11");
  ShowRecordCounter(s);

  struct Label {
    int col, row;
    const char* text;
  };
  static constexpr Label kLabels[] = {
      {5, 5, "ALBUM TITLE:"},       {5, 7, "ARTIST NAME:"},
      {5, 9, "ALBUM LABEL:"},       {43, 9, "CATALOG #:"},
      {5, 11, "PROGRAM DATE:"},     {43, 11, "PROGRAM CLASS:"},
      {5, 13, "RECORDING MEDIUM:"}, {6, 18, "STATUS"},
      {5, 23, "COMMENT:"},          {6, 14, "C - Cassette"},
      {21, 14, "D - Compact Disk"}, {6, 15, "L - LP Record"},
      {21, 15, "T - Reel to Reel"}, {6, 16, "4 - 45 Record"},
      {21, 16, "7 - 78 Record"},
  };
  for (const Label& l : kLabels) con.PutText(l.col, l.row, kYellow, kBlue, l.text);
  // Ten rows of class legends from row 12, two to a row: k = 1 puts A at column 44 and B at column
  // 63, and k = 10 puts S and T on row 21.
  for (int k = 1; k <= 10; ++k) {
    for (int side = 0; side < 2; ++side) {
      int entry = 2 * k - 2 + side;  // classes A..T
      std::string text =
          std::string(1, static_cast<char>('A' + entry)) + " - " + s.ConfigRecord.classNames[entry];
      con.PutText(side == 0 ? 44 : 63, 11 + k, kYellow, kBlue, text);
    }
  }
  // Drawn last, so the console colours are left black on cyan.
  DrawFieldBoxes(con);
}

void DrawFieldBoxes(console::Console& con) {
  con.SetTextColor(kBlack);
  con.SetTextBackground(kCyan);
  for (const Box& box : kBoxes) {
    con.MoveCursor(box.col, box.row);
    WriteBlanks(con, box.width);
  }
}

void ShowEntryModeLine(catalog::Session& s) {
  s.con.PutText(6, 20, kMagenta, kBlue, "Entry Mode is ");
  s.con.PutText(20, 20, kMagenta, kBlue,
                s.entryMode == catalog::EntryMode::Multiple ? "Multiple" : "Single  ");
}

void ShowBrowseModeLine(catalog::Session& s) {
  s.con.PutText(6, 21, kMagenta, kBlue, "Browse Mode is by ");
  // The 12 blanks clear a longer earlier order name before the new one is written.
  s.con.PutText(24, 21, kMagenta, kBlue, std::string(12, ' '));
  s.con.PutText(24, 21, kMagenta, kBlue, catalog::OrderName(s.BrowseMode));
}

void ShowAlbum(catalog::Session& s) {
  console::Console& con = s.con;
  ShowRecordCounter(s);
  // The boxes are blanked first, so a shorter value leaves nothing of the previous album.
  DrawFieldBoxes(con);
  for (const Box& box : kBoxes) {
    con.PutText(box.col, box.row, kBlack, kCyan, s.CurrentAlbum.Get(box.field));
  }
  // The current keys are rebuilt from the album just shown.
  s.currentKeys = catalog::MakeAlbumKeys(s.CurrentAlbum);
  std::string songKey = s.currentKeys.song;
  // A copy is looked up, so a failed search leaves s.songRecNo as it was.
  int32_t songRecNo = s.songRecNo;
  s.store.FindKey(s.files.SongIndex, songRecNo, songKey);
  // StoreOk tells whether the song key was found.
  bool songFound = s.store.StoreOk;
  if (songFound) s.songRecNo = songRecNo;
  // The nine blanks erase an earlier "Titles" and three cells beyond it.
  con.PutText(6, 19, kMagenta, kBlue, songFound ? "Titles" : std::string(9, ' '));
  ShowEntryModeLine(s);
  ShowBrowseModeLine(s);
}

}  // namespace shell
