// Moving the current album: see navigation.h and commands.h.
#include "catalog/navigation.h"

#include "catalog/album_orders.h"
#include "catalog/commands.h"

namespace catalog {
namespace {

void StepAlbum(Session& s, bool forward) {
  // Only a browse mode with an index steps. Other modes do nothing.
  store::IndexFile* index = IndexOfLetter(s.files, s.BrowseMode);
  if (index == nullptr) return;
  // When both tries of StepRing fail (an empty index), the album and the screen are left as they
  // were.
  if (!StepRing(s, *index, forward)) return;
  ReadCurrentAlbum(s);
  s.screen.ShowAlbum();
}

}  // namespace

void ReadCurrentAlbum(Session& s) {
  s.store.GetRec(s.files.AlbumFile, s.CurrentRecNo, s.CurrentAlbum.bytes.data());
  s.currentInUse = RecordInUse(s.CurrentAlbum.bytes.data());
  // Clearing the free record's bytes is what makes it read as an empty album.
  if (!s.currentInUse) s.CurrentAlbum.Clear();
}

void PositionAtStart(Session& s, const AlbumOrder& order) {
  store::IndexFile& index = s.files.*order.index;
  std::string key;
  store::Store::ResetPosition(index);
  // ResetPosition before NextKey makes NextKey give the first key of the order.
  s.store.NextKey(index, s.CurrentRecNo, key);
  if (&order == &kTitleOrder) {
    // In title order only, an empty index (StoreOk false) falls back to record 1. Other orders
    // keep whatever CurrentRecNo NextKey left.
    if (!s.store.StoreOk) s.CurrentRecNo = 1;
    if (s.MainScreenPending) {
      s.screen.DrawMainScreen();
      s.MainScreenPending = false;
    }
  }
  ReadCurrentAlbum(s);
  s.screen.ShowAlbum();
}

void PositionOnAlbum(Catalogue c, const AlbumOrder& order, const AlbumRecord& album,
                     int32_t recNo) {
  std::string key = OrderKey(order, album);
  c.store.FindItem(c.files.*order.index, recNo, key);
}

void PositionOrderAtCurrent(Session& s) {
  const AlbumOrder* order = OrderOfLetter(s.BrowseMode);
  if (order == nullptr) return;
  PositionOnAlbum({s.store, s.files}, *order, s.CurrentAlbum, s.CurrentRecNo);
}

void StepToOrder(Session& s, const AlbumOrder& order) {
  s.BrowseMode = order.letter;
  // An order that keeps the album searches for its exact item (key and record number). Any other
  // order takes the first album with the key, which may change CurrentRecNo.
  if (order.cycleKeepsAlbum) {
    PositionOnAlbum({s.store, s.files}, order, s.CurrentAlbum, s.CurrentRecNo);
    return;
  }
  std::string key = OrderKey(order, s.CurrentAlbum);
  s.store.FindKey(s.files.*order.index, s.CurrentRecNo, key);
}

void EndTone(console::Console& con) {
  con.Tone(800, 100);
}

bool StepRing(Session& s, store::IndexFile& x, bool forward) {
  std::string key;
  auto step = [&] {
    if (forward) {
      s.store.NextKey(x, s.CurrentRecNo, key);
    } else {
      s.store.PrevKey(x, s.CurrentRecNo, key);
    }
    return s.store.StoreOk;
  };
  // On an empty index both calls fail: the tone sounds once and false is returned.
  if (step()) return true;
  EndTone(s.con);
  return step();
}

void NextAlbum(Session& s) {
  StepAlbum(s, true);
}

void PreviousAlbum(Session& s) {
  StepAlbum(s, false);
}

}  // namespace catalog
