// Editing an album: see edit_album.h.
#include "catalog/edit_album.h"

#include "catalog/album_form.h"
#include "catalog/album_store.h"
#include "catalog/message_row.h"
#include "catalog/navigation.h"

namespace catalog {
namespace {

// The fields whose change moves the index entries.
constexpr FieldSpec kKeyedFields[] = {kTitleField,     kClassField,  kArtistField,     kLabelField,
                                      kCatalogNoField, kMediumField, kProgramDateField};

// The comment field is not in kKeyedFields, so a change to the comment alone returns false and
// leaves every index entry where it is.
bool KeyedFieldChanged(const AlbumRecord& before, const AlbumRecord& after) {
  for (FieldSpec f : kKeyedFields) {
    if (before.Get(f) != after.Get(f)) return true;
  }
  return false;
}

}  // namespace

// `before` is copied after the fresh read, so it holds the stored keys. MakeAlbumKeys(before)
// needs those keys to find the entries that are moved. The record is written whether or not a key
// changed.
void EditAlbum(Session& s) {
  s.con.CloseWindow();
  ReadCurrentAlbum(s);
  const AlbumRecord before = s.CurrentAlbum;
  AlbumFormFields fields(s.con);
  // Esc reads the album again to throw away whatever the form left in CurrentAlbum.
  if (AlbumForm(s, fields) == console::kEsc) {
    ReadCurrentAlbum(s);
  } else {
    Catalogue c{s.store, s.files};
    s.store.PutRec(s.files.AlbumFile, s.CurrentRecNo, s.CurrentAlbum.bytes.data());
    if (KeyedFieldChanged(before, s.CurrentAlbum)) {
      MoveAlbumKeys(c, s.CurrentRecNo, MakeAlbumKeys(before), MakeAlbumKeys(s.CurrentAlbum),
                    s.SongRekeyCounter);
      CountSave(c, s.SaveCounter);
    }
  }
  fields.form.Dispose_fields();
  RestMessageRow(s.con);
  s.screen.ShowAlbum();
  s.screen.ShowMainKeyBar();
}

}  // namespace catalog
