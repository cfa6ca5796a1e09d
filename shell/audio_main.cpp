// audio: the DISCARIA catalogue program.
#include "console/terminal_session.h"
#include "shell/audio.h"

int main() {
  return console::RunTerminalProgram(
      [](console::Console& con, platform::ExitProcedures& exits) { shell::RunAudio(con, exits); });
}
