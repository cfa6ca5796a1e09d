// D)rive/path: see drive_path.h.
#include "setup/drive_path.h"

#include <string>

#include "console/colours.h"
#include "console/line_input.h"

namespace setup {

using namespace console::colours;

namespace {

// The data file names would not fit behind `mask`: says so and how long it
// may be, and waits for a key.
void RefuseLongMask(console::Console& con, const std::string& mask) {
  const std::string most = std::to_string(config::kMaxDataPathLength);
  con.PutText(5, 15, kLightRed, kBlack,
              "This mask has " + std::to_string(mask.size()) + " characters; it may have " + most +
                  " at most,");
  con.PutText(5, 16, kLightRed, kBlack,
              "so that each data file name fits in the 66 characters kept of it.");
  con.PutText(5, 17, kLightRed, kBlack,
              "The data path is not changed. Choose a shorter directory.");
  con.PutText(5, 19, kWhite, kBlack, "Press any key...");
  con.GetKey();
}

// The drive letter and the directory of a DataPath, as the prompts show
// them: "C:\MUSIC\" gives "C" and "\MUSIC", "C:\" gives "C" and "\".
void SplitDataPath(const std::string& dataPath, std::string* drive, std::string* directory) {
  bool hasDrive = dataPath.size() >= 2 && dataPath[1] == ':';
  *drive = hasDrive ? dataPath.substr(0, 1) : "";
  *directory = hasDrive ? dataPath.substr(2) : dataPath;
  if (directory->size() > 1 && directory->back() == '\\') directory->pop_back();
}

}  // namespace

std::string DataPathMask(const std::string& drive, const std::string& directory) {
  if (drive.empty() && directory.empty()) return "";
  std::string dir = directory.empty() ? "\\" : directory;
  if (dir.back() != '\\') dir += '\\';
  return drive.empty() ? dir : drive + ":" + dir;
}

void DrivePath(DiscprepState& state) {
  console::Console& con = state.con;
  console::InputColours& colours = con.Input();
  colours.linePromptFg = kYellow;
  colours.linePromptBg = kBlack;
  colours.lineFieldFg = kYellow;
  colours.lineFieldBg = kBlack;

  std::string drive, directory;
  SplitDataPath(config::Decode(state.working.data()).dataPath, &drive, &directory);
  int status = 0;
  console::AskText(con, 5, 10, 1, "Enter Drive where data files are located: ", console::kNoFrame,
                   drive, status);
  con.PutText(5, 11, kYellow, kBlack, "Enter the Directory Path for the files:");
  console::AskText(con, 5, 12, 60, "", console::kNoFrame, directory, status);

  const std::string mask = DataPathMask(drive, directory);
  con.PutText(30, 13, kYellow, kBlack, "Your File Mask is " + mask);
  con.Delay(1000);
  if (mask.size() > config::kMaxDataPathLength) {
    RefuseLongMask(con, mask);
    return;
  }
  config::PutDataPath(state.working, mask);
}

}  // namespace setup
