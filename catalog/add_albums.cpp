// F2, adding albums, the question before an album that is already there is
// saved again, and the question that leads to the song-title window.
#include <string>

#include "catalog/album_form.h"
#include "catalog/album_store.h"
#include "catalog/commands.h"
#include "catalog/message_row.h"
#include "catalog/navigation.h"
#include "console/colours.h"
#include "console/text.h"

namespace catalog {

using namespace console::colours;

namespace {

// The colours of the two yes-or-no questions: blinking yellow on blue.
uint8_t QuestionAttr() {
  return console::ColorAttr(kYellow + kBlink, kBlue);
}

// Reads keys with the cursor at (col,row), each upper-cased and echoed there,
// until one is Y or N. True for Y.
bool AnswerYesNo(console::Console& con, int col, int row, uint8_t attr) {
  std::string answer;
  do {
    con.MoveCursor(col, row);
    console::Key key = con.GetKey();
    answer = console::UpperText(std::string(1, static_cast<char>(key.code)));
    con.PutAttrText(col, row, attr, answer);
  } while (answer != "Y" && answer != "N");
  return answer == "Y";
}

// " Enter Song Titles? (Y/N) _      " over row 21 until Y or N; on Y the
// song-title step. The row is put back from screen store 1 afterwards.
void AskForSongTitles(Session& s, const std::string& songKey) {
  console::Console& con = s.con;
  const uint8_t attr = QuestionAttr();
  con.SaveScreen(1);
  con.PutAttrText(44, 21, attr, " Enter Song Titles? (Y/N) _      ");
  if (AnswerYesNo(con, 70, 21, attr)) SongTitleStep(s, songKey);
  con.RestoreScreenPart(1, 44, 21, 78, 21, 44, 21);
}

// " Already in the Catalogue as Record N. Save Anyway? (Y/N) _ " centred on
// row 24, in the colours of the song-title question, until Y or N; the row
// rests again afterwards. True for Y.
bool SaveAnyway(console::Console& con, int32_t same) {
  const uint8_t attr = QuestionAttr();
  const std::string question =
      " Already in the Catalogue as Record " + console::IntText(same) + ". Save Anyway? (Y/N) _ ";
  const int col = 40 - static_cast<int>(question.size()) / 2;
  const int answerCol = col + static_cast<int>(question.size()) - 2;
  RestMessageRow(con);
  con.PutAttrText(col, 24, attr, question);
  bool yes = AnswerYesNo(con, answerCol, 24, attr);
  RestMessageRow(con);
  return yes;
}

// The form on a cleared CurrentAlbum until it is left with Esc, or ended
// with F10 on an album whose title and artist (its SongKey) no album has
// yet, or on one that has them with Y to SaveAnyway; N goes back to the
// form with what was typed. The key that ended the form.
console::KeyCode FormForNewAlbum(Session& s, Catalogue c) {
  s.CurrentAlbum.Clear();
  for (;;) {
    AlbumFormFields fields(s.con);
    console::KeyCode formKey = AlbumForm(s, fields);
    fields.form.Dispose_fields();
    if (formKey == console::kEsc) return formKey;
    int32_t same = FindSameAlbum(c, s.CurrentAlbum);
    if (same == 0 || SaveAnyway(s.con, same)) return formKey;
  }
}

}  // namespace

void AddAlbums(Session& s) {
  s.con.NormalCursor();
  Catalogue c{s.store, s.files};
  int32_t lastAdded = 0;
  console::KeyCode formKey = 0;
  do {
    formKey = FormForNewAlbum(s, c);
    bool accepted = formKey != console::kEsc;
    if (accepted) {
      std::string songKey = MakeAlbumKeys(s.CurrentAlbum).song;
      lastAdded = StoreNewAlbum(c, s.CurrentAlbum);
      CountSave(c, s.SaveCounter);
      AskForSongTitles(s, songKey);
    }
    RestMessageRow(s.con);
  } while (s.entryMode != EntryMode::Single && formKey != console::kEsc);
  s.con.HideCursor();
  if (formKey != console::kEsc) s.CurrentRecNo = lastAdded;
  ReadCurrentAlbum(s);
  s.screen.ShowAlbum();
  s.screen.ShowMainKeyBar();
}

}  // namespace catalog
