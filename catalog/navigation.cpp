// Moving the current album: see navigation.h.
#include "catalog/navigation.h"

namespace catalog {

void ReadCurrentAlbum(shell::Session& s) {
  s.store.GetRec(s.files.AlbumFile, s.CurrentRecNo, s.CurrentAlbum.bytes.data());
}

void PositionAtStart(shell::Session& s, char mode) {
  store::IndexFile* index = IndexOfMode(s.files, mode);
  if (index == nullptr) return;
  std::string key;
  store::Store::ResetPosition(*index);
  s.store.NextKey(*index, s.CurrentRecNo, key);
  if (mode == 'T') {
    if (!s.store.StoreOk) s.CurrentRecNo = 1;
    if (s.MainScreenPending) {
      s.screen.DrawMainScreen();
      s.MainScreenPending = false;
    }
  }
  ReadCurrentAlbum(s);
  s.screen.ShowAlbum();
}

}  // namespace catalog
