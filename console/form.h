// The kit's form engine: a set of one-line fields on the screen, each bound to
// a text variable of the caller through a picture (line_input.h), linked to
// its neighbours for the movement keys, with an optional message shown while
// it is active. One form at a time:
//
//   Form form(con);
//   form.Create_Fields(2);
//   form.Add_Field(1, 2, 2, 2, 2, 10, 5);   // up, down, prev, next, col, row
//   form.BindStringField(1, title, "!!!!!!!!!!");
//   ...
//   form.RunForm(1);
//   if (form.FormLastKey() == kEsc) ...
//   form.Dispose_fields();
//
// Misuse (a field number out of range, running a form whose fields are not
// all placed and bound, ...) stops the program: the numbered error text
// centred on row 12, a key press, then a ProgramStop with exit code 0.
#pragma once

#include <string>
#include <vector>

#include "console/cell_buffer.h"
#include "console/console.h"
#include "console/key_codes.h"
#include "console/line_input.h"

namespace console {

class Form {
 public:
  explicit Form(Console& con) : con_(con) {}

  // Starts a form of fields 1..n (n >= 1), dropping any earlier one. The beep,
  // escape and colour settings stay as they were set.
  void Create_Fields(int n);
  // Colours of the active field, of the other fields and of the messages.
  void SetFieldColors(int activeFg, int activeBg, int idleFg, int idleBg, int msgFg, int msgBg);
  // Refused keys sound 750 Hz for 150 ms when on (the default).
  void SetFormBeep(bool on) { beep_ = on; }
  // Lets Esc end the form (off by default: Esc is then refused).
  void AllowFormEscape(bool on) { allowEscape_ = on; }
  // `text` at (col,row) in the message colours while field `id` is active;
  // col 0 centres it on the row. What lay under it comes back when the field
  // is left. A second message for the same field replaces the first.
  void Add_Message(int id, int col, int row, std::string text);
  // Places field `id` with the first cell of its picture at (col,row). Up,
  // Down, Shift-Tab and Tab or Enter move to the fields `up`, `down`, `prev`
  // and `next`; 0 means no such neighbour, and that key is refused.
  void Add_Field(int id, int up, int down, int prev, int next, int col, int row);
  // Binds field `id` to `text` (which must outlive the form) under `picture`.
  // The stored text is the characters of the input positions, from the first
  // on, without trailing blanks; the picture's other characters are only
  // shown.
  void BindStringField(int id, std::string& text, std::string picture);

  // Runs the form from field `firstId` until F10 or (when allowed) Esc.
  // Every field shows its text in the idle colours, the active one in the
  // active colours with its cursor on its first position; empty positions
  // show character 250 in both. Insert mode is on at the
  // start (underline cursor); Ins switches to overtype (block cursor) and
  // back, for all fields until the form ends. The editing keys are those of
  // FieldEditor (line_input.h). Alt-E asks "Erase all entries!  Are you
  // sure? (Y/N)" centred on row 24 in the message colours: Y (either case)
  // empties every field and the variables of all but the active one, any
  // other key leaves them; row 24 comes back as it was. Leaving a field
  // stores its text into its variable. F10 stores the active field and ends;
  // Esc ends without storing the active field's pending edit. Every other
  // key is refused, typed text that the field does not take among them.
  // When the form ends, every field shows its variable idle and the cursor's
  // shape is given back as it was.
  void RunForm(int firstId);
  // The key that ended the last RunForm (F10 196, Esc 27); 0 before any.
  KeyCode FormLastKey() const { return lastKey_; }
  // Releases the fields and their bindings.
  void Dispose_fields() { fields_.clear(); }

 private:
  struct Field {
    bool placed = false;
    int up = 0, down = 0, prev = 0, next = 0;
    int col = 0, row = 0;
    std::string* text = nullptr;
    std::string picture;
    bool hasMessage = false;
    int msgCol = 0, msgRow = 0;
    std::string message;
    std::vector<Cell> underMessage;  // what the message covers while shown
  };

  [[noreturn]] void Fail(int number, const std::string& what);
  Field& FieldAt(int id);
  void CheckLink(int id);
  void CheckRunnable(int firstId);
  // The neighbour a movement key goes to (0: none), or -1 for other keys.
  int LinkFor(const Field& field, Key key) const;
  void ShowIdle(const Field& field);
  void ShowMessage(Field& field);
  void HideMessage(Field& field);
  void Refuse();
  // Asks the erase-all question; on Y empties every field.
  void AskEraseAll(int activeId, FieldEditor& editor);

  Console& con_;
  std::vector<Field> fields_;
  uint8_t activeAttr_ = ColorAttr(15, 1);
  uint8_t idleAttr_ = ColorAttr(0, 7);
  int msgFg_ = 14, msgBg_ = 0;
  bool beep_ = true;
  bool allowEscape_ = false;
  KeyCode lastKey_ = 0;
};

}  // namespace console
