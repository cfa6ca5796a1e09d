// discprep's run: start, the menu loop and Quit. See discprep.h.
#include "setup/discprep.h"

#include "config/config_file.h"
#include "console/colours.h"
#include "platform/signals.h"
#include "setup/class_table.h"
#include "setup/drive_path.h"
#include "setup/printer_setup.h"
#include "setup/start_up.h"

namespace setup {

using namespace console::colours;

namespace {

constexpr int kMenuRow = 25;

// Draws the menu and waits for one of its letters (upper-cased); every other
// key is ignored without a sound.
char ChooseCommand(console::Console& con) {
  con.ClearScreen();
  con.DrawFilledBox(2, 2, 78, 24, kGreen, kBlack, console::kSingleFrame);
  con.PutCentred(kMenuRow, kBlue, kBlack,
                 "E)dit Tables     P)rinter Setup     D)rive/path     Q)uit");
  con.MoveCursor(77, kMenuRow);
  for (;;) {
    console::Key key = con.GetKey();
    if (!key.IsText()) continue;
    int letter = key.code >= 'a' && key.code <= 'z' ? key.code - 'a' + 'A' : key.code;
    if (letter == 'D' || letter == 'E' || letter == 'P' || letter == 'Q') return letter;
  }
}

// Replaces AUDIO.CFG by the working record, then says so. The file is
// written before the message, so a write that fails never shows as saved.
void Quit(DiscprepState& state) {
  console::Console& con = state.con;
  con.BlankRow(kMenuRow, kYellow, kBlack);
  config::WriteConfigFileAtomically(con.Env(), state.working);
  platform::SetStopNote("AUDIO.CFG was saved.");
  con.PutCentred(kMenuRow, kYellow, kBlack, "FILE, \"AUDIO.CFG\" SAVED.");
  con.Delay(1000);
  con.ClearScreen();
  con.Present();  // the program ends on the blank screen
}

}  // namespace

void RunDiscprep(console::Console& con) {
  // discprep has no catalogue files; what a stop from outside leaves is the
  // settings file as it was on disk.
  struct StopNote {
    std::string before = platform::SetStopNote("AUDIO.CFG was left as it was.");
    ~StopNote() { platform::SetStopNote(before); }
  } note;
  con.SetGrowingWindows(true);
  DiscprepState state(con);
  ShowStartWindow(con);
  LoadWorkingRecord(state);
  for (;;) {
    char command = ChooseCommand(con);
    switch (command) {
      case 'D':
        DrivePath(state);
        break;
      case 'E':
        EditTables(state);
        break;
      case 'P':
        PrinterSetup(state);
        break;
      default:
        break;
    }
    con.BlankRow(kMenuRow, kBlue, kBlack);
    if (command == 'Q') break;
  }
  Quit(state);
}

}  // namespace setup
