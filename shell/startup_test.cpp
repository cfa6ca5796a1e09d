// Scenario tests of audio's start-up, main screen, main loop and shutdown,
// run in-process on a headless console and fake time.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <new>

#include "catalog/catalogue_check.h"
#include "config/config_record.h"
#include "console/key_codes.h"
#include "console/text.h"
#include "platform/dos_error.h"
#include "platform/signals.h"
#include "shell/audio.h"
#include "shell/audio_rig.h"

namespace shell {
namespace {

using console::kF1;
using console::kF9;

constexpr const char* kCatalogueFiles[] = {
    "DISCARIA.DAT", "TITLE.NDX",  "CLASS.NDX",  "NAME.NDX",     "LABEL.NDX",
    "CATALOG.NDX",  "MEDIUM.NDX", "P_DATE.NDX", "AUDTITLE.DAT", "AUDTITLE.NDX",
};

// The program has closed the catalogue (its lock is free again) and handed
// the timer tick back.
// The catalogue's lock is given back, the clock's tick handed back, and the
// open marker removed (kept after a fatal store error, for the next start).
void ExpectCatalogueClosed(AudioRig& rig, bool markerKept = false) {
  std::unique_ptr<platform::FileLock> lock;
  EXPECT_EQ(rig.env.LockDirectoryOf("DISCARIA.DAT", &lock), dos::kOk);
  EXPECT_FALSE(rig.ticks.HasHandler());
  EXPECT_EQ(rig.dir.Exists("DISCARIA.OPN"), markerKept);
}

// Runs the program; the message of the stop that ended it goes to `message`.
int RunKeepingStopMessage(AudioRig& rig, std::string& message) {
  return rig.Run([&] {
    try {
      RunAudio(rig.con, rig.exits);
    } catch (const platform::ProgramStop& stop) {
      message = stop.Message();
      throw;
    }
  });
}

TEST(StartUp, MissingScreenFileStopsWithItsLine) {
  AudioRig rig;
  std::remove(rig.dir.File("AUDIO.SCR").c_str());
  EXPECT_EQ(rig.RunAudio(), 0);
  EXPECT_EQ(rig.TextAt(1, 1, 27), ">> SCREEN FILE NOT FOUND <<");
  EXPECT_EQ(rig.backend.Tones().size(), 1u);  // the bell
  EXPECT_EQ(rig.con.GetCursorShape(), console::CursorShape::kUnderline);
  EXPECT_FALSE(rig.dir.Exists("DISCARIA.DAT"));
}

TEST(StartUp, MissingOrEmptyConfigurationStopsOverTheTitlePicture) {
  for (bool empty : {false, true}) {
    AudioRig rig;
    if (empty) {
      rig.dir.Write("AUDIO.CFG", std::string(100, '\0'));  // no complete record
    } else {
      std::remove(rig.dir.File("AUDIO.CFG").c_str());
    }
    EXPECT_EQ(rig.RunAudio(), 0);
    EXPECT_EQ(rig.TextAt(1, 1, 26), "AUDIO.CFG FILE IS MISSING.");
    EXPECT_EQ(rig.TextAt(1, 2, 38), "RUN DISCPREP.EXE, THEN RERUN AUDIO.EXE");
    EXPECT_EQ(rig.TextAt(39, 2, 3), "TTT");  // the picture stays around them
    EXPECT_EQ(rig.RowText(3), std::string(80, 'T'));
    EXPECT_FALSE(rig.dir.Exists("DISCARIA.DAT"));
  }
}

TEST(StartUp, AnythingButYesAtTheDataFileQuestionTouchesNothing) {
  for (console::KeyCode answer :
       std::initializer_list<console::KeyCode>{'n', 'N', console::kEsc, kF9, '\r'}) {
    AudioRig rig;
    rig.backend.PushKey(answer);
    EXPECT_EQ(rig.RunAudio(), 0);
    EXPECT_EQ(rig.TextAt(24, 10, 32), "According to your Printer Setup,");
    EXPECT_EQ(rig.TextAt(5, 13, 71),
              "If you choose not to provide the data files, DISCARIA will create them.");
    EXPECT_EQ(rig.TextAt(32, 14, 16), "Continue? (Y/N) ");
    EXPECT_EQ(rig.AttrAt(32, 14), 0x04);
    for (const char* name : kCatalogueFiles) EXPECT_FALSE(rig.dir.Exists(name)) << name;
    EXPECT_FALSE(rig.dir.Exists("USAGE.LOG"));
  }
}

TEST(StartUp, LowerCaseYesCreatesTheTenFilesAndShowsAnEmptyAlbum) {
  AudioRig rig;
  rig.backend.PushKey('y');  // typed during the pause: it waits for the question
  int64_t start = rig.env.MonotonicMs();
  EXPECT_EQ(rig.RunAudio(), 129);  // the script ends in the main loop
  EXPECT_GE(rig.env.MonotonicMs() - start, 2000);
  for (const char* name : kCatalogueFiles) EXPECT_TRUE(rig.dir.Exists(name)) << name;
  // Each data file: the header and the free record 1.
  EXPECT_EQ(rig.dir.Read("DISCARIA.DAT").size(), 2u * 272);
  EXPECT_EQ(rig.dir.Read("AUDTITLE.DAT").size(), 2u * 905);
  EXPECT_EQ(rig.TextAt(60, 3, 15), "Record: 1/0    ");
  EXPECT_EQ(rig.TextAt(17, 5, 60), std::string(60, ' '));
  EXPECT_EQ(rig.AttrAt(17, 5), 0x30);
  // What the program said while it made the files reached the screen.
  EXPECT_TRUE(rig.backend.Showed("CREATING MAIN DATA/INDEX FILES.  PLEASE WAIT..."));
  EXPECT_TRUE(rig.backend.Showed("CREATING TITLE DATA/INDEX FILES.  PLEASE WAIT..."));
}

TEST(StartUp, OnlyTheSongTitlePairIsCreatedWithoutAQuestion) {
  AudioRig first;
  first.backend.PushKeys({'y', kF9});
  ASSERT_EQ(first.RunAudio(), 0);
  std::string album = first.dir.Read("DISCARIA.DAT");
  std::remove(first.dir.File("AUDTITLE.DAT").c_str());
  std::remove(first.dir.File("AUDTITLE.NDX").c_str());
  first.backend.PushKey(kF9);
  EXPECT_EQ(first.RunAudio(), 0);
  EXPECT_TRUE(first.dir.Exists("AUDTITLE.DAT"));
  EXPECT_TRUE(first.dir.Exists("AUDTITLE.NDX"));
  EXPECT_EQ(first.dir.Read("DISCARIA.DAT"), album);
}

// Fails every open of one file, as a file that exists but cannot be read
// would.
class UnreadableFile : public platform::EnvWrapper {
 public:
  UnreadableFile(platform::Env* target, std::string name)
      : EnvWrapper(target), name_(std::move(name)) {}
  int Open(const std::string& name, platform::OpenMode mode,
           std::unique_ptr<platform::File>* out) override {
    if (name.find(name_) != std::string::npos) return dos::kAccessDenied;
    return EnvWrapper::Open(name, mode, out);
  }

