// discprep run in-process on the headless console: the screens it shows and
// the AUDIO.CFG it leaves behind.
#include "setup/discprep.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "config/config_record.h"
#include "console/headless_rig.h"
#include "console/key_codes.h"
#include "platform/dos_error.h"
#include "platform/signals.h"

namespace setup {
namespace {

using config::RecordBytes;
using console::ColorAttr;

constexpr int kClosedTerminal = 128 + SIGHUP;
constexpr uint8_t kBoxTopLeftDouble = 201, kBoxBottomRightDouble = 188, kBoxTopLeftSingle = 218;

// The headless backend keeping every screen it was shown, so a test can look
// at screens that later ones covered.
class RecordingBackend : public console::HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;
  void Present(const console::CellBuffer& screen, int col, int row,
               console::CursorShape shape) override {
    HeadlessBackend::Present(screen, col, row, shape);
    if (screens.empty() || !(screens.back().cells == screen.cells)) screens.push_back(screen);
  }
  std::vector<console::CellBuffer> screens;
};

std::string Text(const RecordBytes& b) {
  return std::string(b.begin(), b.end());
}

// A record as an older run might have left it: every field set to something
// other than the defaults and the bytes after every length non-zero.
RecordBytes OldRecord() {
  RecordBytes b;
  for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>(i * 7 + 1);
  config::PutDataPath(b, "D:\\OLD\\");
  config::PutPrinterPort(b, "LPT2");
  for (size_t i = 0; i < config::kPrinterCodeCount; ++i) {
    config::PutPrinterCode(b, static_cast<config::PrinterCodeId>(i), std::string{9, 9});
  }
  for (size_t k = 0; k < config::kClassNameCount; ++k) {
    config::PutClassName(b, k, "Old" + std::to_string(k));
  }
  return b;
}

// One discprep run: its directory, console and screens.
class Session {
 public:
  void Keys(std::initializer_list<console::Key> keys) { backend.PushKeys(keys); }
  void Type(std::string_view text) { backend.PushText(text); }
  int RunSession() {
    return rig.Run([&] { RunDiscprep(con); });
  }
  void WriteFile(const std::string& bytes) { rig.dir.Write("AUDIO.CFG", bytes); }
  std::string File() const { return rig.dir.Read("AUDIO.CFG"); }
  config::ConfigRecord Saved() const {
    std::string f = File();
    EXPECT_EQ(f.size(), config::kRecordSize);
    f.resize(config::kRecordSize);
    return config::Decode(reinterpret_cast<const uint8_t*>(f.data()));
  }
  // Whether some screen shown during the run held `text` at (col,row), in
  // `attr` when given.
  bool Shown(int col, int row, std::string_view text, int attr = -1) const {
    for (const console::CellBuffer& s : backend.screens) {
      if (s.RowBytes(row).substr(col - 1, text.size()) != text) continue;
      if (attr < 0 || s.At(col, row).attr == attr) return true;
    }
    return false;
  }
  bool ShownCentred(int row, std::string_view text, int attr) const {
    return Shown(40 - static_cast<int>(text.size()) / 2, row, text, attr);
  }

