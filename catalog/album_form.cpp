// The album form: see album_form.h.
#include "catalog/album_form.h"

#include <algorithm>

#include "catalog/letters.h"
#include "console/colours.h"
#include "console/text.h"

namespace catalog {

using namespace console::colours;

namespace {

struct FormField {
  FieldSpec record;
  int col, row;
  int msgCol;
  const char* message;
};

// Field n is kFormFields[n - 1]; each field is as wide as its record field.
constexpr FormField kFormFields[] = {
    {kTitleField, 17, 5, 24, "Enter the Title of the Album."},
    {kArtistField, 17, 7, 24, "Enter the Name of the Artist."},
    {kLabelField, 17, 9, 20, "Enter the Production Label of the Album."},
    {kCatalogNoField, 53, 9, 24, "Enter the Album Catalog Number."},
    {kProgramDateField, 18, 11, 20, "Enter the Production Date of the Album."},
    {kClassField, 57, 11, 20, "Enter the Classification of the album."},
    {kMediumField, 22, 13, 24, "Enter the Type of musical medium."},
    {kCommentField, 13, 23, 30, "Enter any comments."},
};
constexpr int kFieldCount = 8;
constexpr int kMessageRow = 24;

// The five fields with a ditto value, in the order the values are taken,
// and where the replaced value is shown again (col 0: not shown).
struct DittoField {
  FieldSpec record;
  std::string LastEntered::*last;
  int col, row;
};
constexpr DittoField kDittoFields[] = {
    {kTitleField, &LastEntered::Title, 17, 5},  {kArtistField, &LastEntered::Artist, 17, 7},
    {kLabelField, &LastEntered::Label, 17, 9},  {kClassField, &LastEntered::Class, 0, 0},
    {kMediumField, &LastEntered::Medium, 0, 0},
};

void BuildForm(AlbumFormFields& fields, const AlbumRecord& album) {
  console::Form& form = fields.form;
  CreateEntryForm(form, kFieldCount);
  for (int id = 1; id <= kFieldCount; ++id) {
    const FormField& f = kFormFields[id - 1];
    form.Add_Message(id, f.msgCol, kMessageRow, f.message);
  }
  for (int id = 1; id <= kFieldCount; ++id) {
    const FormField& f = kFormFields[id - 1];
    AddRingField(form, id, kFieldCount, f.col, f.row);
    fields.text[id - 1] = album.Get(f.record);
    form.BindStringField(id, fields.text[id - 1], std::string(f.record.capacity, '!'));
  }
}

void RememberDittoValues(Session& s) {
  for (const DittoField& d : kDittoFields) {
    std::string value = s.CurrentAlbum.Get(d.record);
    if (value != "'") s.lastEntered.*d.last = value;
  }
}

void ApplyDitto(Session& s) {
  for (const DittoField& d : kDittoFields) {
    std::string value = s.CurrentAlbum.Get(d.record);
    if (value.empty() || value[0] != '\'') continue;
    s.CurrentAlbum.Set(d.record, s.lastEntered.*d.last);
    if (d.col == 0) continue;
    // The apostrophe typed is overwritten even when the ditto value is empty.
    std::string shown = s.CurrentAlbum.Get(d.record);
    s.con.PutText(d.col, d.row, kBlack, kMagenta,
                  console::PadRight(shown, std::max<int>(shown.size(), value.size())));
  }
}

// Stores `name` in the record field and shows it followed by as many blanks
// as it has characters, cut to `shownWidth`, in cyan on black.
void StoreExpanded(Session& s, FieldSpec field, const std::string& name, int col, int row,
                   int shownWidth) {
  s.con.PutText(col, row, kCyan, kBlack,
                console::TruncateText(shownWidth, name + std::string(name.size(), ' ')));
  s.CurrentAlbum.Set(field, name);
}

}  // namespace

void CreateEntryForm(console::Form& form, int n) {
  form.Create_Fields(n);
  form.SetFieldColors(kBlack, kMagenta, kBlack, kCyan, kYellow, kRed);
  form.SetFormBeep(false);
  form.AllowFormEscape(true);
}

void AddRingField(console::Form& form, int id, int n, int col, int row) {
  int before = id == 1 ? n : id - 1;
  int after = id == n ? 1 : id + 1;
  form.Add_Field(id, before, after, before, after, col, row);
}

void ExpandClass(Session& s) {
  StoreExpanded(s, kClassField, ClassNameFor(s.CurrentAlbum.Class(), s.ConfigRecord), 57, 11, 13);
}

void ExpandMedium(Session& s) {
  StoreExpanded(s, kMediumField, MediumNameFor(s.CurrentAlbum.Medium()), 22, 13, 16);
}

console::KeyCode AlbumForm(Session& s, AlbumFormFields& fields) {
  s.screen.ShowAlbum();
  s.screen.ShowEditKeyBar();
  BuildForm(fields, s.CurrentAlbum);
  fields.form.RunForm(1);
  for (int id = 1; id <= kFieldCount; ++id) {
    s.CurrentAlbum.Set(kFormFields[id - 1].record, fields.text[id - 1]);
  }
  RememberDittoValues(s);
  ApplyDitto(s);
  console::KeyCode last = fields.form.FormLastKey();
  if (last == console::kEsc) return last;
  ExpandClass(s);
  ExpandMedium(s);
  return last;
}

}  // namespace catalog