 private:
  std::string name_;
};

TEST(StartUp, AFileThatCannotBeOpenedIsNeverMadeAnewNorPassedOver) {
  for (const char* name : {"DISCARIA.DAT", "TITLE.NDX", "AUDTITLE.DAT", "AUDTITLE.NDX"}) {
    AudioRig rig;
    rig.backend.PushKeys({'y', console::kF2});  // an album with a song
    rig.backend.PushText("ABBEY ROAD");
    rig.backend.PushKeys({console::kF10, 'y'});
    rig.backend.PushText("COME TOGETHER");
    rig.backend.PushKeys({console::kF10, kF9});
    ASSERT_EQ(rig.RunAudio(), 0);
    ASSERT_NE(rig.dir.Read("AUDTITLE.DAT").find("COME TOGETHER"), std::string::npos);
    const std::string before = rig.dir.Read(name);
    UnreadableFile env(&rig.env, name);
    console::Console con(env, rig.backend, rig.ticks);
    rig.backend.PushKey(console::kF2);  // never read: the program stops first
    EXPECT_EQ(rig.RunAudio(con), 0) << name;
    EXPECT_EQ(con.Screen().RowBytes(1).substr(0, 19), "CANNOT CREATE FILES") << name;
    EXPECT_EQ(rig.dir.Read(name), before) << name;
  }
}

TEST(StartUp, ACatalogueInUseIsLeftAlone) {
  AudioRig rig;
  std::unique_ptr<platform::FileLock> other;
  ASSERT_EQ(rig.env.LockDirectoryOf("DISCARIA.DAT", &other), dos::kOk);
  rig.backend.PushKey('y');
  std::string message;
  int code = RunKeepingStopMessage(rig, message);
  EXPECT_EQ(code, 0);
  EXPECT_NE(message.find("in use by another DISCARIA program"), std::string::npos);
  for (const char* name : kCatalogueFiles) EXPECT_FALSE(rig.dir.Exists(name)) << name;
  EXPECT_FALSE(rig.backend.ScriptEnded());  // the question was never asked
}

// Behind a data path of more than 54 characters the file names would be cut
// short (AUDTITLE.DAT and AUDTITLE.NDX both AUDTITLE): the program stops
// before it asks or touches anything. 54 characters still work.
TEST(StartUp, ADataPathTooLongForTheFileNamesStopsTheProgram) {
  for (size_t length : {54u, 58u}) {
    AudioRig rig;
    const std::string dir(length - 1, 'D');
    std::filesystem::create_directory(rig.dir.File(dir));
    config::ConfigRecord settings = DefaultConfig();
    settings.dataPath = dir + "\\";
    config::RecordBytes bytes = config::Encode(settings);
    rig.dir.Write("AUDIO.CFG", std::string(bytes.begin(), bytes.end()));
    rig.backend.PushKey('y');
    std::string message;
    int code = RunKeepingStopMessage(rig, message);
    if (length == 54) {
      EXPECT_EQ(code, 129);  // the main loop ran to the end of the keys
      for (const char* name : kCatalogueFiles) EXPECT_TRUE(rig.dir.Exists(dir + "/" + name));
      continue;
    }
    EXPECT_EQ(code, 0);
    EXPECT_NE(message.find("has 58 characters, too many for the data file names: it may have 54 "
                           "at most"),
              std::string::npos)
        << message;
    EXPECT_TRUE(std::filesystem::is_empty(rig.dir.File(dir)));
    EXPECT_FALSE(rig.backend.ScriptEnded());  // the question was never asked
  }
}

// A damaged count in the album file's header: the start's check finds it,
// the repair mends it, and the counter shows the albums there are.
TEST(MainScreen, TheCounterNeverShowsAnImpossibleCount) {
  AudioRig rig;
  rig.backend.PushKey('y');
  rig.RunAudio();  // an empty catalogue: record 1 free
  std::string album = rig.dir.Read("DISCARIA.DAT");
  album.replace(4, 4, std::string("\x60\xBE\xF0\xFF", 4));  // FreeCount -999840
  rig.dir.Write("DISCARIA.DAT", album);
  rig.backend.PushKey(' ');  // past the recovery window
  rig.RunAudio();
  EXPECT_EQ(rig.TextAt(60, 3, 12), "Record: 1/0 ");
}

class InvalidDrive : public platform::EnvWrapper {
 public:
  using EnvWrapper::EnvWrapper;
  int CurrentDirectory(char, std::string*, size_t) override { return dos::kInvalidDrive; }
};

TEST(StartUp, InvalidDriveStopsOnTheMainScreen) {
  AudioRig rig;
  InvalidDrive env(&rig.env);
  console::Console con(env, rig.backend, rig.ticks);
  rig.backend.PushKey('y');
  EXPECT_EQ(rig.RunAudio(con), 0);
  EXPECT_EQ(con.Screen().RowBytes(2).substr(59, 17), "Invalid Drive    ");
  EXPECT_EQ(con.Screen().At(60, 2).attr, 0x95);  // blinking magenta on blue
}

// The main screen of an empty catalogue, cell for cell where it matters.
TEST(MainScreen, FrameLabelsLegendStatusAndKeyBar) {
  AudioRig rig;
  rig.backend.PushKey('y');
  rig.RunAudio();
  const console::CellBuffer& s = rig.con.Screen();
  struct Cell {
    int col, row;
    uint8_t ch, attr;
  };
  for (Cell c : {Cell{1, 1, 176, 0x1E},   Cell{80, 24, 176, 0x1E}, Cell{3, 4, 213, 0x1E},
                 Cell{4, 4, 205, 0x1E},   Cell{78, 4, 184, 0x1E},  Cell{3, 5, 179, 0x1E},
                 Cell{3, 6, 198, 0x1E},   Cell{78, 8, 181, 0x1E},  Cell{39, 8, 209, 0x1E},
                 Cell{41, 8, 209, 0x1E},  Cell{39, 10, 181, 0x1E}, Cell{41, 10, 198, 0x1E},
                 Cell{39, 12, 181, 0x1E}, Cell{41, 12, 179, 0x1E}, Cell{3, 22, 212, 0x1E},
                 Cell{39, 22, 190, 0x1E}, Cell{40, 22, ' ', 0x1E}, Cell{41, 22, 212, 0x1E},
                 Cell{78, 22, 190, 0x1E}, Cell{2, 2, ' ', 0x1E}}) {
    EXPECT_EQ(s.At(c.col, c.row).ch, c.ch) << c.col << "," << c.row;
    EXPECT_EQ(s.At(c.col, c.row).attr, c.attr) << c.col << "," << c.row;
  }
  EXPECT_EQ(rig.TextAt(36, 2, 8), "DISCARIA");
  EXPECT_EQ(rig.AttrAt(36, 2), 0x15);
  EXPECT_EQ(rig.TextAt(3, 3, 22), "Saturday March 7, 2026");
  EXPECT_EQ(rig.TextAt(39, 3, 5), "v1.11");
  EXPECT_EQ(rig.TextAt(60, 2, 3), "C:\\");
  // The test's directory (/tmp/discaria-XXXXXX) is longer than the room:
  // shortened, it ends by column 78 and leaves row 3 to the date.
  if (rig.dir.Path().size() > 17) {
    EXPECT_EQ(rig.TextAt(60, 2, 6), "C:\\...");
    EXPECT_EQ(rig.TextAt(66, 2, 13), rig.dir.Path().substr(rig.dir.Path().size() - 13));
  }
  EXPECT_EQ(s.At(79, 2).ch, 176);
  EXPECT_EQ(rig.TextAt(1, 3, 2), "\xB0 ");
  EXPECT_EQ(rig.TextAt(5, 5, 12), "ALBUM TITLE:");
  EXPECT_EQ(rig.TextAt(43, 11, 14), "PROGRAM CLASS:");
  EXPECT_EQ(rig.TextAt(5, 13, 17), "RECORDING MEDIUM:");
  EXPECT_EQ(rig.TextAt(6, 18, 6), "STATUS");
  EXPECT_EQ(rig.TextAt(5, 23, 8), "COMMENT:");
  EXPECT_EQ(rig.TextAt(44, 12, 19), "A - Anthology      ");
  EXPECT_EQ(rig.TextAt(63, 12, 4), "B - ");
  EXPECT_EQ(rig.TextAt(44, 13, 13), "C - Classical");
  EXPECT_EQ(rig.TextAt(44, 21, 4), "S - ");
  EXPECT_EQ(rig.TextAt(44, 21, 10), "S - Spoken");
  EXPECT_EQ(rig.TextAt(63, 21, 4), "T - ");
  EXPECT_EQ(rig.TextAt(21, 15, 16), "T - Reel to Reel");
  EXPECT_EQ(rig.TextAt(6, 19, 9), std::string(9, ' '));
  EXPECT_EQ(rig.TextAt(6, 20, 22), "Entry Mode is Single  ");
  EXPECT_EQ(rig.TextAt(6, 21, 23), "Browse Mode is by Title");
  EXPECT_EQ(rig.AttrAt(6, 21), 0x15);
  EXPECT_EQ(rig.TextAt(13, 23, 64), std::string(64, ' '));
  EXPECT_EQ(rig.AttrAt(76, 23), 0x30);
  EXPECT_EQ(rig.RowText(25),
            " F1-Help F2-Add F3-Find F4-Next F5-Previous F6-Report F7-Delete F8-Edit F9-Quit ");
  EXPECT_EQ(rig.AttrAt(2, 25), 0x13);
  EXPECT_EQ(rig.AttrAt(4, 25), 0x1E);
}

TEST(MainScreen, TheClockRunsWhileTheProgramWaits) {
  AudioRig rig;
  rig.env.SetTime(2026, 3, 7, 11, 59, 50);
  rig.backend.PushKey('y');
  rig.backend.PushWait(10000);
  rig.RunAudio();
  // Started after the 2-second pause, then 10 seconds of waiting.
  EXPECT_EQ(rig.backend.Presented().RowBytes(2).substr(2, 10), "12:00:02PM");
}

// The first cell where two screens of different runs differ, as "col,row",
// or "". The directory shown from (60,2) on is each run's own; a long one
// runs on to the start of row 3.
std::string FirstDifference(const console::CellBuffer& a, const console::CellBuffer& b) {
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      if ((row == 2 && col >= 60) || (row == 3 && col < 3)) continue;
      if (!(a.At(col, row) == b.At(col, row))) {
        return std::to_string(col) + "," + std::to_string(row);
      }
    }
  }
  return "";
}

