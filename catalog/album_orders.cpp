// Looking up the seven orders: see album_orders.h.
#include "catalog/album_orders.h"

namespace catalog {

// The key is the order's field of the album run through MakeKey and cut to that order's key
// length.
std::string OrderKey(const AlbumOrder& order, const AlbumRecord& album) {
  return MakeKey(album.Get(order.field), order.keyLength);
}

const AlbumOrder* OrderOfLetter(char letter) {
  // A scan of the seven table entries: the comparison is exact, so a lower-case 't' finds no
  // order.
  for (const AlbumOrder& order : kAlbumOrders) {
    if (order.letter == letter) return &order;
  }
  return nullptr;
}

store::IndexFile* IndexOfLetter(CatalogFiles& files, char letter) {
  const AlbumOrder* order = OrderOfLetter(letter);
  // The member pointer stored in the table picks this order's IndexFile out of `files`.
  return order == nullptr ? nullptr : &(files.*order->index);
}

std::string OrderName(char letter) {
  const AlbumOrder* order = OrderOfLetter(letter);
  return order == nullptr ? "" : order->name;
}

std::string OrderLetters(bool AlbumOrder::*take) {
  std::string letters;
  for (const AlbumOrder& order : kAlbumOrders) {
    // With &AlbumOrder::browseScreen this gives "TCN"; with no member pointer every letter is
    // taken.
    if (take == nullptr || order.*take) letters += order.letter;
  }
  return letters;
}

std::string OrderLetterList() {
  std::string list;
  for (char letter : OrderLetters()) {
    // The separator goes only between letters, so the result is "T, C, N, L, G, M, P" with none at
    // either end.
    if (!list.empty()) list += ", ";
    list += letter;
  }
  return list;
}

}  // namespace catalog
