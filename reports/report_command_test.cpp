// F6 in the running program: the dialog, the report it prints to the port,
// the printer-status window, the pause, and the stop when the port fails.
#include "reports/report_command.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "console/key_codes.h"
#include "platform/dos_error.h"
#include "reports/printer_status.h"
#include "reports/test_support.h"
#include "shell/audio_rig.h"

namespace reports {
namespace {

using console::kEnter;
using console::kEsc;
using console::kF1;
using console::kF10;
using console::kF6;

constexpr uint8_t kYellowOnRed = 0x4E;

const AlbumFields kAlbums[] = {
    {"ABBEY ROAD", "BEATLES", "1969", "ROCK", "APPLE", "PCS 7088", "COMPACT DISK", ""},
    {"KIND OF BLUE", "DAVIS, MILES", "1959", "JAZZ", "COLUMBIA", "CL 1355", "CASSETTE", ""},
    {"ZEBRA", "ABBA", "1975", "", "POLAR", "A1", "45 RECORD", "X"},
};

// The program in a directory holding three albums, reports going to
// REPORT.PRN with the token printer codes.
struct ReportRig : shell::AudioRig {
  explicit ReportRig(std::string port = "REPORT.PRN") {
    config::ConfigRecord settings = shell::DefaultConfig();
    config::ConfigRecord tokens = TokenConfig();
    settings.printerCodes = tokens.printerCodes;
    settings.printerPort = port;
    config::RecordBytes bytes = config::Encode(settings);
    dir.Write("AUDIO.CFG", std::string(bytes.begin(), bytes.end()));
    TestCatalog cat(*this);
    for (const AlbumFields& a : kAlbums) cat.Add(a);
  }
  std::string Report() const { return dir.Read("REPORT.PRN"); }
  bool Printed() const { return dir.Exists("REPORT.PRN"); }
};

// The report `keys` print after F6, the script ending in the main loop.
std::string ReportOf(std::initializer_list<console::Key> keys) {
  ReportRig rig;
  rig.backend.PushKey(kF6);
  rig.backend.PushKeys(keys);
  EXPECT_EQ(rig.RunAudio(), 129);
  EXPECT_EQ(rig.con.OpenWindows(), 0);
  return rig.Report();
}

TEST(ReportDialog, TheFirstQuestionInItsWindow) {
  ReportRig rig;
  rig.backend.PushKey(kF6);
  EXPECT_EQ(rig.RunAudio(), 129);  // the keys end at the first question
  EXPECT_EQ(rig.TextAt(35, 17, 11), "REPORT TYPE");
  EXPECT_EQ(rig.AttrAt(35, 17), 0x71);  // blue on light grey, over the frame line
  EXPECT_EQ(rig.TextAt(12, 18, 28), "Full or Brief Report (F/B)? ");
  EXPECT_EQ(rig.AttrAt(12, 18), kYellowOnRed);
  EXPECT_EQ(rig.TextAt(34, 23, 13), " ESC to Quit ");
  EXPECT_EQ(rig.AttrAt(34, 23), kYellowOnRed);
  // Double horizontal and single vertical lines (code page 437).
  EXPECT_EQ(rig.TextAt(1, 17, 2), "\xD5\xCD");
  EXPECT_EQ(rig.TextAt(79, 23, 2), "\xCD\xBE");
  EXPECT_EQ(rig.TextAt(1, 20, 1), "\xB3");
  EXPECT_EQ(rig.con.CursorCol(), 40);
  EXPECT_EQ(rig.con.CursorRow(), 18);
  EXPECT_EQ(rig.con.GetCursorShape(), console::CursorShape::kUnderline);
}

TEST(ReportDialog, FullReportQuestionsTakeOnlyTheirLettersSilently) {
  ReportRig rig;
  rig.backend.PushKey(kF6);
  rig.backend.PushKeys({'x', '1', kF1, kEnter, 'f', 'x', kEsc, 'g', '7', kEsc, kF10, 'm'});
  EXPECT_EQ(rig.RunAudio(), 129);  // the keys end at the song-title question
  EXPECT_TRUE(rig.backend.Tones().empty());
  EXPECT_EQ(rig.TextAt(40, 18, 1), "F");
  EXPECT_EQ(rig.TextAt(33, 19, 15), "Report Order by");
  EXPECT_EQ(rig.AttrAt(33, 19), kYellowOnRed);
  EXPECT_EQ(rig.TextAt(3, 20, 71),
            "T)itle, C)lass, N)ame, L)abel, cataloG) #, P)rogram Date or M)edium ? G");
  // The song-title question over the end of the line-style one, its answer
  // field at No, all yellow on red.
  EXPECT_EQ(rig.TextAt(3, 21, 51), "Single or Multiple LineInclude Song Titles? (Y/N) N");
  EXPECT_EQ(rig.AttrAt(26, 21), kYellowOnRed);
  EXPECT_EQ(rig.AttrAt(53, 21), kYellowOnRed);
  EXPECT_FALSE(rig.Printed());
}

TEST(ReportDialog, BriefReportAsksOnlyItsOrder) {
  ReportRig rig;
  rig.backend.PushKeys({kF6, 'b', 'l', 'g', 'p', 'm'});
  EXPECT_EQ(rig.RunAudio(), 129);
  EXPECT_EQ(rig.TextAt(12, 19, 40), "Report Order by T)itle, C)lass, N)ame ? ");
  EXPECT_EQ(rig.TextAt(3, 20, 10), std::string(10, ' '));
  EXPECT_EQ(rig.con.CursorCol(), 52);
  EXPECT_EQ(rig.con.CursorRow(), 19);
  EXPECT_FALSE(rig.Printed());
}

TEST(ReportDialog, EscAtTheFirstQuestionPrintsNothingAndLeavesTheScreen) {
  ReportRig before;
  EXPECT_EQ(before.RunAudio(), 129);
  ReportRig rig;
  rig.backend.PushKeys({kF6, kEsc});
  EXPECT_EQ(rig.RunAudio(), 129);
  // Row 3 is left out: its start holds the end of the directory name.
  for (int row = 4; row <= 25; ++row) EXPECT_EQ(rig.RowText(row), before.RowText(row)) << row;
  EXPECT_FALSE(rig.Printed());
  EXPECT_EQ(rig.con.OpenWindows(), 0);
}

TEST(ReportDialog, EachChoiceReachesItsWriter) {
  // Brief: one line per album, the order's field stressed.
  EXPECT_NE(ReportOf({'b', 'n'}).find("\r\n        <E>ABBA"), std::string::npos);
  // Single line in lower case; the song-title answer makes no difference.
  std::string single = ReportOf({'f', 'c', 's', 'y'});
  EXPECT_NE(single.find("<C>    1.  ZEBRA"), std::string::npos);
  EXPECT_EQ(ReportOf({'f', 'c', 's', 'n'}), single);
  // Multiple line; Esc ends the song-title question with No.
  std::string multi = ReportOf({'F', 'M', 'M', kEsc});
  EXPECT_NE(multi.find("<E>Medium: 45 RECORD</E>"), std::string::npos);
  EXPECT_EQ(ReportOf({'F', 'M', 'M', 'n'}), multi);
}

TEST(PrintJob, TheStatusByteGivesTheMessage) {
  struct Case {
    uint8_t status;
    int index;
    const char* text;
  };
  const Case cases[] = {
      {0x90, 0, "No Error"},  {0x10, 0, "No Error"},  {0x00, 1, "Off-Line"},
      {0x18, 1, "Off-Line"},  {0x80, 1, "Off-Line"},  {0x30, 2, "Paper Out"},
      {0x20, 2, "Paper Out"}, {0x28, 2, "Paper Out"}, {0xFF, 2, "Paper Out"},
  };
  for (const Case& c : cases) {
    PrinterState state = PrinterStatusText(c.status);
    EXPECT_EQ(state.index, c.index) << int(c.status);
    EXPECT_EQ(state.text, c.text) << int(c.status);
  }
}

TEST(PrintJob, ThePrintingWindowReachesTheScreenEvenForABriefReport) {
  ReportRig rig;
  rig.backend.PushKeys({kF6, 'b', 't'});
  EXPECT_EQ(rig.RunAudio(), 129);
  EXPECT_TRUE(rig.Printed());
  EXPECT_TRUE(rig.backend.Showed("Printing"));
}

TEST(PrintJob, APrinterOffLineIsShownUntilAKeyThenPrintingGoesOn) {
  for (uint8_t status : {0x00, 0x30}) {
    ReportRig rig;
    rig.env.SetPrinterStatus(status);
    rig.backend.PushKeys({kF6, 'b', 't'});
    EXPECT_EQ(rig.RunAudio(), 129);  // the keys end while the window waits
    EXPECT_EQ(rig.TextAt(37, 9, 7), "Printer");
    EXPECT_EQ(rig.TextAt(36, 10, 9), status == 0 ? "Off-Line " : "Paper Out");
    EXPECT_EQ(rig.TextAt(31, 11, 18), "Fix, Press Any Key");
    EXPECT_EQ(rig.AttrAt(31, 11), kYellowOnRed);
    EXPECT_EQ(rig.TextAt(25, 8, 2), "\xC9\xCD");
    EXPECT_EQ(rig.env.PrinterResets(), 0);
    EXPECT_EQ(rig.Report(), "");  // the port is open, nothing written yet

    ReportRig fixed;
    fixed.env.SetPrinterStatus(status);
    fixed.backend.PushKeys({kF6, 'b', 't', 'k'});
    EXPECT_EQ(fixed.RunAudio(), 129);
    EXPECT_EQ(fixed.env.PrinterResets(), 1);
    EXPECT_NE(fixed.Report().find("ZEBRA"), std::string::npos);
    EXPECT_EQ(fixed.con.OpenWindows(), 0);
  }
}

// A backend whose waiting keys go unseen by the first `hiddenPolls` looks,
// so that a key arrives in the middle of a report.
class LateKeyBackend : public console::HeadlessBackend {
 public:
  LateKeyBackend(platform::FakeEnv& env, int hiddenPolls)
      : HeadlessBackend(env), hidden_(hiddenPolls) {}
  bool KeyWaiting() override {
    if (hidden_ > 0) {
      --hidden_;
      return false;
    }
    return HeadlessBackend::KeyWaiting();
  }