// Runs the program to the main loop, then `keys`, and returns the screen as
// it was last shown.
console::CellBuffer ScreenAfter(std::initializer_list<console::Key> keys, AudioRig* out = nullptr) {
  AudioRig local;
  AudioRig& rig = out ? *out : local;
  rig.backend.PushKey('y');
  rig.backend.PushKeys(keys);
  rig.RunAudio();
  return rig.backend.Presented();
}

TEST(MainLoop, HelpComesAndGoesLeavingTheScreenAsItWas) {
  console::CellBuffer before = ScreenAfter({});
  AudioRig rig;
  console::CellBuffer during = ScreenAfter({kF1}, &rig);
  EXPECT_NE(during.RowBytes(3).find(" H E L P   S C R E E N "), std::string::npos);
  EXPECT_EQ(during.RowBytes(16).substr(2, 20), "F9  -  Quit DISCARIA");
  console::CellBuffer after = ScreenAfter({kF1, 'x'});
  EXPECT_EQ(FirstDifference(after, before), "");
  EXPECT_EQ(after.RowBytes(2).substr(2, 10), " 9:05:05AM");  // the clock runs again
}

TEST(MainLoop, KeysWithoutAMeaningChimeAndChangeNothing) {
  console::CellBuffer before = ScreenAfter({});
  using console::Key;
  // Ctrl-T too: the empty catalogue has no album to hold song titles. Also
  // letters and lines typed as text whose numbers are F9, F1 and Alt-D, and
  // a character outside the code page.
  for (Key key : {Key('x'), Key(console::kEsc), Key(console::kF10), Key(console::kUp), Key('5'),
                  Key(console::kCtrlT), Key::Typed(console::kF9), Key::Typed(console::kF1),
                  Key::Typed(console::kAltD), Key::Typed(console::kOutsideCp437)}) {
    AudioRig rig;
    console::CellBuffer after = ScreenAfter({key}, &rig);
    EXPECT_EQ(FirstDifference(after, before), "") << testing::PrintToString(key);
    EXPECT_EQ(rig.backend.Tones().size(), 2u) << testing::PrintToString(key);
  }
  for (console::KeyCode key : {console::kCtrlP, console::kCtrlV}) {
    AudioRig rig;
    ScreenAfter({key}, &rig);
    EXPECT_TRUE(rig.backend.Tones().empty()) << key;
  }
}

