// KeyCode: one byte per keystroke. An ordinary key gives its character code;
// an extended key with scan code s gives 128 + s (F1..F10 = 187..196, PgUp
// 201, PgDn 209, ...), and s + 6 for the scan codes 128..140.
#pragma once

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

// The KeyCode of the extended key with scan code `scan`, or -1 for the scan
// codes that are skipped (they give no KeyCode).
KeyCode KeyCodeFromScan(int scan);

}  // namespace console
