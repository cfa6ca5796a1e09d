// The form engine on a three-field ring: movement, storing, the editing and
// erase keys, pictures, refusals, messages, colours and misuse.
#include "console/form.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <vector>

#include "console/headless_rig.h"

namespace console {
namespace {

// Tests that give neither F10 nor Esc end with this code when their keys run out, which lets them
// inspect the screen while a field is still active.
constexpr int kStoppedByEndOfScript = 128 + SIGHUP;  // the ended script reads as a hang-up
constexpr uint8_t kActive = 0x50;                    // black on magenta
constexpr uint8_t kIdle = 0x30;                      // black on cyan
constexpr uint8_t kMessage = 0x4E;                   // yellow on red
// Build paints this character over all of row 24, so RowAtRest can tell that a message or question
// has been cleared and the row given back.
constexpr uint8_t kShade = 176;

// This is what a field shows in its unused positions. For example, "AB" in a six-position field
// reads as "AB" + Fill(4).
std::string Fill(int n) {
  return std::string(n, static_cast<char>(kFieldFillChar));
}

// Fields 1..3 at (10,5), (10,7), (10,9) joined into a ring; field 1's message
// centred on row 24, the others' at column 20; row 24 is shaded when the form
// is built.
class FormTest : public ::testing::Test {
 protected:
  // Row 24 is shaded before any field exists, so the cells that a message later covers and
  // restores are the shaded ones. Create_Fields comes before every Add_Message, Add_Field and
  // BindStringField. The default picture has six '!' positions, so each field is six columns wide.
  void Build(const std::string& picture = "!!!!!!", bool beep = true) {
    rig.con.FillArea(1, 24, 80, 24, 14, 1, kShade);
    form.Create_Fields(3);
    form.SetFieldColors(0, 5, 0, 3, 14, 4);
    form.SetFormBeep(beep);
    form.AllowFormEscape(true);
    std::string* vars[] = {&a, &b, &c};
    for (int id = 1; id <= 3; ++id) {
      // These wrap the ring. Field 1's before is 3, field 3's after is 1, and field 2 sits between
      // them.
      int before = id == 1 ? 3 : id - 1;
      int after = id == 3 ? 1 : id + 1;
      form.Add_Message(id, id == 1 ? 0 : 20, 24, "Message for field " + std::to_string(id));
      // Before and after are each given twice. NoNeighbourRefusesTheMove shows that zero in both
      // before positions refuses Up and Shift-Tab. The rows 3 + 2 * id come to 5, 7 and 9.
      form.Add_Field(id, before, after, before, after, 10, 3 + 2 * id);
      // The field is bound to the fixture string itself, so a test reads what the form stored
      // straight from a, b or c.
      form.BindStringField(id, *vars[id - 1], picture);
    }
  }

  // The exit code is 0 when the form ends through F10 or Esc, and kStoppedByEndOfScript when the
  // queued keys run out first.
  int Run(const std::vector<Key>& keys, int firstId = 1) {
    for (Key k : keys) rig.backend.PushKey(k);
    return rig.Run([&] { form.RunForm(firstId); });
  }

  // Only tones of 750 Hz for 150 ms count, so any other tone the form makes is not taken as a
  // refusal.
  int Refusals() const {
    int n = 0;
    for (const auto& t : rig.backend.Tones()) n += (t.hz == 750 && t.ms == 150) ? 1 : 0;
    return n;
  }

  // Field 1 starts with `start` under `picture`; `keys` then F10 are typed.
  void ExpectTyped(const std::string& what, const std::string& start, const std::string& picture,
                   std::vector<Key> keys, const std::string& stored, int refused) {
    a = start;
    // The fixture is reused across table cases, so tones are cleared and Build runs again for
    // every case. Refusals then counts only this case's tones.
    rig.backend.ClearTones();
    Build(picture);
    // F10 is appended so every case leaves through the store path with exit code 0 and a filled
    // in.
    keys.push_back(kF10);
    ASSERT_EQ(Run(keys), 0) << what;
    EXPECT_EQ(a, stored) << what;
    EXPECT_EQ(Refusals(), refused) << what;
  }

