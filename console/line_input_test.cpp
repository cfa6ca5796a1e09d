// The one-line readers: every key they take, what they store and what the
// field looks like while and after it is read.
#include "console/line_input.h"

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include "console/headless_rig.h"

namespace console {
namespace {

// Scripts that stop without Enter or Esc leave the reader waiting, and the run ends with this
// status; a read that ends by itself returns 0.
constexpr int kStoppedByEndOfScript = 128 + SIGHUP;  // the ended script reads as a hang-up

// While a field is being edited, each of the n empty positions shows kFieldFillChar.
std::string Fill(int n) {
  return std::string(n, static_cast<char>(kFieldFillChar));
}

// Counts only the refusal tones; together with the total count of tones, this shows that no other
// tone sounded.
int CountTones(const HeadlessRig& rig, int hz, int ms) {
  int n = 0;
  for (const auto& t : rig.backend.Tones()) n += (t.hz == hz && t.ms == ms) ? 1 : 0;
  return n;
}

struct ReadCase {
  const char* what;
  std::string start;
  int width;
  std::vector<Key> keys;
  std::string stored;
  int status;
  int refused;  // 500 Hz tones
};

TEST(ReadText, EveryEditingKey) {
  // In "other keys refused", 130 and 200 are given as keys and not as Key::Typed, so they are not
  // text: all six keys before 'a' sound a tone.
  const std::vector<ReadCase> cases = {
      {"typing then Enter", "", 10, {'a', 'b', 'c', kEnter}, "abc", 1, 0},
      {"Esc keeps the text", "old", 10, {'x', kEsc}, "old", 0, 0},
      {"overtype at the start", "abcd", 10, {kHome, 'X', 'Y', kEnter}, "XYcd", 1, 0},
      {"Ins switches to insert", "abcd", 10, {kIns, kHome, 'X', 'Y', kEnter}, "XYabcd", 1, 0},
      {"Ins twice is overtype", "abcd", 10, {kIns, kIns, kHome, 'X', kEnter}, "Xbcd", 1, 0},
      {"cursor starts after the text", "ab", 10, {'c', kEnter}, "abc", 1, 0},
      {"Left", "abcd", 10, {kLeft, kLeft, 'Z', kEnter}, "abZd", 1, 0},
      {"Right", "abcd", 10, {kHome, kRight, 'Z', kEnter}, "aZcd", 1, 0},
      {"Right at the end refused", "ab", 10, {kRight, kEnter}, "ab", 1, 1},
      {"Left at the start refused", "ab", 10, {kHome, kLeft, kEnter}, "ab", 1, 1},
      {"Home and End", "abcd", 10, {kHome, kEnd, 'e', kEnter}, "abcde", 1, 0},
      {"Backspace", "abcd", 10, {kLeft, kBackspace, kEnter}, "abd", 1, 0},
      {"Backspace at the start refused", "abcd", 10, {kHome, kBackspace, kEnter}, "abcd", 1, 1},
      {"Del", "abcd", 10, {kHome, kDel, kEnter}, "bcd", 1, 0},
      {"Del at the end refused", "abcd", 10, {kDel, kEnter}, "abcd", 1, 1},
      {"Alt-D empties", "abcd", 10, {kAltD, 'x', kEnter}, "x", 1, 0},
      {"overtype past the last position refused", "abc", 3, {'d', kEnter}, "abc", 1, 1},
      {"insert into a full field refused", "abc", 3, {kIns, kHome, 'z', kEnter}, "abc", 1, 1},
      {"other keys refused", "", 10, {kF1, kUp, kTab, 130, 200, kAltE, 'a', kEnter}, "a", 1, 6},
      {"all of 32..126 taken", "", 3, {' ', '~', '!', kEnter}, " ~!", 1, 0},
      // Letters typed as text whose numbers are also Alt-D, Shift-Tab and
      // Left, and a box line: text, taken as they are.
      {"code page 437 text taken",
       "",
       10,
       {Key::Typed(kAltD), Key::Typed(kShiftTab), Key::Typed(kLeft), Key::Typed(0xC4), kEnter},
       "\xA0\x8F\xCB\xC4",
       1,
       0},
      {"a character outside the code page refused",
       "ab",
       10,
       {Key::Typed(kOutsideCp437), kEnter},
       "ab",
       1,
       1},
      {"trailing blanks kept", "", 10, {'a', ' ', ' ', kEnter}, "a  ", 1, 0},
      {"long text cut to the field", "abcdefghijkl", 10, {kEnter}, "abcdefghij", 1, 0},
  };
  // Each case gets a fresh rig, so that neither tones nor screen contents carry over from one case
  // to the next.
  for (const ReadCase& c : cases) {
    HeadlessRig rig;
    for (Key k : c.keys) rig.backend.PushKey(k);
    std::string text = c.start;
    int status = -1;
    // Every script ends with Enter or Esc, so the run ends by itself with 0.
    EXPECT_EQ(rig.Run([&] { ReadText(rig.con, 5, 3, c.width, 14, 4, text, status); }), 0) << c.what;
    EXPECT_EQ(text, c.stored) << c.what;
    EXPECT_EQ(status, c.status) << c.what;
    EXPECT_EQ(CountTones(rig, 500, 50), c.refused) << c.what;
    EXPECT_EQ(rig.backend.Tones().size(), static_cast<size_t>(c.refused)) << c.what;
  }
}

// No Enter follows "ab", so the run stops in the middle of the edit and the screen keeps the field
// as it looks while being edited.
TEST(ReadText, FieldWhileEditingShowsFillAndModeCursor) {
  HeadlessRig rig;
  rig.backend.PushText("ab");
  std::string text;
  int status = -1;
  EXPECT_EQ(rig.Run([&] { ReadText(rig.con, 5, 3, 10, 14, 4, text, status); }),
            kStoppedByEndOfScript);
  EXPECT_EQ(rig.TextAt(5, 3, 10), "ab" + Fill(8));
  // ColorAttr(14, 4) gives 0x4E: background in the high nibble, foreground in the low nibble.
  EXPECT_EQ(rig.AttrAt(5, 3), 0x4E);
  EXPECT_EQ(rig.AttrAt(14, 3), 0x4E);
  EXPECT_EQ(rig.TextAt(15, 3, 1), " ");  // nothing beyond the field
  // Column 5 plus the two typed characters.
  EXPECT_EQ(rig.con.CursorCol(), 7);
  EXPECT_EQ(rig.con.GetCursorShape(), CursorShape::kBlock);  // overtype

  // Ins, then Home, in a full 3-wide field: the cursor is on the first position (column 5), and
  // insert mode shows an underline.
  HeadlessRig insert;
  insert.backend.PushKeys({kIns, kHome});
  std::string full = "abc";
  insert.Run([&] { ReadText(insert.con, 5, 3, 3, 14, 4, full, status); });
  EXPECT_EQ(insert.con.GetCursorShape(), CursorShape::kUnderline);
  EXPECT_EQ(insert.con.CursorCol(), 5);
}

TEST(ReadText, FieldAfterTheReadShowsTheResultWithBlankFill) {
  struct Case {
    std::vector<KeyCode> keys;
    std::string shown;
  };
  // Enter shows the stored text and Esc shows the old one; in both cases the empty positions are
  // blank once the read is over.
  for (const Case& c :
       {Case{{'x', 'y', kEnter}, "oldxy     "}, Case{{'x', 'y', kEsc}, "old       "}}) {
    HeadlessRig rig;
    for (KeyCode k : c.keys) rig.backend.PushKey(k);
    // The cursor is hidden beforehand, so the test sees the shape given back and not some default.
    rig.con.HideCursor();
    std::string text = "old";
    int status = -1;
    rig.Run([&] { ReadText(rig.con, 51, 5, 10, 15, 0, text, status); });
    EXPECT_EQ(rig.TextAt(51, 5, 10), c.shown);
    // Column 60 is the field's last position (51 + 9), drawn in ColorAttr(15, 0).
    EXPECT_EQ(rig.AttrAt(60, 5), 0x0F);
    EXPECT_EQ(rig.con.GetCursorShape(), CursorShape::kHidden);  // given back
  }
}

TEST(AskYesNo, YesNoAndEsc) {
  struct Case {
    bool start;
    KeyCode key;
    bool answer;
    const char* shown;
  };
  // Esc leaves both the answer and the shown letter as they started.
  for (Case c :
       {Case{false, 'y', true, "Y"}, Case{false, 'Y', true, "Y"}, Case{true, 'n', false, "N"},
        Case{true, 'N', false, "N"}, Case{true, kEsc, true, "Y"}, Case{false, kEsc, false, "N"}}) {
    HeadlessRig rig;
    rig.backend.PushKey(c.key);
    bool answer = c.start;
    EXPECT_EQ(rig.Run([&] { AskYesNo(rig.con, 26, 21, "Include Song Titles? (Y/N) ", 0, answer); }),
              0);
    EXPECT_EQ(answer, c.answer) << c.key;
    EXPECT_EQ(rig.TextAt(53, 21, 1), c.shown) << c.key;
    EXPECT_TRUE(rig.backend.Tones().empty());
  }
}

TEST(AskYesNo, OtherKeysRefusedAndDefaultColours) {
  HeadlessRig rig;
  // All four keys are refused, Enter and the blank among them, and the run stops when the script
  // runs out.
  rig.backend.PushKeys({'x', kEnter, kF1, ' '});
  bool answer = false;
  EXPECT_EQ(rig.Run([&] { AskYesNo(rig.con, 26, 21, "Sure? ", 0, answer); }),
            kStoppedByEndOfScript);
  EXPECT_EQ(CountTones(rig, 500, 50), 4);
  EXPECT_EQ(rig.TextAt(26, 21, 7), "Sure? N");
  EXPECT_EQ(rig.AttrAt(26, 21), 0x0F);  // white on black
  EXPECT_EQ(rig.AttrAt(32, 21), 0x70);  // black on light grey
  EXPECT_EQ(rig.con.CursorCol(), 32);
  EXPECT_EQ(rig.con.CursorRow(), 21);
}

TEST(AskYesNo, ColoursSetForTheRestOfTheRun) {
  HeadlessRig rig;
  // Set once, the colours serve both calls: the prompt in 0x1F and the field in 0x4E.
  SetYesNoColours(rig.con, 14, 4, 15, 1);
  for (int i = 0; i < 2; ++i) {
    rig.backend.PushKey('y');
    bool answer = false;
    rig.Run([&] { AskYesNo(rig.con, 26, 21 - i, "Include Song Titles? (Y/N) ", 0, answer); });
    EXPECT_EQ(rig.AttrAt(26, 21 - i), 0x1F);
    EXPECT_EQ(rig.AttrAt(53, 21 - i), 0x4E);
  }
}

TEST(AskText, PromptThenAnUpperCasingField) {
  HeadlessRig rig;
  InputColours& colours = rig.con.Input();
  // The prompt and the field get the same colours, so both check as 0x0E.
  colours.linePromptFg = colours.lineFieldFg = 14;
  colours.linePromptBg = colours.lineFieldBg = 0;
  // e-acute has a capital in code page 437, a-acute has none.
  rig.backend.PushKeys({kBackspace, 's', 'i', 'c', Key::Typed(0x82), Key::Typed(0xA0), kEnter});
  // "\mu" starts as "\MU" with the cursor after it; Backspace drops the U, "sic" comes in
  // upper-cased, 0x82 becomes 0x90 and 0xA0 stays.
  std::string dir = "\\mu";
  int status = -1;
  EXPECT_EQ(rig.Run([&] { AskText(rig.con, 5, 10, 60, "Path: ", 0, dir, status); }), 0);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(dir, "\\MSIC\x90\xA0");
  // Fourteen cells: the 6-character prompt, the 7 stored characters and one blank empty position.
  EXPECT_EQ(rig.TextAt(5, 10, 14), "Path: \\MSIC\x90\xA0 ");
  EXPECT_EQ(rig.AttrAt(5, 10), 0x0E);
  EXPECT_EQ(rig.AttrAt(11, 10), 0x0E);
}

TEST(AskText, FieldRightAfterThePromptAndEscKeepsTheText) {
  HeadlessRig rig;
  // Width 1: "c" is shown as "C" with the cursor after it, so 'd' is refused in overtype and the
  // script ends with the read still open.
  rig.backend.PushKeys({'d'});
  std::string drive = "c";
  int status = -1;
  const std::string prompt = "Enter Drive where data files are located: ";
  EXPECT_EQ(rig.Run([&] { AskText(rig.con, 5, 10, 1, prompt, 0, drive, status); }),
            kStoppedByEndOfScript);
  EXPECT_EQ(rig.TextAt(47, 10, 1), "C");  // upper-cased first, overtype at the end refused
  EXPECT_EQ(CountTones(rig, 500, 50), 1);

  // On the same rig, Alt-D and 'd' are then abandoned with Esc: drive keeps its lower-case "c",
  // and the field is redrawn with its starting text "C".
  rig.backend.PushKeys({kAltD, 'd', kEsc});
  rig.backend.ClearTones();
  EXPECT_EQ(rig.Run([&] { AskText(rig.con, 5, 10, 1, prompt, 0, drive, status); }), 0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(drive, "c");
  EXPECT_EQ(rig.TextAt(47, 10, 1), "C");

  // Enter stores the upper-cased text, so drive becomes "D".
  rig.backend.PushKeys({kAltD, 'd', kEnter});
  rig.Run([&] { AskText(rig.con, 5, 10, 1, prompt, 0, drive, status); });
  EXPECT_EQ(drive, "D");
  EXPECT_EQ(status, 1);
}

}  // namespace
}  // namespace console
