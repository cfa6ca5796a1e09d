// The one-line readers and the field editing they share with the form
// engine: see line_input.h.
#include "console/line_input.h"

#include <algorithm>

#include "console/cp437.h"
#include "console/text.h"

namespace console {
namespace {

// The tone that every refused key sounds, in ReadField and in AskYesNo alike; the tests count
// tones with exactly these numbers.
constexpr int kRefusedHz = 500;
constexpr int kRefusedMs = 50;

// Control codes, DEL (127) and anything above 255 fail here, so AcceptKey refuses them for every
// kind of position, the kOutsideCp437 mark included.
bool IsPrintable(int ch) {
  return (ch >= 32 && ch <= 126) || (ch >= 128 && ch <= 255);
}

// Reads into a field of `picture` at (col,row) until Enter or Esc (see
// ReadText); returns the status.
int ReadField(Console& con, int col, int row, const std::string& picture, uint8_t attr,
              std::string& text) {
  // Show switches the cursor to block or underline on every round, so the caller's shape is saved
  // here and put back before returning (a hidden cursor comes back hidden).
  CursorShape shapeBefore = con.GetCursorShape();
  FieldEditor editor(picture, text, /*insertMode=*/false);
  // The starting text as cut to the field, redrawn when Esc ends the read so the field shows what
  // it held and not the abandoned edits.
  const std::string shownAtStart = editor.Text();
  editor.MoveToEnd();
  int status = 0;
  for (;;) {
    editor.Show(con, col, row, attr);
    Key key = con.GetKey();
    // Enter and Esc are checked before Apply; Apply would answer kNotEditing for them and the loop
    // would sound a tone.
    if (key == kEnter) {
      // The editor's text was cut to the number of input positions, so a 12-character start in a
      // 10-wide field stores its first 10 characters.
      text = editor.Text();
      status = 1;
      break;
    }
    if (key == kEsc) break;
    // Both kRefused (Right at the end) and kNotEditing (F1, Tab) sound the tone.
    if (editor.Apply(key) != FieldEditor::Outcome::kDone) con.Tone(kRefusedHz, kRefusedMs);
  }
  // At rest the empty positions are drawn as blanks, not kFieldFillChar: start "old", typed "xy",
  // then Enter shows "oldxy" and five blanks.
  DrawField(con, col, row, picture, status == 1 ? text : shownAtStart, ' ', attr);
  SetCursorShape(con, shapeBefore);
  return status;
}

}  // namespace

// ---- pictures ----

bool IsInputPosition(char pictureChar) {
  return pictureChar == '!' || pictureChar == '*' || pictureChar == '#' || pictureChar == '@';
}

int InputPositions(std::string_view picture) {
  return static_cast<int>(std::count_if(picture.begin(), picture.end(), IsInputPosition));
}

// After IsPrintable, ch lies within 32..255, so the cast to a byte keeps its value.
int AcceptKey(char pictureChar, int ch) {
  if (!IsPrintable(ch)) return -1;
  const uint8_t byte = static_cast<uint8_t>(ch);
  switch (pictureChar) {
    case '!':
      // Only '!' changes the character: code page 437 0x82 becomes 0x90, while 0xA0, which has no
      // capital, stays as it is.
      return Cp437Upper(byte);
    case '*':
      return ch;
    case '#':
      return (ch >= '0' && ch <= '9') || ch == '-' || ch == '.' || ch == 'E' || ch == 'e' ? ch : -1;
    case '@':
      return IsCp437Letter(byte) || ch == ' ' || ch == ',' || ch == '.' || ch == ':' || ch == ';'
                 ? ch
                 : -1;
    // Type only passes picture characters at offsets_, which are all input positions, so this case
    // is not reached from the editor.
    default:
      return -1;
  }
}

void DrawField(Console& con, int col, int row, std::string_view picture, std::string_view text,
               uint8_t fill, uint8_t attr) {
  // Picture characters that are not input positions are copied as they are; with picture "##-##",
  // text "1" and fill '.', the cells are "1.-..".
  std::string cells(picture);
  size_t next = 0;
  for (char& cell : cells) {
    if (!IsInputPosition(cell)) continue;
    // Characters of text beyond the last input position are not drawn.
    cell = next < text.size() ? text[next] : static_cast<char>(fill);
    ++next;
  }
  con.PutAttrText(col, row, attr, cells);
}

void SetCursorShape(Console& con, CursorShape shape) {
  switch (shape) {
    case CursorShape::kHidden:
      con.HideCursor();
      break;
    case CursorShape::kUnderline:
      con.NormalCursor();
      break;
    case CursorShape::kBlock:
      con.BlockCursor();
      break;
  }
}

// ---- FieldEditor ----

FieldEditor::FieldEditor(std::string picture, std::string_view text, bool insertMode)
    : picture_(std::move(picture)), insert_(insertMode) {
  // offsets_ maps the cursor's index, which counts input positions only, to a column in the
  // picture.
  for (size_t i = 0; i < picture_.size(); ++i) {
    if (IsInputPosition(picture_[i])) offsets_.push_back(static_cast<int>(i));
  }
  text_ = std::string(text.substr(0, std::min(text.size(), offsets_.size())));
}

void FieldEditor::Clear() {
  text_.clear();
  cursor_ = 0;
}

// Text is tried first, so a typed character whose number matches an extended key
// (Key::Typed(kLeft)) is typed and does not move the cursor.
FieldEditor::Outcome FieldEditor::Apply(Key key) {
  const int length = static_cast<int>(text_.size());
  auto doneIf = [](bool ok) { return ok ? Outcome::kDone : Outcome::kRefused; };
  if (key.IsText()) return doneIf(Type(key.code));
  if (key == kBackspace) {
    if (cursor_ == 0) return Outcome::kRefused;
    // The cursor steps back first and the character now under it is removed, in overtype mode as
    // well as in insert mode.
    text_.erase(--cursor_, 1);
    return Outcome::kDone;
  }
  // Non-extended keys that are neither text nor Backspace (Enter, Esc, Tab, control codes) are
  // left to the caller.
  if (!key.extended) return Outcome::kNotEditing;
  switch (key.code) {
    case kLeft:
      if (cursor_ == 0) return Outcome::kRefused;
      --cursor_;
      return Outcome::kDone;
    case kRight:
      // The cursor may stand just after the text but never beyond it, so the text never has gaps.
      if (cursor_ >= length) return Outcome::kRefused;
      ++cursor_;
      return Outcome::kDone;
    case kHome:
      cursor_ = 0;
      return Outcome::kDone;
    case kEnd:
      cursor_ = length;
      return Outcome::kDone;
    case kDel:
      if (cursor_ >= length) return Outcome::kRefused;
      text_.erase(cursor_, 1);
      return Outcome::kDone;
    case kIns:
      insert_ = !insert_;
      return Outcome::kDone;
    case kAltD:
      // Clear keeps the insert or overtype mode as it was.
      Clear();
      return Outcome::kDone;
    default:
      return Outcome::kNotEditing;
  }
}

bool FieldEditor::Type(int key) {
  const int positions = static_cast<int>(offsets_.size());
  const int length = static_cast<int>(text_.size());
  // The cursor is after the last position: in a 3-wide field holding "abc", the cursor is at 3 and
  // any typed character is refused.
  if (cursor_ >= positions) return false;
  // In insert mode a full field refuses typing even when the cursor is inside the text, since
  // inserting would push a character out.
  if (insert_ && length >= positions) return false;
  // The kind of the position under the cursor decides whether the character is taken and what it
  // becomes.
  int ch = AcceptKey(picture_[offsets_[cursor_]], key);
  if (ch < 0) return false;
  if (insert_) {
    text_.insert(text_.begin() + cursor_, static_cast<char>(ch));
  } else if (cursor_ < length) {
    text_[cursor_] = static_cast<char>(ch);
  } else {
    text_.push_back(static_cast<char>(ch));
  }
  ++cursor_;
  return true;
}

void FieldEditor::Show(Console& con, int col, int row, uint8_t attr) const {
  DrawField(con, col, row, picture_, text_, kFieldFillChar, attr);
  // A full field puts the cursor one column past its last input position (width 3 at column 5
  // gives column 8); a picture without input positions uses its first column.
  int offset = cursor_ < static_cast<int>(offsets_.size())
                   ? offsets_[cursor_]
                   : (offsets_.empty() ? 0 : offsets_.back() + 1);
  con.MoveCursor(col + offset, row);
  if (insert_) {
    con.NormalCursor();
  } else {
    con.BlockCursor();
  }
}

// ---- the readers ----

void ReadText(Console& con, int col, int row, int len, int fg, int bg, std::string& text,
              int& status) {
  // A negative len gives an empty picture, which has no input positions to type into.
  status = ReadField(con, col, row, std::string(std::max(len, 0), '*'), ColorAttr(fg, bg), text);
}

void AskYesNo(Console& con, int col, int row, std::string_view prompt, int /*boxStyle*/,
              bool& answer) {
  // The colours live in the console, so the values set by SetYesNoColours hold for every later
  // call.
  const InputColours& colours = con.Input();
  const uint8_t fieldAttr = ColorAttr(colours.yesNoFieldFg, colours.yesNoFieldBg);
  // The field sits just after the prompt: column 26 with a 27-character prompt puts it at 53.
  const int fieldCol = col + static_cast<int>(prompt.size());
  CursorShape shapeBefore = con.GetCursorShape();
  con.PutText(col, row, colours.yesNoPromptFg, colours.yesNoPromptBg, prompt);
  con.PutAttrText(fieldCol, row, fieldAttr, answer ? "Y" : "N");
  con.MoveCursor(fieldCol, row);
  con.NormalCursor();
  for (;;) {
    Key key = con.GetKey();
    if (key == kEsc) break;
    if (key == 'Y' || key == 'y' || key == 'N' || key == 'n') {
      answer = key == 'Y' || key == 'y';
      con.PutAttrText(fieldCol, row, fieldAttr, answer ? "Y" : "N");
      break;
    }
    // Any other key, Enter included, is refused and the loop waits for the next key.
    con.Tone(kRefusedHz, kRefusedMs);
  }
  SetCursorShape(con, shapeBefore);
}

void SetYesNoColours(Console& con, int fieldFg, int fieldBg, int promptFg, int promptBg) {
  InputColours& colours = con.Input();
  colours.yesNoFieldFg = fieldFg;
  colours.yesNoFieldBg = fieldBg;
  colours.yesNoPromptFg = promptFg;
  colours.yesNoPromptBg = promptBg;
}

void AskText(Console& con, int col, int row, int len, std::string_view prompt, int /*boxStyle*/,
             std::string& text, int& status) {
  const InputColours& colours = con.Input();
  con.PutText(col, row, colours.linePromptFg, colours.linePromptBg, prompt);
  // Upper-casing a copy makes the starting text match what '!' positions produce, and leaves text
  // as it was when Esc ends the read.
  std::string upper = UpperText(text);
  status =
      ReadField(con, col + static_cast<int>(prompt.size()), row, std::string(std::max(len, 0), '!'),
                ColorAttr(colours.lineFieldFg, colours.lineFieldBg), upper);
  if (status == 1) text = upper;
}

}  // namespace console
