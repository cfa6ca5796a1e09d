// The ten catalogue files: the album file with its seven indexes and the
// song-title file with its index, all in the settings' DataPath (the path is
// put directly in front of each name; nothing adds a separator).
//
//   handle        file          kind         record / key length
//   AlbumFile     DISCARIA.DAT  record file  272
//   TitleIndex    TITLE.NDX     index        20  (Title)
//   ClassIndex    CLASS.NDX     index        10  (Class)
//   NameIndex     NAME.NDX      index        10  (Artist)
//   LabelIndex    LABEL.NDX     index        10  (Label)
//   CatalogIndex  CATALOG.NDX   index        10  (CatalogNo)
//   MediumIndex   MEDIUM.NDX    index        10  (Medium)
//   DateIndex     P_DATE.NDX    index        4   (ProgramDate)
//   SongFile      AUDTITLE.DAT  record file  905
//   SongIndex     AUDTITLE.NDX  index        30  (TitleKey + NameKey)
//
// Every index allows duplicate keys. The seven album indexes and their
// orders are in album_orders.h.
#pragma once

#include <memory>
#include <string>

#include "catalog/records.h"
#include "store/store.h"

namespace catalog {

struct CatalogFiles {
  store::DataFile AlbumFile;
  store::IndexFile TitleIndex, ClassIndex, NameIndex, LabelIndex, CatalogIndex, MediumIndex,
      DateIndex;
  store::DataFile SongFile;
  store::IndexFile SongIndex;
  // Held while the files are open, so that a second `audio` cannot use them.
  std::unique_ptr<platform::FileLock> lock;
  // The open marker this program made in `markerPath` (the DataPath); the
  // close removes it unless a fatal error asks to keep it for the next start.
  bool markerSet = false;
  bool keepMarker = false;
  std::string markerPath;
};

constexpr const char* kAlbumFileName = "DISCARIA.DAT";
constexpr const char* kSongFileName = "AUDTITLE.DAT";
constexpr const char* kSongIndexName = "AUDTITLE.NDX";

}  // namespace catalog