  // The row is at rest when all 80 cells still hold the shade character, with no message or
  // question left behind.
  bool RowAtRest(int row) const { return rig.RowText(row) == std::string(80, kShade); }

  HeadlessRig rig;
  // The form is declared after rig, so the console it uses is constructed first.
  Form form{rig.con};
  // b and c start non-empty so that a kept value can be told apart from an emptied or stored one.
  std::string a, b = "OLD", c = "KEEP";
};

// Each case types 'x' where it lands, and the '!' picture stores it as "X". The other variables
// were cleared and store "". For example, {kUp} from field 1 lands on 3 because Build linked field
// 1's before to 3.
TEST_F(FormTest, RingMovementWithEveryMoveKey) {
  struct Case {
    std::vector<Key> moves;
    int landsOn;
  };
  const std::vector<Case> cases = {
      {{kDown}, 2},     {{kTab}, 2},
      {{kEnter}, 2},    {{kUp}, 3},
      {{kShiftTab}, 3}, {{kDown, kDown, kDown}, 1},
      {{kUp, kUp}, 2},  {{kTab, kShiftTab}, 1},
  };
  for (const Case& t : cases) {
    a.clear();
    b.clear();
    c.clear();
    rig.backend.ClearTones();
    Build();
    std::vector<Key> keys = t.moves;
    keys.insert(keys.end(), {'x', kF10});
    ASSERT_EQ(Run(keys), 0);
    std::string* vars[] = {&a, &b, &c};
    for (int id = 1; id <= 3; ++id) {
      EXPECT_EQ(*vars[id - 1], id == t.landsOn ? "X" : "") << "case landing on " << t.landsOn;
    }
    EXPECT_EQ(form.FormLastKey(), kF10);
  }
}

TEST_F(FormTest, LeavingStoresAndEscDropsOnlyTheActiveEdit) {
  Build();
  // 'a' and 'b' are stored as "AB" when Tab leaves field 1. "new" typed into field 2 is then
  // dropped by Esc.
  ASSERT_EQ(Run({'a', 'b', kTab, 'n', 'e', 'w', kEsc}), 0);
  EXPECT_EQ(a, "AB");   // stored when left
  EXPECT_EQ(b, "OLD");  // its pending edit dropped
  EXPECT_EQ(c, "KEEP");
  EXPECT_EQ(form.FormLastKey(), kEsc);
  // The idle field is redrawn with the kept "OLD", not with the dropped edit.
  EXPECT_EQ(rig.TextAt(10, 7, 6), "OLD" + Fill(3));  // shown as it is kept
  EXPECT_EQ(rig.AttrAt(10, 7), kIdle);
}

TEST_F(FormTest, F10StoresTheActiveField) {
  Build();
  // Two Downs reach field 3, and End puts the cursor after "KEEP", so the 's' is appended as 'S'.
  ASSERT_EQ(Run({kDown, kDown, kEnd, 's', kF10}), 0);
  EXPECT_EQ(c, "KEEPS");
  EXPECT_EQ(b, "OLD");  // passed through unchanged
  EXPECT_EQ(form.FormLastKey(), kF10);
}

TEST_F(FormTest, EditingKeys) {
  struct Case {
    const char* what;
    std::vector<Key> keys;
    std::string stored;
    int refused;
  };
  const std::vector<Case> cases = {
      {"insert at the start", {'x'}, "XABCD", 0},
      {"Ins gives overtype", {kIns, 'x'}, "XBCD", 0},
      {"End then type", {kEnd, 'x'}, "ABCDX", 0},
      {"Right and Backspace", {kRight, kRight, kBackspace}, "ACD", 0},
      {"Left", {kEnd, kLeft, 'x'}, "ABCXD", 0},
      {"Home", {kEnd, kHome, 'x'}, "XABCD", 0},
      {"Del", {kDel}, "BCD", 0},
      {"Alt-D empties", {kRight, kAltD, 'z'}, "Z", 0},
      {"Backspace at the start", {kBackspace}, "ABCD", 1},
      {"Del at the end", {kEnd, kDel}, "ABCD", 1},
      {"Right at the end", {kEnd, kRight}, "ABCD", 1},
      {"Left at the start", {kLeft}, "ABCD", 1},
      {"full field", {kEnd, 'x', 'y', 'z'}, "ABCDXY", 1},
      {"overtype past the last position", {kIns, kEnd, 'x', 'y', 'z'}, "ABCDXY", 1},
      {"trailing blanks trimmed", {kEnd, ' ', ' '}, "ABCD", 0},
      {"inner blanks kept", {kEnd, ' ', 'x'}, "ABCD X", 0},
      {"other keys", {kF1, kPgDn, 130, kCtrlA}, "ABCD", 4},
      // Letters and lines typed as text whose numbers are also Alt-D,
      // Shift-Tab, Alt-E and F10: typed, never acting as those keys.
      {"text numbered as Alt-D and Shift-Tab",
       {Key::Typed(kAltD), Key::Typed(kShiftTab)},
       "\xA0\x8F"
       "ABCD",
       0},
      {"text numbered as Alt-E and F10",
       {Key::Typed(kAltE), Key::Typed(kF10)},
       "\x92\xC4"
       "ABCD",
       0},
  };
  // Every case starts from "ABCD" in a six-position '!' field. In "full field", for example, End,
  // 'x' and 'y' fill positions 5 and 6, and 'z' is refused once.
  for (const Case& t : cases) ExpectTyped(t.what, "ABCD", "!!!!!!", t.keys, t.stored, t.refused);
}

// Ins switches to overtype with a block cursor, and the mode carries into field 2. There 'x'
// replaces the 'O' of "OLD", leaving the cursor at column 11.
TEST_F(FormTest, InsertModeAndItsCursorCarryAcrossFields) {
  Build();
  // The cursor is hidden before the run so that the second part can check that F10 gives that
  // shape back.
  rig.con.HideCursor();
  EXPECT_EQ(Run({kIns, kTab, 'x'}), kStoppedByEndOfScript);
  EXPECT_EQ(rig.con.GetCursorShape(), CursorShape::kBlock);
  EXPECT_EQ(rig.TextAt(10, 7, 6), "XLD" + Fill(3));
  EXPECT_EQ(rig.con.CursorCol(), 11);
  EXPECT_EQ(rig.con.CursorRow(), 7);

  Build();
  rig.con.HideCursor();
  EXPECT_EQ(Run({kF10}), 0);
  EXPECT_EQ(rig.con.GetCursorShape(), CursorShape::kHidden);  // given back

  Build();
  // With no keys, the form starts in insert mode with an underline cursor at the field's first
  // column.
  EXPECT_EQ(Run({}), kStoppedByEndOfScript);
  EXPECT_EQ(rig.con.GetCursorShape(), CursorShape::kUnderline);  // insert at the start
  EXPECT_EQ(rig.con.CursorCol(), 10);
}

// '!' upper-cases printable characters and '*' keeps them as typed. '#' takes digits, '-', '.',
// 'E' and 'e'. '@' takes letters, space and the punctuation listed. A trailing blank is trimmed,
// and the '/' of "##/##" is a literal, so it is not stored.
TEST_F(FormTest, PicturesAcceptAndRefuse) {
  struct Case {
    std::string picture;
    std::vector<Key> keys;
    std::string stored;
    int refused;
  };
  const std::vector<Case> cases = {
      {"!!!!!!", {'a', 'B', '1', ';', '~', ' '}, "AB1;~", 0},
      {"******", {'a', 'B', '1', ';', '~'}, "aB1;~", 0},
      {"######", {'1', '-', '.', 'E', 'e', '0'}, "1-.Ee0", 0},
      {"######", {'a', '+', ' ', ',', 'D', '7'}, "7", 5},
      {"@@@@@@", {'a', 'Z', ' ', ',', '.', ':'}, "aZ ,.:", 0},
      {"@@@@@@", {';', '1', '-', '!', '_'}, ";", 4},
      {"##/##", {'1', '2', '3', '4'}, "1234", 0},
      // Code page 437: e-acute, n-tilde and sigma have capitals, a-acute and
      // the sharp s have none; a box line is printable but no letter.
      {"!!!!!!",
       {Key::Typed(0x82), Key::Typed(0xA4), Key::Typed(0xE5), Key::Typed(0xA0), Key::Typed(0xE1),
        Key::Typed(0xC3)},
       "\x90\xA5\xE4\xA0\xE1\xC3",
       0},
      {"******", {Key::Typed(0x82), Key::Typed(0xC3)}, "\x82\xC3", 0},
      {"@@@@@@", {Key::Typed(0x82), Key::Typed(0xE1), Key::Typed(0xC3)}, "\x82\xE1", 1},
      {"######", {Key::Typed(0x82), '1'}, "1", 1},
      {"******", {Key::Typed(kOutsideCp437), 'a'}, "a", 1},
  };
  // Each case starts from an empty field.
  for (const Case& t : cases) ExpectTyped(t.picture, "", t.picture, t.keys, t.stored, t.refused);
}

TEST_F(FormTest, LiteralsShownAndSkipped) {
  Build("##/##");
  // The literal '/' sits in the third position, so the '3' typed after "12" lands beyond it. The
  // cursor ends at 10 + 4 = 14.
  EXPECT_EQ(Run({'1', '2', '3'}), kStoppedByEndOfScript);
  EXPECT_EQ(rig.TextAt(10, 5, 5), "12/3" + Fill(1));
  EXPECT_EQ(rig.con.CursorCol(), 14);
  // An idle field lays its kept text over the picture, so "OLD" shows as "OL/D".
  EXPECT_EQ(rig.TextAt(10, 7, 5), "OL/D" + Fill(1));  // idle: the text over the picture
}

TEST_F(FormTest, BeepOnlyWhenOn) {
  for (bool beep : {true, false}) {
    a.clear();
    rig.backend.ClearTones();
    Build("###", beep);
    // Under '#', the 'x' and the Backspace at the start are both refused either way. That makes
    // two tones when beep is on and none when off, and "5" is stored in both cases.
    ASSERT_EQ(Run({'x', kBackspace, '5', kF10}), 0);
    EXPECT_EQ(a, "5");
    EXPECT_EQ(rig.backend.Tones().size(), beep ? 2u : 0u);
  }
}

TEST_F(FormTest, EscRefusedUnlessAllowed) {
  Build();
  form.AllowFormEscape(false);
  // Esc is refused once and the form keeps running, so 'a' is typed and F10 stores it.
  ASSERT_EQ(Run({kEsc, 'a', kF10}), 0);
  EXPECT_EQ(Refusals(), 1);
  EXPECT_EQ(a, "A");
  EXPECT_EQ(form.FormLastKey(), kF10);
}

TEST_F(FormTest, NoNeighbourRefusesTheMove) {
  Build();
  // Adding field 1 again with zeros replaces its links, so Up and Shift-Tab are refused, while
  // Down and Tab still lead to 2.
  form.Add_Field(1, 0, 2, 0, 2, 10, 5);
  ASSERT_EQ(Run({kUp, kShiftTab, 'a', kF10}), 0);
  EXPECT_EQ(Refusals(), 2);
  EXPECT_EQ(a, "A");
}

TEST_F(FormTest, ColoursAndFillWhileRunning) {
  a = "AB";
  Build();
  EXPECT_EQ(Run({}), kStoppedByEndOfScript);
  EXPECT_EQ(rig.TextAt(10, 5, 6), "AB" + Fill(4));
  EXPECT_EQ(rig.AttrAt(10, 5), kActive);
  // Column 15 is the sixth position (10 + 5), so the active colour spans the whole field, fill
  // included.
  EXPECT_EQ(rig.AttrAt(15, 5), kActive);
  EXPECT_EQ(rig.TextAt(10, 7, 6), "OLD" + Fill(3));  // idle fields show the fill too
  EXPECT_EQ(rig.AttrAt(15, 7), kIdle);
  EXPECT_EQ(rig.TextAt(10, 9, 6), "KEEP" + Fill(2));
  EXPECT_EQ(rig.AttrAt(10, 9), kIdle);
}

TEST_F(FormTest, EveryFieldIdleWhenTheFormEnds) {
  Build();
  ASSERT_EQ(Run({'a', kF10}), 0);
  // After F10, field 1 is redrawn in the idle colour and its message area is returned to the
  // shade.
  EXPECT_EQ(rig.TextAt(10, 5, 6), "A" + Fill(5));
  EXPECT_EQ(rig.AttrAt(10, 5), kIdle);
  EXPECT_TRUE(RowAtRest(24));
}

TEST_F(FormTest, MessageWhileActiveAndAreaRestoredWhenLeft) {
  Build();
  EXPECT_EQ(Run({}), kStoppedByEndOfScript);
  const std::string first = "Message for field 1";
  // The 19-character message is centred at 40 - 19 / 2 = 31, and the cell at column 30 stays
  // shaded.
  int centred = 40 - static_cast<int>(first.size()) / 2;
  EXPECT_EQ(rig.TextAt(centred, 24, first.size()), first);
  EXPECT_EQ(rig.AttrAt(centred, 24), kMessage);
  EXPECT_EQ(rig.con.Screen().At(centred - 1, 24).ch, kShade);

  Build();
  EXPECT_EQ(Run({kDown}), kStoppedByEndOfScript);
  const std::string second = "Message for field 2";
  std::string expected(80, kShade);
  // Field 2's message starts at column 20, which is index 19 of the row text.
  expected.replace(19, second.size(), second);
  EXPECT_EQ(rig.RowText(24), expected);  // the first one's cells came back
  // Column 49 was the last cell of field 1's message (31..49) and lies outside field 2's (20..38).
  // It shows the restored shade colour, which FillArea's 14 and 1 give as 0x1E.
  EXPECT_EQ(rig.AttrAt(centred + 18, 24), 0x1E);
}

TEST_F(FormTest, AltEWithYesErasesEveryField) {
  a = "AB";
  Build();
  EXPECT_EQ(Run({'x', kAltE}), kStoppedByEndOfScript);
  const std::string question = "Erase all entries!  Are you sure? (Y/N)";
  // The 39-character question is centred at 40 - 39 / 2 = 21.
  EXPECT_EQ(rig.TextAt(40 - 19, 24, question.size()), question);
  EXPECT_EQ(rig.AttrAt(40 - 19, 24), kMessage);

  a = "AB";
  b = "OLD";
  c = "KEEP";
  Build();
  // 'y' empties the idle fields' variables at once. The active field is emptied on screen only,
  // because its change is still a pending edit.
  ASSERT_EQ(Run({'x', kAltE, 'y'}), kStoppedByEndOfScript);
  EXPECT_EQ(b, "");  // emptied at once
  EXPECT_EQ(c, "");
  EXPECT_EQ(rig.TextAt(10, 5, 6), Fill(6));
  EXPECT_EQ(rig.TextAt(10, 7, 6), Fill(6));
  // After the question, row 24 is restored and field 1's message appears again at column 31.
  EXPECT_EQ(rig.TextAt(31, 24, 19), "Message for field 1");  // row 24 back, message shown

  a = "AB";
  b = "OLD";
  Build();
  // 'Y' also answers yes. 'z' then typed into the emptied field is stored as "Z" by F10.
  ASSERT_EQ(Run({'x', kAltE, 'Y', 'z', kF10}), 0);
  EXPECT_EQ(a, "Z");
  EXPECT_EQ(b, "");
  EXPECT_TRUE(RowAtRest(24));
}

TEST_F(FormTest, AltEWithNoKeepsEverything) {
  a = "AB";
  Build();
  ASSERT_EQ(Run({'x', kAltE, 'n', kF10}), 0);
  // 'n' leaves everything as it was, including the pending "X" inserted before "AB".
  EXPECT_EQ(a, "XAB");
  EXPECT_EQ(b, "OLD");
  EXPECT_EQ(c, "KEEP");
  EXPECT_TRUE(RowAtRest(24));
}

TEST_F(FormTest, EscAfterAltEKeepsTheActiveVariable) {
  a = "AB";
  Build();
  // Esc drops the active field's pending erase, so a keeps "AB" and is redrawn with it. b had
  // already been emptied.
  ASSERT_EQ(Run({kAltE, 'y', kEsc}), 0);
  EXPECT_EQ(a, "AB");  // the active field's erase was a pending edit
  EXPECT_EQ(b, "");
  EXPECT_EQ(rig.TextAt(10, 5, 6), "AB" + Fill(4));
}

// Each case gets its own rig and form because the error stops the run. A single ' ' is queued for
// the error's wait, the run exits with 0, and the message is looked for on row 12.
TEST_F(FormTest, MisuseStopsWithTheNumberedError) {
  struct Case {
    const char* what;
    std::function<void(Form&, std::string&)> misuse;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"no fields", [](Form& f, std::string&) { f.RunForm(1); }, "Form error 1"},
      {"id out of range",
       [](Form& f, std::string&) {
         f.Create_Fields(2);
         // Field id 3 is beyond the two fields created.
         f.Add_Field(3, 1, 1, 1, 1, 1, 1);
       },
       "Form error 2"},
      {"link out of range",
       [](Form& f, std::string&) {
         f.Create_Fields(2);
         // The link 5 is beyond the two fields created.
         f.Add_Field(1, 5, 1, 1, 1, 1, 1);
       },
       "Form error 2"},
      {"field not bound",
       [](Form& f, std::string&) {
         f.Create_Fields(1);
         // The field is placed but no variable is bound to it.
         f.Add_Field(1, 1, 1, 1, 1, 1, 1);
         f.RunForm(1);
       },
       "Form error 3"},
      {"off the screen",
       [](Form& f, std::string& v) {
         f.Create_Fields(1);
         // Four positions from column 78 would run to column 81.
         f.Add_Field(1, 1, 1, 1, 1, 78, 1);
         f.BindStringField(1, v, "****");
         f.RunForm(1);
       },
       "Form error 4"},
      {"no input position",
       [](Form& f, std::string& v) {
         f.Create_Fields(1);
         // The picture "--" has none of the input characters shown in PicturesAcceptAndRefuse.
         f.BindStringField(1, v, "--");
       },
       "Form error 5"},
      {"disposed",
       [](Form& f, std::string& v) {
         f.Create_Fields(1);
         f.Add_Field(1, 1, 1, 1, 1, 1, 1);
         f.BindStringField(1, v, "*");
         // After Dispose_fields no fields are left, so RunForm reports the same error as when none
         // were created.
         f.Dispose_fields();
         f.RunForm(1);
       },
       "Form error 1"},
  };
  for (const Case& t : cases) {
    HeadlessRig run;
    Form f(run.con);
    std::string v;
    run.backend.PushKey(' ');
    EXPECT_EQ(run.Run([&] { t.misuse(f, v); }), 0) << t.what;
    EXPECT_NE(run.RowText(12).find(t.error), std::string::npos) << t.what;
    EXPECT_TRUE(run.backend.ScriptEnded()) << t.what;  // waited for the key
  }
}

}  // namespace
}  // namespace console
