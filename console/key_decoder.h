// Turns what ncurses reads from the terminal into Keys, without needing a
// terminal: function keys (ncurses KEY_* codes) become extended keys,
// characters become ordinary keys with their code page 437 byte, and Esc
// followed at once by a character becomes an Alt key (terminals send Alt-d
// as ESC d).
#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "console/key_codes.h"

namespace console {

// One read of ncurses' wide-character key input.
struct RawKey {
  bool function = false;  // `value` is an ncurses KEY_* code
  int value = 0;          // else a character (Unicode code point)
  bool operator==(const RawKey&) const = default;
};

class KeyDecoder {
 public:
  // The raw key that is already waiting (read without waiting), or nothing.
  using Waiting = std::function<std::optional<RawKey>()>;

  // Decodes the key that starts with `first`; a lone Esc asks `waiting` for
  // what came with it. Esc followed by a function key, a control character
  // or another Esc is Esc alone: what followed is the next key. Nothing when
  // the key has no KeyCode (it is skipped): Alt with a key that has no Alt
  // code, an escape sequence that ncurses did not recognise (read to its end).
  std::optional<Key> Decode(RawKey first, const Waiting& waiting);

  // The raw key read after an Esc that is not part of it: it starts the next
  // key and must be decoded before anything else is read.
  std::optional<RawKey> TakeLeftover() { return std::exchange(leftover_, std::nullopt); }

 private:
  std::optional<Key> DecodeAfterEsc(const Waiting& waiting);

  std::optional<RawKey> leftover_;
};

// The KeyCode of an ncurses function key, or nothing.
std::optional<KeyCode> FunctionKeyCode(int cursesKey);
// The key of a typed character: control codes as they are ('\n' as Enter,
// DEL as Backspace), other characters as text, their code page 437 byte or
// kOutsideCp437 for a character that code page 437 lacks or shows only as
// the glyph of a control code.
Key CharKey(char32_t ch);
// Alt with a printable ASCII character: 128 + the PC scan code of its key
// (Alt-D 160, Alt-E 146); Alt-1 .. Alt-9, Alt-0 give F1 .. F10.
std::optional<KeyCode> AltKeyCode(char32_t ch);

// Key sequences that terminals and multiplexers send whatever their terminal
// description says, with the ncurses key each one stands for: Home and End
// as ESC[1~ ESC[4~ ESC[H ESC[F ESC OH ESC OF, F1..F4 as ESC OP.. and
// ESC[11~.., the Linux console's ESC[[A..ESC[[E, the editing keys, F5..F10.
const std::vector<std::pair<const char*, int>>& ExtraKeySequences();

}  // namespace console
