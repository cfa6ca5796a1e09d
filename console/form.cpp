// The form engine: see form.h.
#include "console/form.h"

#include <algorithm>

#include "platform/program_stop.h"

namespace console {
namespace {

constexpr int kRefusedHz = 750;
constexpr int kRefusedMs = 150;
constexpr int kQuestionRow = 24;
constexpr std::string_view kEraseQuestion = "Erase all entries!  Are you sure? (Y/N)";

// For an empty or all-blank text, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
// whole text is erased. "AB  " becomes "AB".
std::string WithoutTrailingBlanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The columns a message covers on its row: [first, last], clipped to the screen.
struct Span {
  int first, last;
};
// Col 0 centres like PutCentred, from 40 minus half the length: a 10-character message covers
// 35..44, and at col 75 it covers 75..80. ShowMessage and HideMessage both use this, so their
// saved cells line up.
Span MessageSpan(int col, std::string_view text) {
  int len = static_cast<int>(std::min<size_t>(text.size(), kColumns));
  int start = col == 0 ? 40 - static_cast<int>(text.size()) / 2 : col;
  return {std::max(start, 1), std::min(start + len - 1, kColumns)};
}

}  // namespace

// Never returns: after the key press it throws, so callers such as FieldAt need no value after a
// failed check.
void Form::Fail(int number, const std::string& what) {
  std::string text = "Form error " + std::to_string(number) + ": " + what;
  con_.PutCentred(12, 15, 4, text);
  con_.GetKey();
  throw platform::ProgramStop(0, text);
}

Form::Field& Form::FieldAt(int id) {
  // Ids are 1-based: field id lives at fields_[id - 1]. An empty form reports error 1 before any
  // range error 2.
  if (fields_.empty()) Fail(1, "no fields created");
  if (id < 1 || id > static_cast<int>(fields_.size())) Fail(2, "field number out of range");
  return fields_[id - 1];
}

void Form::CheckLink(int id) {
  // Unlike FieldAt, this accepts 0, because a link of 0 means no neighbour.
  if (id < 0 || id > static_cast<int>(fields_.size())) Fail(2, "field number out of range");
}

void Form::Create_Fields(int n) {
  // The fields are cleared before the check, so a rejected count leaves none from an earlier form.
  fields_.clear();
  if (n < 1) Fail(1, "no fields created");
  fields_.resize(n);
}

void Form::SetFieldColors(int activeFg, int activeBg, int idleFg, int idleBg, int msgFg,
                          int msgBg) {
  activeAttr_ = ColorAttr(activeFg, activeBg);
  idleAttr_ = ColorAttr(idleFg, idleBg);
  msgFg_ = msgFg;
  msgBg_ = msgBg;
}

void Form::Add_Message(int id, int col, int row, std::string text) {
  Field& field = FieldAt(id);
  field.hasMessage = true;
  field.msgCol = col;
  field.msgRow = row;
  field.message = std::move(text);
}

void Form::Add_Field(int id, int up, int down, int prev, int next, int col, int row) {
  Field& field = FieldAt(id);
  for (int link : {up, down, prev, next}) CheckLink(link);
  field.placed = true;
  field.up = up;
  field.down = down;
  field.prev = prev;
  field.next = next;
  field.col = col;
  field.row = row;
}

void Form::BindStringField(int id, std::string& text, std::string picture) {
  Field& field = FieldAt(id);
  // A picture must take at least one character, else error 5. Only the pointer is kept, so the
  // bound string must outlive the form's runs.
  if (InputPositions(picture) == 0) Fail(5, "picture without input positions");
  field.text = &text;
  field.picture = std::move(picture);
}

void Form::CheckRunnable(int firstId) {
  // Checks the start id first. Then every field must be placed and bound, and its whole picture
  // must fit: at col 75 a 10-cell picture ends at 84, past kColumns, giving error 4.
  FieldAt(firstId);
  for (const Field& field : fields_) {
    if (!field.placed || field.text == nullptr) Fail(3, "field not placed or not bound");
    int lastCol = field.col + static_cast<int>(field.picture.size()) - 1;
    if (!CellBuffer::Valid(field.col, field.row) || lastCol > kColumns) {
      Fail(4, "field does not fit on the screen");
    }
  }
}

int Form::LinkFor(const Field& field, Key key) const {
  // Returns the link as stored, possibly 0. RunForm moves only for a link above 0, so a movement
  // key without a neighbour is refused. A result of -1 sends other keys on to the F10, Esc and
  // Alt-E checks.
  if (key == kUp) return field.up;
  if (key == kDown) return field.down;
  if (key == kShiftTab) return field.prev;
  if (key == kTab || key == kEnter) return field.next;
  return -1;
}

void Form::ShowIdle(const Field& field) {
  DrawField(con_, field.col, field.row, field.picture, *field.text, kFieldFillChar, idleAttr_);
}

void Form::ShowMessage(Field& field) {
  if (!field.hasMessage) return;
  Span span = MessageSpan(field.msgCol, field.message);
  field.underMessage.clear();
  // Saves the cells the message will cover before drawing it, one per column from span.first,
  // stopping at the first column outside the screen.
  for (int col = span.first; col <= span.last && CellBuffer::Valid(col, field.msgRow); ++col) {
    field.underMessage.push_back(con_.Screen().At(col, field.msgRow));
  }
  if (field.msgCol == 0) {
    con_.PutCentred(field.msgRow, msgFg_, msgBg_, field.message);
  } else {
    con_.PutText(field.msgCol, field.msgRow, msgFg_, msgBg_, field.message);
  }
}

void Form::HideMessage(Field& field) {
  if (!field.hasMessage) return;
  Span span = MessageSpan(field.msgCol, field.message);
  // Writes the saved cells straight into the screen buffer from span.first, the same span
  // ShowMessage used. Clearing afterwards makes a second call do nothing.
  for (size_t i = 0; i < field.underMessage.size(); ++i) {
    con_.Screen().At(span.first + static_cast<int>(i), field.msgRow) = field.underMessage[i];
  }
  field.underMessage.clear();
}

void Form::Refuse() {
  if (beep_) con_.Tone(kRefusedHz, kRefusedMs);
}

void Form::AskEraseAll(int activeId, FieldEditor& editor) {
  Field& active = fields_[activeId - 1];
  // The active field's message is removed first, so the copy of row 24 taken next holds the screen
  // without it. ShowMessage at the end saves and draws it again.
  HideMessage(active);
  std::vector<Cell> row(kColumns);
  for (int col = 1; col <= kColumns; ++col) row[col - 1] = con_.Screen().At(col, kQuestionRow);
  con_.PutCentred(kQuestionRow, msgFg_, msgBg_, kEraseQuestion);
  // The question has 39 characters and starts at 40 - 19 = 21, so the cursor waits at column 60,
  // just past its last character.
  con_.MoveCursor(
      40 - static_cast<int>(kEraseQuestion.size()) / 2 + static_cast<int>(kEraseQuestion.size()),
      kQuestionRow);
  Key key = con_.GetKey();
  // Row 24 is put back whatever the answer.
  for (int col = 1; col <= kColumns; ++col) con_.Screen().At(col, kQuestionRow) = row[col - 1];
  if (key == 'Y' || key == 'y') {
    // The active field is emptied in the editor and reaches its variable when the field is left.
    // The other variables are emptied now and redrawn.
    editor.Clear();
    for (int id = 1; id <= static_cast<int>(fields_.size()); ++id) {
      if (id == activeId) continue;
      fields_[id - 1].text->clear();
      ShowIdle(fields_[id - 1]);
    }
  }
  ShowMessage(active);
}

void Form::RunForm(int firstId) {
  CheckRunnable(firstId);
  const CursorShape shapeBefore = con_.GetCursorShape();
  for (const Field& field : fields_) ShowIdle(field);
  // insertMode carries over from field to field, and each visit builds a new editor over the
  // field's current variable.
  bool insertMode = true;
  int activeId = firstId;
  for (;;) {
    Field& field = fields_[activeId - 1];
    FieldEditor editor(field.picture, *field.text, insertMode);
    ShowMessage(field);
    Key key;
    int nextId = 0;
    bool store = true;
    // nextId stays 0 while the field is active. A positive value moves to that field, and -1 ends
    // the form.
    while (nextId == 0) {
      editor.Show(con_, field.col, field.row, activeAttr_);
      key = con_.GetKey();
      FieldEditor::Outcome outcome = editor.Apply(key);
      // kDone means the editor used the key, and kRefused sounds the refusal tone. Only other keys
      // reach the form's own keys below.
      if (outcome == FieldEditor::Outcome::kDone) continue;
      if (outcome == FieldEditor::Outcome::kRefused) {
        Refuse();
        continue;
      }
      int link = LinkFor(field, key);
      if (link > 0) {
        nextId = link;
      } else if (key == kF10) {
        nextId = -1;
      } else if (key == kEsc && allowEscape_) {
        nextId = -1;
        store = false;
      } else if (key == kAltE) {
        AskEraseAll(activeId, editor);
      } else {
        Refuse();
      }
    }
    insertMode = editor.InsertMode();
    // On Esc, store is false, so the variable keeps its value and the idle redraw shows it without
    // the pending edit.
    if (store) *field.text = WithoutTrailingBlanks(editor.Text());
    HideMessage(field);
    ShowIdle(field);
    if (nextId < 0) {
      // Records the key that ended the form, for FormLastKey.
      lastKey_ = key.code;
      break;
    }
    activeId = nextId;
  }
  // Gives back the cursor shape read at the start, whatever shape editing left.
  SetCursorShape(con_, shapeBefore);
}

}  // namespace console