TEST(Modes, CtrlAFlipsTheEntryModeEachTime) {
  AudioRig rig;
  using console::kCtrlA;
  console::CellBuffer shown = ScreenAfter({kCtrlA}, &rig);
  EXPECT_EQ(shown.RowBytes(12).substr(18, 42), "Current Mode is Single Entry, press a key.");
  EXPECT_EQ(shown.At(1, 10).ch, 201);
  EXPECT_EQ(shown.At(40, 12).attr, 0x50);
  std::string flips[] = {"Current Mode is Multiple Entry, press a key.",
                         "Current Mode is Single Entry, press a key.",
                         "Current Mode is Multiple Entry, press a key."};
  for (int n = 1; n <= 3; ++n) {
    AudioRig each;
    std::vector<console::KeyCode> keys(static_cast<size_t>(n + 1), kCtrlA);
    each.backend.PushKey('y');
    for (auto k : keys) each.backend.PushKey(k);
    each.RunAudio();
    std::string row = each.backend.Presented().RowBytes(12);
    EXPECT_NE(row.find(flips[n - 1]), std::string::npos) << row;
  }
  console::CellBuffer closed = ScreenAfter({kCtrlA, kCtrlA, kCtrlA, kCtrlA, 'x'});
  EXPECT_EQ(closed.RowBytes(20).substr(5, 22), "Entry Mode is Multiple");
  console::CellBuffer reopened = ScreenAfter({kCtrlA, kCtrlA, kCtrlA, kCtrlA, 'x', kCtrlA});
  EXPECT_NE(reopened.RowBytes(12).find("Current Mode is Repeat, press a key."), std::string::npos);
}