  console::HeadlessRig rig;
  RecordingBackend backend{rig.env};
  console::Console con{rig.env, backend, rig.ticks};
};

class DiscprepTest : public ::testing::Test, public Session {};

TEST_F(DiscprepTest, NewFileIsWrittenOnlyAtQuitAsOneZeroRecord) {
  Keys({' ', 'q'});
  EXPECT_EQ(RunSession(), 0);
  EXPECT_TRUE(ShownCentred(9, "PRINTER SETUP ROUTINE", ColorAttr(14, 1)));
  EXPECT_TRUE(
      ShownCentred(15, "and bracket with a space.  For example, 27 120 1 00", ColorAttr(14, 1)));
  EXPECT_TRUE(ShownCentred(17, "Press any key when ready...", ColorAttr(15, 1)));
  EXPECT_TRUE(ShownCentred(12, "FILE NOT FOUND, CREATING A NEW ONE...", ColorAttr(3, 0)));
  EXPECT_TRUE(ShownCentred(25, "FILE, \"AUDIO.CFG\" SAVED.", ColorAttr(14, 0)));
  EXPECT_EQ(File(), std::string(config::kRecordSize, '\0'));
  EXPECT_GE(rig.env.SleptMs(), 2000);  // the two pauses of a second, and the growing window
  EXPECT_EQ(con.Screen().RowBytes(25), std::string(80, ' '));  // cleared at the end
}

TEST_F(DiscprepTest, StartWindowAndMenuAndNoFileUntilQuit) {
  Keys({' ', 'x', console::kF1});  // then the terminal closes at the menu
  EXPECT_EQ(RunSession(), kClosedTerminal);
  EXPECT_FALSE(rig.dir.Exists("AUDIO.CFG"));
  EXPECT_FALSE(rig.dir.Exists("AUDIO.CFG.new"));
  bool windowSeen = false;
  for (const console::CellBuffer& s : backend.screens) {
    windowSeen |= s.At(3, 7).ch == kBoxTopLeftDouble && s.At(77, 18).ch == kBoxBottomRightDouble &&
                  s.At(3, 7).attr == ColorAttr(14, 1) && s.At(4, 7).ch == 205;
  }
  EXPECT_TRUE(windowSeen);
  // The menu, still on screen when the terminal closed.
  const std::string menu = "E)dit Tables     P)rinter Setup     D)rive/path     Q)uit";
  EXPECT_EQ(con.Screen().RowBytes(25).substr(40 - menu.size() / 2 - 1, menu.size()), menu);
  EXPECT_EQ(con.Screen().At(40 - menu.size() / 2, 25).attr, ColorAttr(1, 0));
  EXPECT_EQ(con.Screen().At(2, 2).ch, kBoxTopLeftSingle);
  EXPECT_EQ(con.Screen().At(2, 2).attr, ColorAttr(2, 0));
  EXPECT_EQ(con.CursorCol(), 77);
  EXPECT_EQ(con.CursorRow(), 25);
  EXPECT_TRUE(backend.Tones().empty());  // other keys are ignored without a sound
}

TEST_F(DiscprepTest, ExistingFileWithQAtOnceKeepsItsFirstRecordByteForByte) {
  const RecordBytes old = OldRecord();
  WriteFile(Text(old) + Text(RecordBytes{}));
  Keys({' ', 'Q'});
  EXPECT_EQ(RunSession(), 0);
  EXPECT_EQ(File(), Text(old));
  EXPECT_FALSE(Shown(2, 12, "FILE NOT FOUND"));
}

// A file shorter than one record holds no settings: it is treated as a new
// one and replaced at Quit.
TEST_F(DiscprepTest, FileWithoutACompleteRecordStartsAsANewOne) {
  WriteFile(std::string(100, 'x'));
  Keys({' ', 'E', console::kF10, 'Q'});
  EXPECT_EQ(RunSession(), 0);
  EXPECT_TRUE(ShownCentred(12, "FILE NOT FOUND, CREATING A NEW ONE...", ColorAttr(3, 0)));
  EXPECT_EQ(Saved().classNames[0], "Anthology");
}

TEST_F(DiscprepTest, EnterOnEveryPrinterLineKeepsTheFilesValues) {
  RecordBytes old = OldRecord();
  config::PutPrinterPort(old, "REPORT.PRN");  // longer than its field
  WriteFile(Text(old));
  Keys({' ', 'P'});
  Keys({console::kAltD, ' ', console::kEnter});  // Formfeed: one blank empties the code
  Keys({console::kAltD, console::kEnter});       // Near Letter Quality: emptied, the default
  Keys({console::kEsc});                         // Draft Mode: Esc keeps it too
  for (int i = 0; i < 12; ++i) Keys({console::kEnter});
  Keys({'Q'});
  EXPECT_EQ(RunSession(), 0);
  RecordBytes expected = old;
  config::PutPrinterCode(expected, config::FormFeedCode, "");
  config::PutPrinterCode(expected, config::NlqCode, std::string{27, 120, 1});
  EXPECT_EQ(File(), Text(expected));  // nothing else changed
  // Each new value starts with the file's value, as discprep shows codes.
  EXPECT_TRUE(Shown(51, 7, "9 9 ", ColorAttr(15, 0)));
  EXPECT_TRUE(Shown(51, 19, "REPO", ColorAttr(15, 0)));
}

TEST_F(DiscprepTest, OnANewFileEnterOnEveryPrinterLineStoresTheDefaults) {
  Keys({' ', 'P'});
  for (int i = 0; i < 15; ++i) Keys({console::kEnter});
  Keys({'Q'});
  EXPECT_EQ(RunSession(), 0);

  const std::string defaults[config::kPrinterCodeCount] = {
      {12},        {27, 120, 1}, {27, 120, 0}, {27, 80}, {27, 77}, {27, 103}, {27, 87, 1},
      {27, 87, 0}, {27, 45, 1},  {27, 45, 0},  {15},     {18},     {27, 69},  {27, 70}};
  RecordBytes expected{};
  for (size_t i = 0; i < config::kPrinterCodeCount; ++i) {
    config::PutPrinterCode(expected, static_cast<config::PrinterCodeId>(i), defaults[i]);
  }
  config::PutPrinterPort(expected, "LPT1");
  EXPECT_EQ(File(), Text(expected));  // nothing else changed

  EXPECT_TRUE(ShownCentred(1, "PRINTER SETUP ROUTINES", ColorAttr(4, 0)));
  EXPECT_TRUE(Shown(15, 5, "Formfeed: 12", ColorAttr(14, 0)));
  EXPECT_TRUE(Shown(4, 6, "Near Letter Quality: 27 120 01", ColorAttr(14, 0)));
  EXPECT_TRUE(Shown(3, 18, "Emphasized print OFF: 27 70", ColorAttr(14, 0)));
  EXPECT_TRUE(Shown(3, 19, "Printer Port: LPT1", ColorAttr(14, 0)));
  EXPECT_TRUE(Shown(40, 19, "New Value? ", ColorAttr(8, 0)));
}

TEST_F(DiscprepTest, TypedPrinterValuesAreParsedAndCutToTheirFields) {
  Keys({' ', 'P'});
  Type("1 1 1 1 1 1 1 1\r");  // fifteen characters: eight bytes of 1
  Type("27,120\r");           // not a number: the byte 0
  Type("99");
  Keys({console::kEsc});           // Esc counts as an empty entry: the default
  Type("300 -1 1234567890123\r");  // the field takes fifteen characters
  for (int i = 0; i < 10; ++i) Keys({console::kEnter});
  Type("prn:x\r");  // the port is taken as typed, four characters
  Keys({'Q'});
  EXPECT_EQ(RunSession(), 0);
  const config::ConfigRecord rec = Saved();
  EXPECT_EQ(rec.printerCodes[config::FormFeedCode], std::string(8, '\x01'));
  EXPECT_EQ(rec.printerCodes[config::NlqCode], std::string(1, '\0'));
  EXPECT_EQ(rec.printerCodes[config::DraftCode], (std::string{27, 120, 0}));
  EXPECT_EQ(rec.printerCodes[config::Pitch10Code],
            (std::string{44, '\xff', 0}));  // "300 -1 12345678"
  EXPECT_EQ(rec.printerPort, "prn:");
}

TEST_F(DiscprepTest, DrivePathBuildsTheDataPath) {
  struct Case {
    const char* name;
    std::vector<std::string> runs;  // keys typed in each D)rive/path
    std::string dataPath;
  };
  const Case cases[] = {
      {"drive and directory", {"c\r\\music\r"}, "C:\\MUSIC\\"},
      {"empty directory", {"c\r\r"}, "C:\\"},
      {"both empty: beside AUDIO.CFG", {"\r\r"}, ""},
      {"a directory without a drive", {"\r\\music\r"}, "\\MUSIC\\"},
      {"a closing \\ typed", {"c\r\\music\\\r"}, "C:\\MUSIC\\"},
      {"twice, Enter keeps it", {"c\r\\music\r", "\r\r"}, "C:\\MUSIC\\"},
      {"Esc keeps the previous texts", {"c\r\\music\r", "x\x1b\\other\x1b"}, "C:\\MUSIC\\"},
      {"the longest mask that works",
       {"c\r" + std::string(51, 'd') + "\r"},
       "C:" + std::string(51, 'D') + "\\"},
      // Refused (a key takes the message away): the new file's path stays empty.
      {"one character more", {"c\r" + std::string(52, 'd') + "\r "}, ""},
      {"overlong directory", {"c\r" + std::string(70, 'd') + "\r "}, ""},
  };
  for (const Case& c : cases) {
    Session t;
    t.Keys({' '});
    for (const std::string& run : c.runs) {
      t.Keys({'D'});
      t.Type(run);
    }
    t.Keys({'Q'});
    EXPECT_EQ(t.RunSession(), 0) << c.name;
    EXPECT_EQ(t.Saved().dataPath, c.dataPath) << c.name;
  }
}

TEST_F(DiscprepTest, DrivePathShowsItsPromptsAndTheMask) {
  Keys({' ', 'D'});
  Type("c\r\\music\r");
  Keys({'D', console::kEnter, console::kEnter, 'Q'});
  EXPECT_EQ(RunSession(), 0);
  const int yellowOnBlack = ColorAttr(14, 0);
  EXPECT_TRUE(Shown(5, 10, "Enter Drive where data files are located: C", yellowOnBlack));
  EXPECT_TRUE(Shown(5, 11, "Enter the Directory Path for the files:", yellowOnBlack));
  EXPECT_TRUE(Shown(30, 13, "Your File Mask is C:\\MUSIC\\ ", yellowOnBlack));
  EXPECT_TRUE(Shown(5, 12, "\\MUSIC ", yellowOnBlack));  // the second run starts from it
  EXPECT_FALSE(Shown(30, 13, "Your File Mask is C:\\MUSIC\\\\", yellowOnBlack));
}

TEST_F(DiscprepTest, DrivePathStartsFromTheFilesDataPath) {
  WriteFile(Text(OldRecord()));  // DataPath "D:\OLD\" in the file
  Keys({' ', 'D', console::kEnter, console::kEnter});
  Keys({'D', console::kAltD, console::kEnter, console::kAltD, console::kEnter, 'Q'});
  EXPECT_EQ(RunSession(), 0);
  const int yellowOnBlack = ColorAttr(14, 0);
  EXPECT_TRUE(Shown(5, 10, "Enter Drive where data files are located: D", yellowOnBlack));
  EXPECT_TRUE(Shown(5, 12, "\\OLD ", yellowOnBlack));
  EXPECT_TRUE(Shown(30, 13, "Your File Mask is D:\\OLD\\ ", yellowOnBlack));
  EXPECT_EQ(Saved().dataPath, "");  // both emptied the second time
}

// A longer mask would cut the data file names short (AUDTITLE.DAT and
// AUDTITLE.NDX both AUDTITLE): it is refused with the reason and the limit.
TEST_F(DiscprepTest, DrivePathRefusesAMaskTooLongForTheFileNames) {
  WriteFile(Text(OldRecord()));
  Keys({' ', 'D', console::kAltD});
  Type("c\r");
  Keys({console::kAltD});
  Type(std::string(55, 'd') + "\r");
  Keys({' ', 'Q'});
  EXPECT_EQ(RunSession(), 0);
  const int lightRedOnBlack = ColorAttr(12, 0);
  EXPECT_TRUE(
      Shown(5, 15, "This mask has 58 characters; it may have 54 at most,", lightRedOnBlack));
  EXPECT_TRUE(Shown(5, 17, "The data path is not changed.", lightRedOnBlack));
  EXPECT_EQ(Saved().dataPath, "D:\\OLD\\");
}

TEST_F(DiscprepTest, EditTablesOnANewFileStartsFromTheBuiltInNamesAndKeepsItsEdits) {
  Keys({' ', 'E', 'X', console::kF10, 'E', console::kF10, 'Q'});
  EXPECT_EQ(RunSession(), 0);
  const std::string names[config::kClassNameCount] = {"XAnthology",
                                                      "",
                                                      "Classical",
                                                      "Country",
                                                      "",
                                                      "Folk",
                                                      "",
                                                      "Religious",
                                                      "",
                                                      "Jazz",
                                                      "",
                                                      "",
                                                      "Miscellaneous",
                                                      "",
                                                      "Original Cast",
                                                      "",
                                                      "",
                                                      "Rock",
                                                      "Spoken",
                                                      "",
                                                      "",
                                                      "",
                                                      "",
                                                      "",
                                                      "",
                                                      "",
                                                      ""};
  const config::ConfigRecord rec = Saved();
  for (size_t k = 0; k < config::kClassNameCount; ++k) EXPECT_EQ(rec.classNames[k], names[k]) << k;
}

TEST_F(DiscprepTest, EditTablesShowsTheFormAndItsLabels) {
  WriteFile(Text(OldRecord()));
  Keys({' ', 'E'});  // the terminal closes in the form
  EXPECT_EQ(RunSession(), kClosedTerminal);
  EXPECT_TRUE(ShownCentred(1, "CLASS TABLE SETUP", ColorAttr(4, 0)));
  const int label = ColorAttr(7, 0);
  EXPECT_EQ(con.Screen().RowBytes(4).substr(7, 7), "A) Old0");
  EXPECT_EQ(con.Screen().RowBytes(4).substr(43, 8), "B) Old1\xFA");  // idle, empty positions 250
  EXPECT_EQ(con.Screen().At(44, 4).attr, label);
  EXPECT_EQ(con.Screen().At(11, 4).attr, ColorAttr(0, 5));  // active
  EXPECT_EQ(con.Screen().At(47, 4).attr, ColorAttr(7, 0));  // idle
  EXPECT_EQ(con.Screen().RowBytes(16).substr(7, 9), "Y) Old24\xFA");
  EXPECT_EQ(con.Screen().RowBytes(16).substr(43, 9), "Z) Old25\xFA");
  EXPECT_EQ(con.Screen().RowBytes(17).substr(7, 9), "A1)Old26\xFA");
  EXPECT_EQ(con.Screen().At(8, 17).attr, label);
}

TEST_F(DiscprepTest, EscKeepsTheFieldsLeftAndDropsTheActiveEdit) {
  WriteFile(Text(OldRecord()));
  Keys({' ', 'E'});
  Keys({'Z', console::kTab});                         // A: "ZOld0", stored on leaving
  Keys({console::kUp, console::kUp});                 // to A1 by the wrap
  Keys({console::kAltD, 'O', 'p', console::kEnter});  // A1: "Op", Enter wraps to A
  Keys({console::kShiftTab, console::kShiftTab});     // back to Z
  Keys({console::kEnd, 'X', console::kEsc});          // Z: the pending "Old25X" is dropped
  Keys({'Q'});
  EXPECT_EQ(RunSession(), 0);
  const config::ConfigRecord rec = Saved();
  EXPECT_EQ(rec.classNames[0], "ZOld0");
  EXPECT_EQ(rec.classNames[25], "Old25");
  EXPECT_EQ(rec.classNames[26], "Op");
  EXPECT_TRUE(backend.Tones().empty());  // the form beep is off
}

// Counted string `text` at `offset` in a zero-filled record.
void PutAt(RecordBytes& b, size_t offset, const std::string& text) {
  b[offset] = static_cast<uint8_t>(text.size());
  for (size_t i = 0; i < text.size(); ++i) b[offset + 1 + i] = static_cast<uint8_t>(text[i]);
}

TEST_F(DiscprepTest, ASessionOfAllThreeCommandsWritesEveryField) {
  Keys({' ', 'D'});
  Type("e\r\\cds\r");
  Keys({'P'});
  Type("12 13\r");
  for (int i = 0; i < 13; ++i) Keys({console::kEnter});
  Type("LPT2\r");
  Keys({'E', console::kDel, console::kDel});  // A: "thology"
  Keys({console::kDown});
  Type("Blues");  // B
  Keys({console::kF10, 'Q'});
  EXPECT_EQ(RunSession(), 0);

  RecordBytes expected{};
  PutAt(expected, 0, "E:\\CDS\\");
  PutAt(expected, 61, "LPT2");
  const std::string codes[] = {{12, 13},  {27, 120, 1}, {27, 120, 0}, {27, 80},    {27, 77},
                               {27, 103}, {27, 87, 1},  {27, 87, 0},  {27, 45, 1}, {27, 45, 0},
                               {15},      {18},         {27, 69},     {27, 70}};
  for (size_t i = 0; i < 14; ++i) PutAt(expected, 77 + 16 * i, codes[i]);
  const std::string classes[27] = {"thology", "Blues", "Classical",     "Country", "",
                                   "Folk",    "",      "Religious",     "",        "Jazz",
                                   "",        "",      "Miscellaneous", "",        "Original Cast",
                                   "",        "",      "Rock",          "Spoken"};
  for (size_t k = 0; k < 27; ++k) PutAt(expected, 301 + 14 * k, classes[k]);
  EXPECT_EQ(File(), Text(expected));
}

TEST_F(DiscprepTest, ARunEndedBeforeQuitLeavesTheOldFileAsItWas) {
  const std::string old = Text(OldRecord()) + "trailing";
  WriteFile(old);
  Keys({' ', 'D'});
  Type("c\r\\new\r");
  Keys({'E', console::kF10, 'P', console::kEnter});  // the terminal closes in P)rinter Setup
  EXPECT_EQ(RunSession(), kClosedTerminal);
  EXPECT_EQ(File(), old);
  EXPECT_FALSE(rig.dir.Exists("AUDIO.CFG.new"));
}

TEST_F(DiscprepTest, AStopFromOutsideNamesTheSettingsFile) {
  WriteFile(Text(OldRecord()));
  Keys({' '});
  testing::internal::CaptureStderr();
  int code = rig.Run([&] {
    platform::RaiseStopSignal(SIGTERM);
    RunDiscprep(con);
  });
  platform::ClearStopSignal();
  EXPECT_EQ(code, 128 + SIGTERM);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "DISCARIA: ended by signal 15; AUDIO.CFG was left as it was.\n");
  EXPECT_EQ(File(), Text(OldRecord()));
}

