// KeyCode: one byte per keystroke. An ordinary key gives its character code;
// an extended key with scan code s gives 128 + s (F1..F10 = 187..196, PgUp
// 201, PgDn 209, ...), and s + 6 for the scan codes 128..140.
//
// The numbers from 128 up stand both for extended keys and for the code page
// 437 characters typed as text: 160 is Alt-D and the letter a-acute. Key,
// which GetKey returns, carries the KeyCode together with its kind.
#pragma once

#include <iosfwd>

namespace console {

using KeyCode = int;

constexpr KeyCode kBackspace = 8;
constexpr KeyCode kTab = 9;
constexpr KeyCode kEnter = 13;
constexpr KeyCode kEsc = 27;
constexpr KeyCode kCtrlA = 1;
constexpr KeyCode kCtrlB = 2;
constexpr KeyCode kCtrlC = 3;
constexpr KeyCode kCtrlF = 6;
constexpr KeyCode kCtrlN = 14;
constexpr KeyCode kCtrlP = 16;
constexpr KeyCode kCtrlT = 20;
constexpr KeyCode kCtrlV = 22;

constexpr KeyCode kMouseUp = 128;
constexpr KeyCode kMouseDown = 129;
constexpr KeyCode kMouseLeft = 130;
constexpr KeyCode kMouseRight = 131;
constexpr KeyCode kMouseRightButton = 132;
constexpr KeyCode kMouseLeftButton = 133;

constexpr KeyCode kShiftTab = 143;  // scan 15
constexpr KeyCode kAltE = 146;      // scan 18
constexpr KeyCode kAltD = 160;      // scan 32
constexpr KeyCode kF1 = 187;        // scan 59
constexpr KeyCode kF2 = 188;
constexpr KeyCode kF3 = 189;
constexpr KeyCode kF4 = 190;
constexpr KeyCode kF5 = 191;
constexpr KeyCode kF6 = 192;
constexpr KeyCode kF7 = 193;
constexpr KeyCode kF8 = 194;
constexpr KeyCode kF9 = 195;
constexpr KeyCode kF10 = 196;
constexpr KeyCode kHome = 199;
constexpr KeyCode kUp = 200;
constexpr KeyCode kPgUp = 201;
constexpr KeyCode kLeft = 203;
constexpr KeyCode kRight = 205;
constexpr KeyCode kEnd = 207;
constexpr KeyCode kDown = 208;
constexpr KeyCode kPgDn = 209;
constexpr KeyCode kIns = 210;
constexpr KeyCode kDel = 211;

// A character typed as text that code page 437 has not (the euro sign, a
// smiley pasted from elsewhere): an ordinary key that no field takes.
constexpr KeyCode kOutsideCp437 = 256;

// One keystroke: its KeyCode and whether it is an extended key (a function,
// cursor or Alt key, or a mouse action) or an ordinary key (a character:
// a control key such as Enter, or text). A Key compares equal to a KeyCode
// constant as the KeyCode table names it, so `key == kAltD` holds only for
// Alt-D and never for the typed letter of the same number.
struct Key {
  KeyCode code = 0;
  bool extended = false;

  constexpr Key() = default;
  // The key that `c` names in the KeyCode table: an extended key from 128 up,
  // an ordinary key below.
  constexpr Key(KeyCode c) : code(c), extended(c >= 128) {}  // NOLINT: a KeyCode names a key
  // The character `ch` typed as text: a code page 437 byte or kOutsideCp437.
  static constexpr Key Typed(int ch) {
    Key key(ch);
    key.extended = false;
    return key;
  }
  bool operator==(const Key&) const = default;
  // Text: an ordinary key that is a character rather than a control key.
  constexpr bool IsText() const { return !extended && code >= 32 && code != 127; }
};

// For test messages: "extended 196", "text 130", "13".
void PrintTo(const Key& key, std::ostream* os);

// The KeyCode of the extended key with scan code `scan`, or -1 for the scan
// codes that are skipped (they give no KeyCode).
KeyCode KeyCodeFromScan(int scan);

}  // namespace console
