// discprep: the setup program that writes the settings file AUDIO.CFG, run
// on the terminal.
#include "console/terminal_session.h"
#include "setup/discprep.h"

int main() {
  return console::RunTerminalProgram(
      [](console::Console& con, platform::ExitProcedures&) { setup::RunDiscprep(con); });
}