TEST_F(DiscprepTest, AFileThatCannotBeWrittenStopsWithTheDosError) {
  struct Case {
    const char* name;
    const char* directory;  // made where a file is expected
    bool oldFile;
  };
  const Case cases[] = {
      {"temporary file blocked", "AUDIO.CFG.new", true},
      {"AUDIO.CFG a directory", "AUDIO.CFG", false},  // opens as "not found", fails at Quit
  };
  for (const Case& c : cases) {
    Session t;
    if (c.oldFile) t.WriteFile(Text(OldRecord()));
    std::filesystem::create_directory(t.rig.dir.File(c.directory));
    t.Keys({' ', 'Q'});
    std::string message;
    int code = t.rig.Run([&] {
      try {
        RunDiscprep(t.con);
      } catch (const platform::ProgramStop& stop) {
        message = stop.Message();
        throw;
      }
    });
    EXPECT_EQ(code, dos::kAccessDenied) << c.name;
    EXPECT_NE(message.find("AUDIO.CFG"), std::string::npos) << c.name << ": " << message;
    EXPECT_FALSE(t.ShownCentred(25, "FILE, \"AUDIO.CFG\" SAVED.", ColorAttr(14, 0))) << c.name;
    if (c.oldFile) {
      EXPECT_EQ(t.File(), Text(OldRecord())) << c.name;
    }
  }
}

}  // namespace
}  // namespace setup
