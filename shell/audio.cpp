// The catalogue program `audio`: see audio.h.
#include "shell/audio.h"

#include <new>

#include "catalog/navigation.h"
#include "catalog/open_files.h"
#include "catalog/session.h"
#include "config/config_file.h"
#include "console/colours.h"
#include "shell/clock.h"
#include "shell/key_bars.h"
#include "shell/main_loop.h"
#include "shell/main_screen.h"
#include "shell/screen_image.h"
#include "shell/usage_log.h"
#include "store/store.h"

namespace shell {
namespace {

using namespace console::colours;

// The run whose files the allocation-failure handler closes.
catalog::Session* heapSession = nullptr;

// Recolours the whole screen light grey on black, characters kept.
void RecolorScreen(console::Console& con) {
  con.RecolorArea(1, 1, 80, 25, kLightGrey, kBlack);
}

// A failed allocation: the catalogue is closed and the program ends (exit
// code 0); nothing is left that could use the memory it did not get.
void HeapErrorHandler() {
  std::set_new_handler(nullptr);
  catalog::Session& s = *heapSession;
  console::Console& con = s.con;
  con.ClearScreen();
  con.PutCentred(11, kRed, kBlack, "MEMORY ERROR IN HEAP");
  con.BlankRow(11, kRed, kBlack);
  con.PutCentred(11, kRed + kBlink, kBlack, "CLOSING ALL FILES, PLEASE WAIT...");
  con.Present();
  catalog::CloseCatalogFiles(s.store, s.files);
  con.NormalCursor();
  RecolorScreen(con);
  platform::StopProgram(0);
}

// The store's exit procedure after its fatal report. The open marker stays,
// so that the next start checks the catalogue.
void EmergencyClose(catalog::Session& s) {
  s.files.keepMarker = true;
  catalog::CloseCatalogFiles(s.store, s.files);
  s.con.NormalCursor();
  RecolorScreen(s.con);
}

void LoadConfig(catalog::Session& s) {
  if (config::ReadConfigFile(s.con.Env(), &s.ConfigRecord) != config::ConfigLoad::kLoaded) {
    s.con.WriteLine("AUDIO.CFG FILE IS MISSING.");
    s.con.WriteLine("RUN DISCPREP.EXE, THEN RERUN AUDIO.EXE");
    s.con.NormalCursor();
    platform::StopProgram(0);
  }
}

}  // namespace

void RunAudio(console::Console& con, platform::ExitProcedures& exits) {
  // The store starts first: its page stack is there before anything else.
  store::Store keyedStore(con.Env(), &con);
  Clock clock(con, exits);
  catalog::Session s(con, keyedStore);
  s.screen.DrawMainScreen = [&] { DrawMainScreen(s, clock); };
  s.screen.ShowAlbum = [&] { ShowAlbum(s); };
  s.screen.ShowMainKeyBar = [&] { ShowMainKeyBar(con); };
  s.screen.ShowEditKeyBar = [&] { ShowEditKeyBar(con); };
  s.screen.ShowBrowseKeyBar = [&] { ShowBrowseKeyBar(con); };
  s.screen.ShowFoundKeyBar = [&] { ShowFoundKeyBar(con); };
  s.screen.StopClock = [&] { clock.StopClock(); };
  s.screen.StartClock = [&] { clock.StartClock(3, 2); };

  heapSession = &s;
  struct Uninstall {
    ~Uninstall() {
      std::set_new_handler(nullptr);
      heapSession = nullptr;
    }
  } uninstall;

  try {
    con.ClearScreen();
    con.HideCursor();
    ShowScreenImage(con, kTitleImageFileName, 0);
    std::set_new_handler(HeapErrorHandler);
    keyedStore.StoreErrorExit = [&] { EmergencyClose(s); };
    keyedStore.ErrorFileAdvice =
        "The catalogue was left open: the next start of audio checks it and repairs what is\r\n"
        "wrong. To see what is wrong now, run discaria-check in this directory.";
    LoadConfig(s);
    con.Delay(2000);
    s.MainScreenPending = true;
    s.BrowseMode = catalog::kTitleOrder.letter;
    s.entryMode = catalog::EntryMode::Single;
    catalog::OpenCatalogFiles(s.con, {s.store, s.files}, s.ConfigRecord.dataPath);
    LogUsage(con);
    catalog::PositionAtStart(s, catalog::kTitleOrder);
    MainLoop(s, clock);
    RecolorScreen(con);
  } catch (...) {
    // Every other way out (a stop, a signal, a closed terminal) still stops
    // the clock and writes the cached index pages before the state goes.
    clock.StopClock();
    catalog::CloseCatalogFiles(s.store, s.files);
    throw;
  }
}

}  // namespace shell
