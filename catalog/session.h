// The state of one run of `audio`: what the program-wide variables of the
// catalogue program hold, in one plain struct that main creates and tests
// can create afresh. It is the catalogue's data: the shell creates it and
// drives it, the catalogue commands work on it.
//
// The commands end by showing the album on the main screen, which the shell
// draws; they reach those drawing operations through `screen`, so that the
// catalogue never depends on the shell's code.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "catalog/album_orders.h"
#include "catalog/catalog_files.h"
#include "catalog/records.h"
#include "config/config_record.h"
#include "console/console.h"
#include "store/store.h"

namespace catalog {

enum class EntryMode { Single, Multiple };

// The main-screen operations the commands call (filled in by the shell).
struct ScreenCalls {
  std::function<void()> DrawMainScreen;  // the whole frame; starts the clock
  std::function<void()> ShowAlbum;       // CurrentAlbum at CurrentRecNo
  std::function<void()> ShowMainKeyBar;
  std::function<void()> ShowEditKeyBar;
  std::function<void()> ShowBrowseKeyBar;
  std::function<void()> ShowFoundKeyBar;
  std::function<void()> StopClock;
  std::function<void()> StartClock;  // at its place on the main screen
};

// The values the album form last left in five fields (the ditto values).
struct LastEntered {
  std::string Title, Artist, Class, Medium, Label;
};

struct Session {
  Session(console::Console& console, store::Store& keyedStore) : con(console), store(keyedStore) {}

  console::Console& con;
  store::Store& store;
  ScreenCalls screen;

  config::ConfigRecord ConfigRecord;
  CatalogFiles files;

  AlbumRecord CurrentAlbum;
  int32_t CurrentRecNo = 1;
  // False while the record at CurrentRecNo is a free one (an empty
  // catalogue, or the last album just deleted): CurrentAlbum then shows as
  // an empty album, and it cannot be edited or deleted.
  bool currentInUse = false;
  // The seven keys and the song key of the album last shown, and the number
  // of its song-title record when the song key was found.
  AlbumKeys currentKeys;
  int32_t songRecNo = 0;

  char BrowseMode = kTitleOrder.letter;  // an order's letter, or what F3 left
  EntryMode entryMode = EntryMode::Single;
  bool MainScreenPending = true;
  int LastKey = 0;

  LastEntered lastEntered;
  uint8_t SaveCounter = 0;
  uint8_t SongRekeyCounter = 0;
};

}  // namespace catalog
