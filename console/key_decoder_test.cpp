// Key decoding without a terminal: what ncurses hands over, read as the
// terminal sent it, becomes keys: extended keys, or characters with their
// code page 437 byte.
#include "console/key_decoder.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <string_view>

namespace console {
namespace {

// Raw characters, one per byte of `text` (ASCII only).
std::vector<RawKey> Chars(std::string_view text) {
  std::vector<RawKey> keys;
  for (unsigned char ch : text) keys.push_back({false, ch});
  return keys;
}

// Decodes a stream of raw keys that all wait at once, as a fast typist or an
// unknown escape sequence delivers them.
std::vector<Key> DecodeAll(const std::vector<RawKey>& raw) {
  KeyDecoder decoder;
  std::deque<RawKey> input(raw.begin(), raw.end());
  auto waiting = [&]() -> std::optional<RawKey> {
    if (input.empty()) return std::nullopt;
    RawKey key = input.front();
    input.pop_front();
    return key;
  };
  std::vector<Key> keys;
  for (;;) {
    std::optional<RawKey> first = decoder.TakeLeftover();
    if (!first) first = waiting();
    if (!first) break;
    if (std::optional<Key> key = decoder.Decode(*first, waiting)) keys.push_back(*key);
  }
  return keys;
}

using Codes = std::vector<Key>;

TEST(KeyDecoderTest, FunctionKeys) {
  const std::pair<int, KeyCode> cases[] = {
      {KEY_F(1), kF1},     {KEY_F(5), kF5},
      {KEY_F(10), kF10},   {KEY_F(11), 139},
      {KEY_F(12), 140},    {KEY_HOME, kHome},
      {KEY_FIND, kHome},   {KEY_A1, kHome},
      {KEY_END, kEnd},     {KEY_SELECT, kEnd},
      {KEY_C1, kEnd},      {KEY_UP, kUp},
      {KEY_DOWN, kDown},   {KEY_LEFT, kLeft},
      {KEY_RIGHT, kRight}, {KEY_PPAGE, kPgUp},
      {KEY_NPAGE, kPgDn},  {KEY_IC, kIns},
      {KEY_DC, kDel},      {KEY_BTAB, kShiftTab},
      {KEY_ENTER, kEnter}, {KEY_BACKSPACE, kBackspace},
      {KEY_SUSPEND, 26},
  };
  for (auto [key, code] : cases) EXPECT_EQ(FunctionKeyCode(key), code) << "ncurses key " << key;
  for (int key : {KEY_B2, KEY_F(13), KEY_MOUSE, KEY_SLEFT})
    EXPECT_EQ(FunctionKeyCode(key), std::nullopt);
}

TEST(KeyDecoderTest, TypedCharactersAreTextNeverExtendedKeys) {
  const std::pair<char32_t, Key> cases[] = {
      {U'\r', kEnter},
      {U'\n', kEnter},
      {0x7F, kBackspace},
      {0x08, kBackspace},
      {U'\t', kTab},
      {0x03, kCtrlC},
      {0x13, 19},
      {0x1A, 26},
      {U'a', 'a'},
      {U'~', '~'},
      // The letters and lines whose numbers are also Alt-D, Shift-Tab, Alt-E,
      // F9 and F1: text all the same.
      {U'\u00E1', Key::Typed(kAltD)},
      {U'\u00C5', Key::Typed(kShiftTab)},
      {U'\u00C6', Key::Typed(kAltE)},
      {U'\u251C', Key::Typed(kF9)},
      {U'\u2557', Key::Typed(kF1)},
      {U'\u00E9', Key::Typed(130)},
      {U'\u00B7', Key::Typed(250)},
      // Not in the code page, or a glyph of a control code (a pasted arrow).
      {U'\u20AC', Key::Typed(kOutsideCp437)},
      {U'\u4E00', Key::Typed(kOutsideCp437)},
      {U'\u0085', Key::Typed(kOutsideCp437)},
      {U'\u2191', Key::Typed(kOutsideCp437)},
      {U'\u263A', Key::Typed(kOutsideCp437)},
  };
  for (auto [ch, key] : cases) {
    EXPECT_EQ(CharKey(ch), key) << std::hex << uint32_t(ch);
    EXPECT_EQ(CharKey(ch).IsText(), ch >= 0x20 && ch != 0x7F) << std::hex << uint32_t(ch);
  }
  EXPECT_NE(CharKey(U'\u00E1'), kAltD);
  EXPECT_NE(CharKey(U'\u251C'), kF9);
}

TEST(KeyDecoderTest, AltKeysAreEscThenTheKey) {
  const std::pair<char, KeyCode> cases[] = {
      {'d', kAltD}, {'D', kAltD}, {'e', kAltE}, {'q', 144}, {'p', 153},  {'a', 158}, {'l', 166},
      {'z', 172},   {'m', 178},   {'1', kF1},   {'9', kF9}, {'0', kF10}, {'-', 136}, {'=', 137},
  };
  for (auto [ch, code] : cases) {
    EXPECT_EQ(DecodeAll(Chars(std::string("\x1b") + ch)), Codes{code}) << "Alt-" << ch;
  }
  EXPECT_EQ(DecodeAll(Chars("\x1b!x")), Codes{'x'});  // Alt-! has no code
}

TEST(KeyDecoderTest, EscapeAloneAndInCompany) {
  struct Case {
    std::vector<RawKey> raw;
    Codes codes;
  };
  std::vector<RawKey> escUp = Chars("\x1b");
  escUp.push_back({true, KEY_UP});
  std::vector<RawKey> escF9 = Chars("\x1b");
  escF9.push_back({true, KEY_F(9)});
  std::vector<RawKey> escLetter = Chars("\x1b");
  escLetter.push_back({false, 0xE9});
  const Case cases[] = {
      {Chars("\x1b"), {kEsc}},
      {Chars("\x1b\x1b"), {kEsc, kEsc}},
      {Chars("\x1b\x1b"
             "d"),
       {kEsc, kAltD}},
      // Esc typed just before a complete key: two keys.
      {escUp, {kEsc, kUp}},
      {escF9, {kEsc, kF9}},
      {Chars("\x1b\r"), {kEsc, kEnter}},
      {Chars("\x1b\t"), {kEsc, kTab}},
      {escLetter, {}},               // Alt with a letter outside ASCII has no code
      {Chars("\x1b[1;5Ax"), {'x'}},  // an unknown sequence goes whole
      {Chars("\x1b[200~y"), {'y'}},
      {Chars("\x1b[[Az"), {'z'}},
      {Chars("\x1bOxa"), {'a'}},
      {Chars("\x1bO"), {152}},  // Alt-O
      {Chars("\x1bO\r"), {152, kEnter}},
      {Chars("\x1b[\r"), {kEnter}},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeAll(c.raw), c.codes);
}

}  // namespace
}  // namespace console
