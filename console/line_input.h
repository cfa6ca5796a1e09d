// The kit's one-line readers (ReadText, AskYesNo, AskText, with the yes/no
// colour setting) and the field editing they share with the form engine
// (form.h): pictures, the editor of one field's text, and the drawing of a
// field while it is edited and at rest.
//
// Typed text (Key::IsText) is what a field may take: the printable
// characters 32..126 and the code page 437 characters from 128 up. An
// extended key of the same number (Home is 199, a box corner typed as text
// is 199 too) is never text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/key_codes.h"

namespace console {

// What empty input positions show while a field is being edited.
constexpr uint8_t kFieldFillChar = 250;

// ---- pictures ----
// A picture has one input position per "!" (any printable, upper-cased), "*"
// (any printable), "#" (digits, "-", ".", "E", "e") and "@" (letters, blank,
// ",", ".", ":", ";"). Printable are 32..126 and the code page 437
// characters from 128 up; letters are those of IsCp437Letter, and
// upper-casing gives the capital where code page 437 has one (Cp437Upper).
// Every other character is shown as it is and skipped by the cursor.
bool IsInputPosition(char pictureChar);
int InputPositions(std::string_view picture);
// The character that typing the character `ch` (a Key's code that IsText)
// puts into an input position of kind `pictureChar`, or -1 when that
// position refuses it (kOutsideCp437 is refused everywhere).
int AcceptKey(char pictureChar, int ch);

// Draws a field from (col,row) in `attr`: the picture with its input
// positions holding the characters of `text` in order and `fill` in the
// positions after the text. The cursor does not move.
void DrawField(Console& con, int col, int row, std::string_view picture, std::string_view text,
               uint8_t fill, uint8_t attr);

// Sets the console's cursor shape.
void SetCursorShape(Console& con, CursorShape shape);

// The text of one field being edited: at most one character per input
// position of its picture, filled from the first position on, and a cursor
// from 0 (the first position) to the length of the text (after it).
class FieldEditor {
 public:
  // Starts with `text` cut to the number of input positions, the cursor on
  // the first position.
  FieldEditor(std::string picture, std::string_view text, bool insertMode);

  enum class Outcome {
    kDone,        // the key edited the text or moved the cursor
    kRefused,     // an editing key that cannot act here
    kNotEditing,  // not an editing key; the caller decides
  };
  // Applies one key. Typed text is typed at the cursor: inserted
  // (refused when the field is full) or, in overtype mode, put over the
  // character at the cursor (appended at the end; refused after the last
  // position); the picture may refuse it. Left and Right move within the text
  // and its end, Home and End go to its start and end, Backspace removes the
  // character before the cursor, Del the one at it, Ins switches between
  // insert and overtype, Alt-D empties the field. A move or removal that
  // cannot be made (Left at the start, Del at the end, ...) is refused.
  Outcome Apply(Key key);

  const std::string& Text() const { return text_; }
  int Cursor() const { return cursor_; }
  bool InsertMode() const { return insert_; }
  void MoveToEnd() { cursor_ = static_cast<int>(text_.size()); }
  void Clear();

  // Draws the field at (col,row) with empty positions as character 250 and
  // puts the cursor on the cursor's position (after the last position when
  // the field is full): an underline in insert mode, a block in overtype.
  void Show(Console& con, int col, int row, uint8_t attr) const;

 private:
  bool Type(int ch);

  std::string picture_;
  std::vector<int> offsets_;  // offset in the picture of each input position
  std::string text_;
  int cursor_ = 0;
  bool insert_;
};

// ---- the readers ----

// Edits `text` in a `len`-wide field at (col,row) in fg on bg, in overtype
// mode with the cursor after the text. Takes typed text and the editing keys
// of FieldEditor; refuses every other key with 500 Hz for 50 ms.
// Enter stores the edited text (trailing blanks included) and sets status 1;
// Esc leaves text as it was and sets status 0. The field stays on screen: the
// text it ends with, its empty positions blank. The cursor's shape is given
// back as it was.
void ReadText(Console& con, int col, int row, int len, int fg, int bg, std::string& text,
              int& status);

// Writes `prompt` at (col,row) in the yes/no prompt colours and right after it
// a one-character field in the yes/no field colours holding "Y" or "N" after
// `answer`. Y or N in either case ends at once with answer = (reply is Y) and
// the reply shown in the field; Esc ends with answer unchanged; every other
// key is refused with 500 Hz for 50 ms. `boxStyle` draws nothing (no frame
// for any value).
void AskYesNo(Console& con, int col, int row, std::string_view prompt, int boxStyle, bool& answer);

// Sets the colours AskYesNo uses from now on for its field and its prompt.
void SetYesNoColours(Console& con, int fieldFg, int fieldBg, int promptFg, int promptBg);

// Writes `prompt` at (col,row) in the line prompt colours, then reads `text`
// as ReadText does in a `len`-wide field right after the prompt, in the line
// field colours; the field starts with text upper-cased and upper-cases what
// is typed. `boxStyle` draws nothing (no frame for any value).
void AskText(Console& con, int col, int row, int len, std::string_view prompt, int boxStyle,
             std::string& text, int& status);

}  // namespace console