TEST(Modes, CtrlBCyclesTheSevenOrders) {
  using console::kCtrlB;
  const char* names[] = {"Name", "Class", "Label", "Medium", "Catalog #", "Prod. Date", "Title"};
  std::vector<console::KeyCode> keys = {kCtrlB};
  console::CellBuffer opened = ScreenAfter({kCtrlB});
  EXPECT_NE(opened.RowBytes(12).find("Current Browse Mode is by Title, press a key."),
            std::string::npos);
  for (int n = 1; n <= 7; ++n) {
    AudioRig rig;
    rig.backend.PushKey('y');
    rig.backend.PushKey(kCtrlB);
    for (int i = 0; i < n; ++i) rig.backend.PushKey(kCtrlB);
    rig.backend.PushKey(console::kF4);  // closes the window and does nothing else
    rig.RunAudio();
    std::string row = rig.backend.Presented().RowBytes(21);
    EXPECT_EQ(row.substr(5, 18 + 12), "Browse Mode is by " + console::PadRight(names[n - 1], 12))
        << n;
    EXPECT_TRUE(rig.backend.Tones().empty());
  }
}

TEST(Shutdown, F9ClosesTheFilesAndLeavesABlankGreyScreen) {
  AudioRig rig;
  rig.backend.PushKeys({'y', kF9});
  EXPECT_EQ(rig.RunAudio(), 0);
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(rig.RowText(row), std::string(80, ' ')) << row;
    EXPECT_EQ(rig.AttrAt(1, row), 0x07) << row;
  }
  EXPECT_EQ(rig.con.GetCursorShape(), console::CursorShape::kUnderline);
  ExpectCatalogueClosed(rig);
  std::string log = rig.dir.Read("USAGE.LOG");
  EXPECT_EQ(log, "Files accessed on Saturday March 7, 2026 at 9:05:05 a.m.\r\n");
}

