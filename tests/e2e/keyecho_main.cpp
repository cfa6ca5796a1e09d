// keyecho: a test-only program for the end-to-end tests of the terminal path.
// It draws a double frame and a row of shades in colours on the real
// terminal, shows the KeyCode of every key pressed on row 2 ("KEY n: code",
// n counting the keys), and ends on F9 with the message "KEYECHO ENDED" and
// the exit code given as its first argument (0 without one).
#include <cstdlib>
#include <string>

#include "console/console.h"
#include "console/key_codes.h"
#include "console/terminal_session.h"
#include "platform/program_stop.h"

int main(int argc, char** argv) {
  int endCode = argc > 1 ? std::atoi(argv[1]) : 0;
  return console::RunTerminalProgram([endCode](console::Console& con, platform::ExitProcedures&) {
    con.DrawFilledBox(1, 1, 80, 25, 14, 1, console::kDoubleFrame);
    con.PutText(3, 4, 15, 1, "KEYECHO: PRESS KEYS, F9 ENDS");
    con.FillArea(3, 12, 22, 12, 11, 1, 176);
    con.FillArea(23, 12, 42, 12, 12, 1, 177);
    con.FillArea(43, 12, 62, 12, 10, 1, 178);
    con.PutText(3, 14, 4, 7, "RED ON LIGHT GREY");
    con.HideCursor();
    for (int count = 1;; ++count) {
      console::Key key = con.GetKey();
      con.BlankArea(2, 2, 79, 2, 15, 1);
      con.PutText(3, 2, 15, 1,
                  "KEY " + std::to_string(count) + ": " +
                      (key.IsText() && key.code >= 128 ? "TEXT " : "") + std::to_string(key.code));
      if (key == console::kF9) platform::StopProgram(endCode, "KEYECHO ENDED");
    }
  });
}
