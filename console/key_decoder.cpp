// Key decoding: see key_decoder.h.
#include "console/key_decoder.h"

#include <curses.h>

#include <string_view>

#include "console/cp437.h"

namespace console {
namespace {

// PC scan codes of the letter keys, 'A'..'Z'.
constexpr int kLetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
constexpr int kScanAltMinus = 130;
constexpr int kScanAltEquals = 131;
constexpr int kScanF11 = 133;
constexpr int kScanF12 = 134;

bool IsPrintableAscii(char32_t ch) {
  return ch >= 0x20 && ch < 0x7F;
}

std::optional<KeyCode> FromScan(int scan) {
  KeyCode code = KeyCodeFromScan(scan);
  if (code < 0) return std::nullopt;
  return code;
}

}  // namespace

std::optional<KeyCode> FunctionKeyCode(int cursesKey) {
  if (cursesKey >= KEY_F(1) && cursesKey <= KEY_F(10)) return kF1 + (cursesKey - KEY_F(1));
  switch (cursesKey) {
    case KEY_F(11):
      return FromScan(kScanF11);
    case KEY_F(12):
      return FromScan(kScanF12);
    case KEY_HOME:
    case KEY_FIND:
    case KEY_A1:
      return kHome;
    case KEY_END:
    case KEY_SELECT:
    case KEY_C1:
      return kEnd;
    case KEY_PPAGE:
    case KEY_A3:
      return kPgUp;
    case KEY_NPAGE:
    case KEY_C3:
      return kPgDn;
    case KEY_UP:
      return kUp;
    case KEY_DOWN:
      return kDown;
    case KEY_LEFT:
      return kLeft;
    case KEY_RIGHT:
      return kRight;
    case KEY_IC:
      return kIns;
    case KEY_DC:
      return kDel;
    case KEY_BTAB:
      return kShiftTab;
    case KEY_ENTER:
      return kEnter;
    case KEY_BACKSPACE:
      return kBackspace;
    case KEY_SUSPEND:  // Ctrl-Z, where the terminal description names it
      return 26;
    default:
      return std::nullopt;
  }
}

Key CharKey(char32_t ch) {
  if (ch == '\n') return kEnter;
  if (ch == 0x7F) return kBackspace;
  if (ch < 0x80) return static_cast<KeyCode>(ch);
  // Only printable bytes: a pasted arrow or bullet must not act as a control key.
  int byte = UnicodeToCp437(ch);
  return Key::Typed(byte < 0x80 ? kOutsideCp437 : byte);
}

std::optional<KeyCode> AltKeyCode(char32_t ch) {
  if (ch >= 'a' && ch <= 'z') ch -= 'a' - 'A';
  if (ch >= 'A' && ch <= 'Z') return FromScan(kLetterScan[ch - 'A']);
  if (ch == '0') return kF10;
  if (ch >= '1' && ch <= '9') return kF1 + static_cast<int>(ch - '1');
  if (ch == '-') return FromScan(kScanAltMinus);
  if (ch == '=') return FromScan(kScanAltEquals);
  return std::nullopt;
}

std::optional<Key> KeyDecoder::Decode(RawKey first, const Waiting& waiting) {
  if (first.function) {
    std::optional<KeyCode> code = FunctionKeyCode(first.value);
    if (!code) return std::nullopt;
    return Key(*code);
  }
  if (first.value == kEsc) return DecodeAfterEsc(waiting);
  return CharKey(static_cast<char32_t>(first.value));
}

std::optional<Key> KeyDecoder::DecodeAfterEsc(const Waiting& waiting) {
  std::optional<RawKey> next = waiting();
  if (!next) return Key(kEsc);
  // Esc typed just before a complete key (while the program was busy, both
  // wait together): two keys.
  if (next->function || next->value < 0x20 || next->value == 0x7F) {
    leftover_ = next;
    return Key(kEsc);
  }
  if (!IsPrintableAscii(static_cast<char32_t>(next->value))) {
    return std::nullopt;  // Alt with a character outside ASCII
  }
  char32_t ch = static_cast<char32_t>(next->value);
  if (ch != '[' && ch != 'O') return AltKeyCode(ch);

  // ESC [ and ESC O open the escape sequences of keys; one that ncurses did not
  // recognise arrives here byte by byte and is read to its final byte.
  auto isFinal = [](const std::optional<RawKey>& k) {
    return k && !k->function && k->value >= 0x40 && k->value <= 0x7E;
  };
  std::optional<RawKey> body = waiting();
  if (!body) return AltKeyCode(ch);
  if (ch == 'O') {
    if (isFinal(body)) return std::nullopt;
    leftover_ = body;
    return AltKeyCode(ch);
  }
  if (body->value == '[' && !body->function)
    body = waiting();  // the Linux console's ESC [ [ A
  else {
    while (body && !body->function && body->value >= 0x20 && body->value <= 0x3F) body = waiting();
  }
  if (!isFinal(body)) leftover_ = body;  // not part of the sequence
  return std::nullopt;
}

const std::vector<std::pair<const char*, int>>& ExtraKeySequences() {
  static const std::vector<std::pair<const char*, int>> sequences = {
      {"\033[1~", KEY_HOME},   {"\033[H", KEY_HOME},    {"\033OH", KEY_HOME},
      {"\033[7~", KEY_HOME},   {"\033[4~", KEY_END},    {"\033[F", KEY_END},
      {"\033OF", KEY_END},     {"\033[8~", KEY_END},    {"\033OP", KEY_F(1)},
      {"\033OQ", KEY_F(2)},    {"\033OR", KEY_F(3)},    {"\033OS", KEY_F(4)},
      {"\033[11~", KEY_F(1)},  {"\033[12~", KEY_F(2)},  {"\033[13~", KEY_F(3)},
      {"\033[14~", KEY_F(4)},  {"\033[[A", KEY_F(1)},   {"\033[[B", KEY_F(2)},
      {"\033[[C", KEY_F(3)},   {"\033[[D", KEY_F(4)},   {"\033[[E", KEY_F(5)},
      {"\033[15~", KEY_F(5)},  {"\033[17~", KEY_F(6)},  {"\033[18~", KEY_F(7)},
      {"\033[19~", KEY_F(8)},  {"\033[20~", KEY_F(9)},  {"\033[21~", KEY_F(10)},
      {"\033[23~", KEY_F(11)}, {"\033[24~", KEY_F(12)}, {"\033[2~", KEY_IC},
      {"\033[3~", KEY_DC},     {"\033[5~", KEY_PPAGE},  {"\033[6~", KEY_NPAGE},
      {"\033[A", KEY_UP},      {"\033[B", KEY_DOWN},    {"\033[C", KEY_RIGHT},
      {"\033[D", KEY_LEFT},    {"\033OA", KEY_UP},      {"\033OB", KEY_DOWN},
      {"\033OC", KEY_RIGHT},   {"\033OD", KEY_LEFT},    {"\033[Z", KEY_BTAB},
      {"\033OM", KEY_ENTER},
  };
  return sequences;
}

}  // namespace console