TEST(Shutdown, AClosedTerminalClosesTheCatalogue) {
  AudioRig rig;
  rig.backend.PushKeys({'y', console::kF2});  // the terminal goes while the form is up
  EXPECT_EQ(rig.RunAudio(), 128 + SIGHUP);
  ExpectCatalogueClosed(rig);
}

TEST(Shutdown, ASignalEndsThroughTheSameClosingPath) {
  AudioRig rig;
  rig.backend.PushKeys({'y'});
  rig.backend.PushWait(100);
  // The signal is noticed at the program's first wait.
  int code = rig.Run([&] {
    platform::RaiseStopSignal(SIGTERM);
    RunAudio(rig.con, rig.exits);
  });
  platform::ClearStopSignal();
  EXPECT_EQ(code, 128 + SIGTERM);
  ExpectCatalogueClosed(rig);
}

TEST(Shutdown, AFatalStoreErrorClosesTheCatalogueThroughTheEmergencyPath) {
  AudioRig rig;
  rig.backend.PushKeys({'y', kF9});
  ASSERT_EQ(rig.RunAudio(), 0);
  // A root page of 57 items: the header looks sound, the page does not.
  std::string index = rig.dir.Read("TITLE.NDX");
  index[8] = 1;
  index += std::string(1, '\x39') + std::string(1628, '\0');
  rig.dir.Write("TITLE.NDX", index);
  rig.backend.PushKey('x');  // read by the error window
  EXPECT_EQ(rig.RunAudio(), 0);
  EXPECT_TRUE(rig.dir.Exists("VANTREX.ERR"));
  std::string report = rig.dir.Read("VANTREX.ERR");
  EXPECT_NE(report.find("NextKey"), std::string::npos);
  EXPECT_NE(report.find("run discaria-check"), std::string::npos);
  EXPECT_EQ(rig.backend.Tones().front().hz, 220);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(rig.AttrAt(40, row), 0x07) << row;
  ExpectCatalogueClosed(rig, true);

  // The next start finds the marker, checks, repairs and goes on.
  rig.backend.PushKeys({'x', kF9});  // the key after the repair, then quit
  EXPECT_EQ(rig.RunAudio(), 0);
  EXPECT_TRUE(rig.backend.Showed("REPAIRED: 0 albums"));
  EXPECT_EQ(rig.TextAt(1, 1, 1), " ");  // the blank screen after F9
  ExpectCatalogueClosed(rig);
}

