// The seven orders of the albums, each kept by one album index, and all that
// the programs know of each order, in one table: the letter that names it
// (F3, F6, Ctrl-B, the dump's --order), its index, the field its keys are
// made from (and that a report in that order stresses), the name the status
// line gives the browse mode, Ctrl-B's message and next order, F3's prompt,
// and whether the browse screen and the brief report take it.
//
//   letter  index        field        name         Ctrl-B next  Ctrl-B stays on the album
//   T       TITLE.NDX    Title        "Title"      N            no: the first of its title
//   C       CLASS.NDX    Class        "Class"      L            yes
//   N       NAME.NDX     Artist       "Name"       C            no: the first of its artist
//   L       LABEL.NDX    Label        "Label"      M            yes
//   G       CATALOG.NDX  CatalogNo    "Catalog #"  P            no: the first of its number
//   M       MEDIUM.NDX   Medium       "Medium"     G            yes
//   P       P_DATE.NDX   ProgramDate  "Prod. Date" T            yes
//
// The browse screen and the brief report take T, C and N.
#pragma once

#include <cstdint>
#include <string>

#include "catalog/catalog_files.h"
#include "catalog/records.h"
#include "store/store.h"

namespace catalog {

struct AlbumOrder {
  char letter;
  // The index: its handle, its file, its key length; its keys are MakeKey
  // of `field`, cut to the key length.
  store::IndexFile CatalogFiles::*index;
  const char* fileName;
  uint8_t keyLength;
  FieldSpec field;
  // The browse mode's name on the status line and in Ctrl-B's window.
  const char* name;
  // Ctrl-B: the message once the order is chosen, the one on opening the
  // window when it differs (nullptr: the same), and the next order.
  const char* cycleMessage;
  const char* openingMessage;
  char next;
  // Ctrl-B puts the index on the album on show itself; otherwise on the
  // first album that shares its key, which becomes the current record.
  bool cycleKeepsAlbum;
  // F3: the prompt in the search window and the answer field after it.
  const char* searchPrompt;
  int searchCol, searchWidth;
  bool browseScreen;  // Ctrl-C's list can follow it
  bool briefReport;   // the brief report can be printed in it
};

// In the order the indexes are made, opened and checked.
inline constexpr AlbumOrder kAlbumOrders[] = {
    {'T', &CatalogFiles::TitleIndex, "TITLE.NDX", kTitleKeyLength, kTitleField, "Title",
     "Current Browse Mode is by Title, press a key.", nullptr, 'N', false, "Enter Title:", 16, 40,
     true, true},
    {'C', &CatalogFiles::ClassIndex, "CLASS.NDX", kClassKeyLength, kClassField, "Class",
     "Current Browse Mode is by Class, press a key.", nullptr, 'L', true, "Enter Class:", 16, 12,
     true, true},
    {'N', &CatalogFiles::NameIndex, "NAME.NDX", kNameKeyLength, kArtistField, "Name",
     "Current Browse Mode is by Name, press a key.", "Current Browse Mode is by Name, press a key",
     'C', false, "Enter Name: ", 15, 20, true, true},
    {'L', &CatalogFiles::LabelIndex, "LABEL.NDX", kLabelKeyLength, kLabelField, "Label",
     "Current Browse Mode is by Label, press a key.", nullptr, 'M', true, "Enter Label:", 15, 21,
     false, false},
    {'G', &CatalogFiles::CatalogIndex, "CATALOG.NDX", kCatalogKeyLength, kCatalogNoField,
     "Catalog #", "Current Browse Mode is by Catalog #, press a key.", nullptr, 'P', false,
     "Enter Catalog #:", 19, 23, false, false},
    {'M', &CatalogFiles::MediumIndex, "MEDIUM.NDX", kMediumKeyLength, kMediumField, "Medium",
     "Current Browse Mode is by Medium, press a key.", nullptr, 'G', true, "Enter Medium:", 16, 16,
     false, false},
    {'P', &CatalogFiles::DateIndex, "P_DATE.NDX", kDateKeyLength, kProgramDateField, "Prod. Date",
     "Current Browse Mode is by Program Date, press a key.", nullptr, 'T', true,
     "Enter Program Date:", 22, 16, false, false},
};

// The order the catalogue starts in.
inline constexpr const AlbumOrder& kTitleOrder = kAlbumOrders[0];

// The key of `album` in the index of `order`.
std::string OrderKey(const AlbumOrder& order, const AlbumRecord& album);

// The order of a letter, or nullptr for any other character (F3 can leave
// one in the browse mode).
const AlbumOrder* OrderOfLetter(char letter);
// The index of the order of `letter`, or nullptr.
store::IndexFile* IndexOfLetter(CatalogFiles& files, char letter);
// The name of the order of `letter`; "" for any other character.
std::string OrderName(char letter);
// The letters of the orders that `take` accepts (all of them without one),
// in the table's order: "TCNLGMP".
std::string OrderLetters(bool AlbumOrder::*take = nullptr);
// The same letters with ", " between them, for messages.
std::string OrderLetterList();

}  // namespace catalog
