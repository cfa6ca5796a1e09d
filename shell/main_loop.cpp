// The main key loop: see main_loop.h.
#include "shell/main_loop.h"

#include "catalog/commands.h"
#include "catalog/open_files.h"
#include "catalog/open_marker.h"
#include "config/config_file.h"
#include "console/colours.h"
#include "console/key_codes.h"
#include "reports/report_command.h"
#include "shell/key_bars.h"
#include "shell/modes.h"
#include "shell/screen_image.h"
#include "shell/usage_log.h"

namespace shell {

using namespace console::colours;

void QuitCommand(catalog::Session& s, Clock& clock) {
  console::Console& con = s.con;
  // The clock is stopped before the screen is cleared, so no tick repaints its cells afterwards.
  con.SetTextBackground(kBlack);
  clock.StopClock();
  con.ClearScreen();
  con.PutCentred(11, kGreen, kBlack, "CLOSING ALL DATA/INDEX FILES...");
  // Presented before the files are closed, so the message is visible while the closing runs.
  con.Present();
  catalog::CloseCatalogFiles(s.store, s.files);
  con.ClearScreen();
  // The normal cursor is left for whatever runs after the program.
  con.NormalCursor();
}

void MainLoop(catalog::Session& s, Clock& clock) {
  using namespace console;
  for (;;) {
    // Redrawn on every pass, because commands can leave another bar on row 25.
    ShowMainKeyBar(s.con);
    Key key = s.con.GetKey();
    // Stored before dispatch, so the command that runs can read the key that chose it.
    s.LastKey = key.code;
    // A text key and an extended key can share a number; without this check, a typed character of
    // 128 or more would run the command of that extended key.
    if (key.IsText() && key.code >= 128) {
      s.con.Chime();  // a letter typed, not the extended key of the same number
      continue;
    }
    switch (s.LastKey) {
      case kF1:
        ShowHelp(s.con, clock);
        break;
      case kF2:
        catalog::AddAlbums(s);
        break;
      case kF3:
        // F3 and F8 both go through FindAlbum; only the flag differs.
        catalog::FindAlbum(s, false);
        break;
      case kF4:
      case kPgDn:
        catalog::NextAlbum(s);
        break;
      case kF5:
      case kPgUp:
        catalog::PreviousAlbum(s);
        break;
      case kF6: {
        // Besides the store and configuration, the report gets four file names: the configuration
        // file, the title image, the usage log and the open marker inside DataPath.
        reports::ReportContext report{s.con,
                                      s.store,
                                      s.files,
                                      s.ConfigRecord,
                                      {config::kConfigFileName, kTitleImageFileName, kUsageLogName,
                                       s.ConfigRecord.dataPath + catalog::kOpenMarkerName}};
        reports::ReportCommand(report);
        break;
      }
      case kF7:
        // Deletion follows the current browse order.
        catalog::DeleteAlbum(s, s.BrowseMode);
        break;
      case kF8:
        catalog::FindAlbum(s, true);
        break;
      case kF9:
        QuitCommand(s, clock);
        // The only return from the loop; every other way out is a program stop.
        return;
      case kCtrlC:
        catalog::BrowseScreen(s, s.BrowseMode);
        break;
      case kCtrlT:
        catalog::EditSongTitles(s);
        break;
      case kCtrlF:
        catalog::FindByPart(s);
        break;
      case kCtrlN:
        catalog::ShowStatistics(s);
        break;
      case kCtrlA:
        SelectEntryMode(s);
        break;
      case kCtrlB:
        SelectBrowseMode(s);
        break;
      // Ctrl-P and Ctrl-V are taken without the chime and run nothing.
      case kCtrlP:
      case kCtrlV:
        break;
      default:
        s.con.Chime();
        break;
    }
  }
}

}  // namespace shell
