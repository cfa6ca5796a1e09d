// discprep's start window and first read of AUDIO.CFG: see start_up.h.
#include "setup/start_up.h"

#include "config/config_file.h"
#include "console/colours.h"

namespace setup {

using namespace console::colours;

void ShowStartWindow(console::Console& con) {
  con.ClearScreen();
  con.OpenWindow(3, 7, 77, 18, kYellow, kBlue, console::kDoubleFrame);
  con.PutCentred(9, kYellow, kBlue, "PRINTER SETUP ROUTINE");
  con.PutCentred(12, kYellow, kBlue,
                 "This utility is to setup a file for the DISCARIA program so that");
  con.PutCentred(13, kYellow, kBlue,
                 "the program will perform properly.  Not all of the printer commands");
  con.PutCentred(14, kYellow, kBlue,
                 "are used by the program.  Enter all printer strings in decimal");
  con.PutCentred(15, kYellow, kBlue, "and bracket with a space.  For example, 27 120 1 00");
  con.PutCentred(17, kWhite, kBlue, "Press any key when ready...");
  // Any key ends the wait; the window stays on screen until then and is closed only afterwards.
  con.GetKey();
  con.CloseWindow();
}

// Returns at once when the first record loads; otherwise it sets fileCreated, which PrinterSetup
// reads to start its fields empty and to store the defaults on Enter.
void LoadWorkingRecord(DiscprepState& state) {
  if (config::ReadFirstConfigRecord(state.con.Env(), &state.working) ==
      config::ConfigLoad::kLoaded) {
    return;
  }
  state.fileCreated = true;
  state.con.PutCentred(12, kCyan, kBlack, "FILE NOT FOUND, CREATING A NEW ONE...");
  // Whatever state.working held before is dropped, so every field of the new record starts as zero
  // bytes until a command sets it.
  state.working.fill(0);
  state.con.Delay(1000);
}

}  // namespace setup
