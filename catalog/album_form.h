// The eight-field album form that adding and editing share: the fields, their
// places, messages and ring movement, the ditto values and the turning of
// class and medium letters into names.
#pragma once

#include <array>
#include <string>

#include "catalog/session.h"
#include "console/form.h"

namespace catalog {

// The form and the texts its fields are bound to, kept together so that the
// command that ran the form can dispose of its fields afterwards.
struct AlbumFormFields {
  explicit AlbumFormFields(console::Console& con) : form(con) {}
  console::Form form;
  std::array<std::string, 8> text;  // in field order
};

// Starts `form` with fields 1..n as every entry form of the catalogue has
// them: the active field black on magenta, the others black on cyan, the
// messages yellow on red, no beep, Esc allowed.
void CreateEntryForm(console::Form& form, int n);
// Places field `id` of an entry form of n fields at (col,row) in a ring: Up
// and Shift-Tab go to the field before, Down, Tab and Enter to the field
// after, the last and the first joined.
void AddRingField(console::Form& form, int id, int n, int col, int row);

// Runs the form on CurrentAlbum as it stands:
//  - shows CurrentAlbum and the entry key bar, then runs the eight fields
//    from the title (insert mode, upper-casing as typed, Esc allowed, no
//    beep); what the form stored goes back into CurrentAlbum;
//  - the title, artist, class, medium and label that are not exactly "'"
//    become the ditto values (also after Esc);
//  - each of those five fields that begins with "'" takes its ditto value,
//    the title, artist and label shown again in black on magenta;
//  - unless the form ended with Esc: ExpandClass and ExpandMedium.
// Returns the key that ended the form (Esc 27: cancelled). The fields stay
// created until the caller disposes of them.
console::KeyCode AlbumForm(Session& s, AlbumFormFields& fields);

// The class label in CurrentAlbum replaced by its class name, upper-cased,
// stored (cut to 12) and shown at (57,11) in cyan on black, followed by as
// many blanks as it has characters, the whole cut to 13.
void ExpandClass(Session& s);
// The medium letter in CurrentAlbum replaced by its name, stored and shown
// likewise at (22,13), cut to 16.
void ExpandMedium(Session& s);

}  // namespace catalog