TEST(StartUp, ACatalogueWhoseMakingWasCutShortIsMadeWholeAtTheNextStart) {
  // What a kill while the files are being made leaves behind them: each
  // file is made (empty), then given its header, then record 1, in turn.
  struct Case {
    const char* what;
    size_t albumBytes;  // DISCARIA.DAT cut to this length
    int indexesLeft;    // of the album indexes made before it stopped
    int64_t songBytes;  // AUDTITLE.DAT cut to this length (-1: not made yet)
  };
  const Case cases[] = {
      {"the album file made, nothing written", 0, 0, -1},
      {"the album file with its header alone", 272, 0, -1},
      {"the album indexes made, record 1 not yet", 272, 7, -1},
      {"the song-title file made, nothing written", 544, 7, 0},
  };
  for (const Case& k : cases) {
    AudioRig rig;
    rig.backend.PushKeys({'y', kF9});
    ASSERT_EQ(rig.RunAudio(), 0);
    rig.dir.Write("DISCARIA.DAT", rig.dir.Read("DISCARIA.DAT").substr(0, k.albumBytes));
    for (int i = 1 + k.indexesLeft; i < 8; ++i) {
      std::remove(rig.dir.File(kCatalogueFiles[i]).c_str());
    }
    std::remove(rig.dir.File("AUDTITLE.NDX").c_str());
    if (k.songBytes < 0) {
      std::remove(rig.dir.File("AUDTITLE.DAT").c_str());
    } else {
      rig.dir.Write("AUDTITLE.DAT", rig.dir.Read("AUDTITLE.DAT").substr(0, k.songBytes));
    }
    rig.dir.Write("DISCARIA.OPN", "open");

    rig.backend.PushKeys({'x', kF9});  // the key after the repair, then quit
    EXPECT_EQ(rig.RunAudio(), 0) << k.what;
    EXPECT_TRUE(rig.backend.Showed("REPAIRED: 0 albums")) << k.what;
    EXPECT_TRUE(rig.backend.Showed("Record: 1/0")) << k.what;
    EXPECT_FALSE(rig.dir.Exists("VANTREX.ERR")) << k.what;
    for (const char* name : kCatalogueFiles) EXPECT_TRUE(rig.dir.Exists(name)) << k.what << name;
    // Each data file: the header and the free record 1, as when it is made.
    EXPECT_EQ(rig.dir.Read("DISCARIA.DAT").size(), 2u * 272) << k.what;
    EXPECT_EQ(rig.dir.Read("AUDTITLE.DAT").size(), 2u * 905) << k.what;
    EXPECT_TRUE(catalog::CheckCatalogue(rig.env, "").Sound()) << k.what;
    ExpectCatalogueClosed(rig);
  }
}

// Runs the allocation-failure handler the program installed, as a failed
// allocation would, during the program's second wait (the first is the
// start-up pause; the second, the chime of a key without a meaning).
class FailingAllocation : public platform::EnvWrapper {
 public:
  using EnvWrapper::EnvWrapper;
  void SleepMs(int64_t ms) override {
    if (++sleeps == 2) {
      if (std::new_handler handler = std::get_new_handler()) handler();
    }
    EnvWrapper::SleepMs(ms);
  }
  int sleeps = 0;
};

TEST(Shutdown, AFailedAllocationClosesTheCatalogueAndEnds) {
  AudioRig rig;
  rig.backend.PushKeys({'y', kF9});
  ASSERT_EQ(rig.RunAudio(), 0);
  FailingAllocation env(&rig.env);
  console::Console con(env, rig.backend, rig.ticks);
  rig.backend.PushKey('x');
  EXPECT_EQ(rig.RunAudio(con), 0);
  EXPECT_EQ(env.sleeps, 2);
  EXPECT_EQ(con.Screen().RowBytes(11).substr(23, 33), "CLOSING ALL FILES, PLEASE WAIT...");
  EXPECT_EQ(con.Screen().At(30, 11).attr, 0x07);
  EXPECT_EQ(con.Screen().RowBytes(1), std::string(80, ' '));
  ExpectCatalogueClosed(rig);
  EXPECT_EQ(std::get_new_handler(), nullptr);
}

}  // namespace
}  // namespace shell