 private:
  int hidden_;
};

TEST(PrintJob, AKeyPausesAFullReportBeforeTheNextAlbumUntilF10) {
  std::string unpaused = ReportOf({'f', 't', 's', 'n'});
  // The key comes while the third album is due: the first two are out.
  ReportRig rig;
  LateKeyBackend backend(rig.env, 2);
  console::Console con(rig.env, backend, rig.ticks);
  backend.PushKeys({kF6, 'f', 't', 's', 'n', 'x', 'q', kEnter});
  EXPECT_EQ(rig.RunAudio(con), 129);  // the keys end during the pause
  const console::CellBuffer& screen = con.Screen();
  // The "Printing" window, (30,8)-(50,12) in a double frame, after the reset.
  EXPECT_EQ(screen.RowBytes(8).substr(29, 2), "\xC9\xCD");
  EXPECT_EQ(screen.RowBytes(12).substr(49, 1), "\xBC");
  EXPECT_EQ(rig.env.PrinterResets(), 1);
  EXPECT_EQ(screen.RowBytes(9).substr(32, 14), "F10 = Continue");
  EXPECT_EQ(screen.RowBytes(10).substr(31, 13), "     Paused  ");
  EXPECT_EQ(screen.At(37, 10).attr, 0x80 | kYellowOnRed);  // blinking
  std::string soFar = rig.Report();
  EXPECT_EQ(soFar, unpaused.substr(0, unpaused.find("<C>    3.")));

  // F10 continues; the report is the same as without the pause.
  ReportRig resumed;
  resumed.backend.PushKeys({kF6, 'f', 't', 's', 'n', 'x', 'q', kF10});
  EXPECT_EQ(resumed.RunAudio(), 129);
  EXPECT_EQ(resumed.Report(), unpaused);
  EXPECT_EQ(resumed.con.OpenWindows(), 0);
  EXPECT_TRUE(resumed.backend.Tones().empty());  // x and q went to the pause
}

TEST(ReportPort, APortThatFailsStopsTheProgramAndKeepsTheCatalogue) {
  struct Case {
    std::string port;
    int exitCode;
    std::string message;
  };
  std::vector<Case> cases = {
      {"NODIR\\R.PRN", dos::kFileNotFound,
       "DISCARIA: cannot write report to NODIR\\R.PRN: File not found (DOS error 2)\n"},
      {"", dos::kFileNotFound, "DISCARIA: cannot write report to an empty printer port"},
      // Never the catalogue itself or another file the program reads,
      // whatever the spelling of the name or the link that leads there.
      {"discaria.dat", dos::kAccessDenied,
       "DISCARIA: cannot write report to discaria.dat: File access denied (DOS error 5)\n"},
      {".\\DISCARIA.DAT", dos::kAccessDenied, "DISCARIA: cannot write report to .\\DISCARIA.DAT: "},
      {".\\.\\P_DATE.NDX", dos::kAccessDenied, "DISCARIA: cannot write report to "},
      {"HARD.PRN", dos::kAccessDenied, "DISCARIA: cannot write report to HARD.PRN: "},
      {"SOFT.PRN", dos::kAccessDenied, "DISCARIA: cannot write report to SOFT.PRN: "},
      {"AUDIO.CFG", dos::kAccessDenied, "DISCARIA: cannot write report to AUDIO.CFG: "},
      {"audio.scr", dos::kAccessDenied, "DISCARIA: cannot write report to audio.scr: "},
      {"USAGE.LOG", dos::kAccessDenied, "DISCARIA: cannot write report to USAGE.LOG: "},
      {"DIR.PRN", dos::kAccessDenied, "DISCARIA: cannot write report to DIR.PRN: "},
  };
  if (std::filesystem::exists("/dev/full")) {
    // Every write fails as on a full disk.
    cases.push_back(
        {"\\DEV\\FULL", dos::kDiskWriteError, "DISCARIA: cannot write report to \\DEV\\FULL: "});
  }
  for (const Case& c : cases) {
    ReportRig rig(c.port);
    std::filesystem::create_hard_link(rig.dir.File("DISCARIA.DAT"), rig.dir.File("HARD.PRN"));
    std::filesystem::create_symlink("TITLE.NDX", rig.dir.File("SOFT.PRN"));
    std::filesystem::create_directory(rig.dir.File("DIR.PRN"));
    const std::string settings = rig.dir.Read("AUDIO.CFG");
    const std::string picture = rig.dir.Read("AUDIO.SCR");
    rig.backend.PushKeys({kF6, 'f', 't', 'm', 'y'});
    testing::internal::CaptureStderr();
    EXPECT_EQ(rig.RunAudio(), c.exitCode) << c.port;
    std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(message.find(c.message), 0u) << message;
    EXPECT_EQ(rig.dir.Read("AUDIO.CFG"), settings);
    EXPECT_EQ(rig.dir.Read("AUDIO.SCR"), picture);
    EXPECT_NE(rig.dir.Read("USAGE.LOG"), "");
    // The files were closed on the way out: the catalogue opens whole.
    TestCatalog reopened(rig);
    EXPECT_EQ(store::Store::LiveRecordCount(reopened.files.AlbumFile), 3);
    int32_t d = 0;
    std::string key;
    int albums = 0;
    for (reopened.store.NextKey(reopened.files.TitleIndex, d, key); reopened.store.StoreOk;
         reopened.store.NextKey(reopened.files.TitleIndex, d, key)) {
      ++albums;
    }
    EXPECT_EQ(albums, 3);
  }
}

}  // namespace
}  // namespace reports
