// The recovery window at start-up: see recovery_window.h.
#include "catalog/recovery_window.h"

#include <algorithm>

#include "catalog/catalogue_check.h"
#include "catalog/catalogue_repair.h"
#include "console/colours.h"
#include "platform/program_stop.h"

namespace catalog {
namespace {

using namespace console::colours;

// The window spans columns 5..76 and rows 5..21; text starts at column 8 and may take 66 columns.
constexpr int kLeft = 5, kTop = 5, kRight = 76, kBottom = 21;
constexpr int kTextCol = kLeft + 3;
constexpr int kTextWidth = kRight - kLeft - 5;
constexpr int kBarWidth = 50;
constexpr int kFaultRows = 4;  // faults listed in the window; the rest are in REPAIR.TXT

class RecoveryWindow {
 public:
  // The window is opened on construction and closed on destruction, so each return from
  // RecoverCatalogue takes it off the screen.
  explicit RecoveryWindow(console::Console& con) : con_(con) {
    con_.OpenWindow(kLeft, kTop, kRight, kBottom, kYellow, kRed, console::kDoubleFrame);
  }
  ~RecoveryWindow() { con_.CloseWindow(); }

  // Each row is blanked across the whole inside first, so a shorter text leaves nothing of the one
  // it replaces.
  void Centred(int row, const std::string& text) {
    con_.BlankArea(kLeft + 1, row, kRight - 1, row, kYellow, kRed);
    con_.PutCentredIn(kLeft + 1, kRight - 1, row, kYellow, kRed, Fit(text));
  }
  void Line(int row, const std::string& text) {
    con_.BlankArea(kLeft + 1, row, kRight - 1, row, kYellow, kRed);
    con_.PutText(kTextCol, row, kYellow, kRed, Fit(text));
  }
  // A bar of kBarWidth cells, `done` of `total` filled; shown at once.
  void Bar(int row, int done, int total) {
    // E.g. 3 of 4 fills 150 / 4 = 37 cells; the bar starts at column 15, so its 50 cells are
    // centred on column 40.
    int filled = total > 0 ? std::clamp(done * kBarWidth / total, 0, kBarWidth) : 0;
    const int col = 40 - kBarWidth / 2;
    con_.PutText(col, row, kYellow, kRed, std::string(filled, '\xDB'));
    con_.PutText(col + filled, row, kYellow, kRed, std::string(kBarWidth - filled, '\xB0'));
    con_.Present();
  }
  void Present() { con_.Present(); }

 private:
  static std::string Fit(const std::string& text) {
    // A longer text is cut to 63 characters plus "...", 66 in all.
    return text.size() <= kTextWidth ? text : text.substr(0, kTextWidth - 3) + "...";
  }
  console::Console& con_;
};

std::string Count(int64_t n, const char* one, const char* many) {
  // E.g. "1 album", "0 albums", "3 albums".
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

void RecoverCatalogue(console::Console& con, const std::string& dataPath, bool notClosed) {
  platform::Env& env = con.Env();
  RecoveryWindow window(con);
  window.Centred(kTop + 1, notClosed ? "THE CATALOGUE WAS NOT CLOSED LAST TIME"
                                     : "THE CATALOGUE FILES DO NOT LOOK RIGHT");
  window.Centred(kTop + 2, "CHECKING THE CATALOGUE.  PLEASE WAIT...");
  // An empty bar is drawn before the check reports any progress.
  window.Bar(kTop + 3, 0, 1);
  CatalogueCheck check = CheckCatalogue(
      env, dataPath, [&](int done, int total) { window.Bar(kTop + 3, done, total); });
  window.Centred(kTop + 2, "CHECKED.");
  // A sound catalogue gets its album count and a pause of Delay(1500), with no key needed.
  if (check.Sound()) {
    window.Centred(kTop + 5,
                   "Nothing is wrong with it: " + Count(check.albums, "album", "albums") + ".");
    window.Present();
    con.Delay(1500);
    return;
  }

  if (!check.repairable) return;  // the opening reports what is wrong with the file

  // Rows 10 to 15 hold the heading, up to four faults and the "more" line, stopping above row 16,
  // which is used below.
  int row = kTop + 5;
  window.Line(row++,
              "Found " + Count(static_cast<int64_t>(check.faults.size()), "fault", "faults") + ":");
  for (size_t i = 0; i < check.faults.size() && i < kFaultRows; ++i) {
    window.Line(row++, "  " + check.faults[i].Text());
  }
  if (check.faults.size() > kFaultRows) {
    window.Line(row++, "  and " + std::to_string(check.faults.size() - kFaultRows) + " more.");
  }
  // Row 17 is overwritten after the repair by the line naming the backup folder.
  window.Centred(kBottom - 4, "REPAIRING FROM THE ALBUM AND SONG-TITLE RECORDS...");
  window.Bar(kBottom - 3, 0, 1);
  CatalogueRepair repair = RepairCatalogue(
      env, dataPath, check, [&](int done, int total) { window.Bar(kBottom - 3, done, total); });
  if (repair.error != 0) {
    // With no backup folder named, the message leaves out the copy.
    std::string copy = repair.backupFolder.empty() ? ""
                                                   : " (a copy of the files as they were is in " +
                                                         repair.backupFolder + ")";
    platform::IoErrorStop("cannot repair the catalogue while " + repair.failedStep + copy,
                          repair.error);
  }
  window.Line(kBottom - 5, "A copy of the files as they were, and REPAIR.TXT with all that was");
  window.Line(kBottom - 4, "found, are in " + repair.backupFolder + ".");
  window.Centred(kBottom - 2,
                 "REPAIRED: " + Count(check.albums, "album", "albums") + ", " +
                     Count(check.songRecords, "song-title record", "song-title records") + ".");
  window.Centred(kBottom - 1, "Press any key to go on.");
  // The counts shown are the check's, taken before the repair.
  con.GetKey();
}

}  // namespace catalog
