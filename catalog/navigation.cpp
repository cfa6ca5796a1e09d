// Moving the current album: see navigation.h and commands.h.
#include "catalog/navigation.h"

#include "catalog/commands.h"

namespace catalog {
namespace {

void StepAlbum(shell::Session& s, bool forward) {
  store::IndexFile* index = IndexOfMode(s.files, s.BrowseMode);
  if (index == nullptr) return;
  if (!StepRing(s, *index, forward)) return;
  ReadCurrentAlbum(s);
  s.screen.ShowAlbum();
}

}  // namespace

void ReadCurrentAlbum(shell::Session& s) {
  s.store.GetRec(s.files.AlbumFile, s.CurrentRecNo, s.CurrentAlbum.bytes.data());
  s.currentInUse = RecordInUse(s.CurrentAlbum.bytes.data());
  if (!s.currentInUse) s.CurrentAlbum.Clear();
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

void PositionOrderAtCurrent(shell::Session& s) {
  const AlbumIndexSpec* spec = IndexSpecOfMode(s.BrowseMode);
  if (spec == nullptr) return;
  store::IndexFile& x = s.files.*spec->index;
  const std::string wanted = MakeKey(s.CurrentAlbum.Get(spec->field), spec->keyLength);
  std::string key = wanted;
  int32_t d = 0;
  s.store.FindKey(x, d, key);
  while (s.store.StoreOk && key == wanted && d != s.CurrentRecNo) s.store.NextKey(x, d, key);
}

void EndTone(console::Console& con) {
  con.Tone(800, 100);
}

bool StepRing(shell::Session& s, store::IndexFile& x, bool forward) {
  std::string key;
  auto step = [&] {
    if (forward) {
      s.store.NextKey(x, s.CurrentRecNo, key);
    } else {
      s.store.PrevKey(x, s.CurrentRecNo, key);
    }
    return s.store.StoreOk;
  };
  if (step()) return true;
  EndTone(s.con);
  return step();
}

void NextAlbum(shell::Session& s) {
  StepAlbum(s, true);
}

void PreviousAlbum(shell::Session& s) {
  StepAlbum(s, false);
}

}  // namespace catalog
