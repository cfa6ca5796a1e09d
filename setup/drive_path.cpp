// D)rive/path: see drive_path.h.
#include "setup/drive_path.h"

#include <string>

#include "console/line_input.h"
#include "setup/colours.h"

namespace setup {

void DrivePath(DiscprepState& state) {
  console::Console& con = state.con;
  console::InputColours& colours = con.Input();
  colours.linePromptFg = kYellow;
  colours.linePromptBg = kBlack;
  colours.lineFieldFg = kYellow;
  colours.lineFieldBg = kBlack;

  int status = 0;
  console::AskText(con, 5, 10, 1, "Enter Drive where data files are located: ", console::kNoFrame,
                   state.driveText, status);
  con.PutText(5, 11, kYellow, kBlack, "Enter the Directory Path for the files:");
  console::AskText(con, 5, 12, 60, "", console::kNoFrame, state.directoryText, status);
  state.directoryText += '\\';

  const std::string mask = state.driveText + ":" + state.directoryText;
  con.PutText(30, 13, kYellow, kBlack, "Your File Mask is " + mask);
  con.Delay(1000);
  config::PutDataPath(state.working, mask);
}

}  // namespace setup
