// Code page 437 tables: see cp437.h.
#include "console/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace console {
namespace {

// The glyphs of bytes 0..31 and 127..255 (32..126 are ASCII).
constexpr char16_t kLow[32] = {
    u' ',      u'\u263A', u'\u263B', u'\u2665', u'\u2666', u'\u2663', u'\u2660', u'\u2022',
    u'\u25D8', u'\u25CB', u'\u25D9', u'\u2642', u'\u2640', u'\u266A', u'\u266B', u'\u263C',
    u'\u25BA', u'\u25C4', u'\u2195', u'\u203C', u'\u00B6', u'\u00A7', u'\u25AC', u'\u21A8',
    u'\u2191', u'\u2193', u'\u2192', u'\u2190', u'\u221F', u'\u2194', u'\u25B2', u'\u25BC',
};

// Holds bytes 127..255 in order, one entry each, so byte ch is kHigh[ch - 127].
constexpr char16_t kHigh[129] = {
    u'\u2302',  // 127
    // 128..143
    u'\u00C7',
    u'\u00FC',
    u'\u00E9',
    u'\u00E2',
    u'\u00E4',
    u'\u00E0',
    u'\u00E5',
    u'\u00E7',
    u'\u00EA',
    u'\u00EB',
    u'\u00E8',
    u'\u00EF',
    u'\u00EE',
    u'\u00EC',
    u'\u00C4',
    u'\u00C5',
    // 144..159
    u'\u00C9',
    u'\u00E6',
    u'\u00C6',
    u'\u00F4',
    u'\u00F6',
    u'\u00F2',
    u'\u00FB',
    u'\u00F9',
    u'\u00FF',
    u'\u00D6',
    u'\u00DC',
    u'\u00A2',
    u'\u00A3',
    u'\u00A5',
    u'\u20A7',
    u'\u0192',
    // 160..175
    u'\u00E1',
    u'\u00ED',
    u'\u00F3',
    u'\u00FA',
    u'\u00F1',
    u'\u00D1',
    u'\u00AA',
    u'\u00BA',
    u'\u00BF',
    u'\u2310',
    u'\u00AC',
    u'\u00BD',
    u'\u00BC',
    u'\u00A1',
    u'\u00AB',
    u'\u00BB',
    // 176..191: shades, then single and double lines
    u'\u2591',
    u'\u2592',
    u'\u2593',
    u'\u2502',
    u'\u2524',
    u'\u2561',
    u'\u2562',
    u'\u2556',
    u'\u2555',
    u'\u2563',
    u'\u2551',
    u'\u2557',
    u'\u255D',
    u'\u255C',
    u'\u255B',
    u'\u2510',
    // 192..207
    u'\u2514',
    u'\u2534',
    u'\u252C',
    u'\u251C',
    u'\u2500',
    u'\u253C',
    u'\u255E',
    u'\u255F',
    u'\u255A',
    u'\u2554',
    u'\u2569',
    u'\u2566',
    u'\u2560',
    u'\u2550',
    u'\u256C',
    u'\u2567',
    // 208..223: the last lines, then blocks
    u'\u2568',
    u'\u2564',
    u'\u2565',
    u'\u2559',
    u'\u2558',
    u'\u2552',
    u'\u2553',
    u'\u256B',
    u'\u256A',
    u'\u2518',
    u'\u250C',
    u'\u2588',
    u'\u2584',
    u'\u258C',
    u'\u2590',
    u'\u2580',
    // 224..239
    u'\u03B1',
    u'\u00DF',
    u'\u0393',
    u'\u03C0',
    u'\u03A3',
    u'\u03C3',
    u'\u00B5',
    u'\u03C4',
    u'\u03A6',
    u'\u0398',
    u'\u03A9',
    u'\u03B4',
    u'\u221E',
    u'\u03C6',
    u'\u03B5',
    u'\u2229',
    // 240..255
    u'\u2261',
    u'\u00B1',
    u'\u2265',
    u'\u2264',
    u'\u2320',
    u'\u2321',
    u'\u00F7',
    u'\u2248',
    u'\u00B0',
    u'\u2219',
    u'\u00B7',
    u'\u221A',
    u'\u207F',
    u'\u00B2',
    u'\u25A0',
    u'\u00A0',
};

// ASCII stand-ins for the same bytes.
constexpr char kLowAscii[] = " oo*****#o#oo!!*><|!PS_|^v><L-^v";
// Same layout as kHigh: byte ch is kHighAscii[ch - 127], with sixteen characters on each line
// after the first.
constexpr char kHighAscii[] =
    "^"                  // 127
    "CueaaaaceeeiiiAA"   // 128..143
    "EaAooouuyOUcLYPf"   // 144..159
    "aiounNao?--%%!<>"   // 160..175
    ":%#|++++++|+++++"   // 176..191
    "++++-++++++++=++"   // 192..207
    "+++++++++++#####"   // 208..223
    "aBGpSsutFOOd8oen"   // 224..239
    "=+><()/~o..vn2# ";  // 240..255
static_assert(sizeof(kLowAscii) == 33 && sizeof(kHighAscii) == 130);

// Other code points typed or pasted for a glyph of the code page.
constexpr std::pair<char32_t, uint8_t> kAliases[] = {
    {U'\u03B2', 225},  // beta for sharp s
    {U'\u03BC', 230},  // mu for micro
    {U'\u2126', 234},  // ohm for omega
    {U'\u2208', 238},  // element-of for epsilon
};

using ReverseTable = std::array<std::pair<char32_t, uint8_t>, 255 + std::size(kAliases)>;

// Sorted by code point; byte 0 is left out so that a blank maps to 32.
ReverseTable BuildReverse() {
  // n ends at exactly 255 + 4 = 259, the table's size, so no value-initialised pair is left to be
  // sorted in among the real entries. The sort orders by code point, then by byte.
  ReverseTable table{};
  size_t n = 0;
  for (int ch = 1; ch < 256; ++ch) table[n++] = {Cp437ToUnicode(static_cast<uint8_t>(ch)), ch};
  for (const auto& alias : kAliases) table[n++] = alias;
  std::sort(table.begin(), table.end());
  return table;
}

}  // namespace

char32_t Cp437ToUnicode(uint8_t ch) {
  // For example, byte 200 is past 126, so it reads kHigh[73]. Bytes 32..126 return themselves as
  // code points.
  if (ch < 32) return kLow[ch];
  if (ch < 127) return ch;
  return kHigh[ch - 127];
}

int UnicodeToCp437(char32_t cp) {
  // Built on the first call and reused by every later one.
  static const ReverseTable table = BuildReverse();
  // Pairing cp with byte 0, the smallest byte, makes lower_bound land on cp's entry if there is
  // one. Otherwise it lands on a larger code point or the end, and -1 follows. For example, U+03B2
  // finds its alias entry and gives 225.
  auto it = std::lower_bound(table.begin(), table.end(), std::make_pair(cp, uint8_t{0}));
  if (it == table.end() || it->first != cp) return -1;
  return it->second;
}

bool IsCp437Letter(uint8_t ch) {
  // Byte 236 falls between the Greek ranges and is not a letter, nor is anything from 239 up.
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= 128 && ch <= 154) ||
         (ch >= 160 && ch <= 165) || (ch >= 224 && ch <= 235) || ch == 237 || ch == 238;
}

uint8_t Cp437Upper(uint8_t ch) {
  // ASCII small letters move down 32 to their capitals: 'q' (113) gives 'Q' (81).
  if (ch >= 'a' && ch <= 'z') return static_cast<uint8_t>(ch - 'a' + 'A');
  // Small letter, capital letter.
  static constexpr uint8_t kCapitals[][2] = {
      {129, 154},  // u-umlaut
      {130, 144},  // e-acute
      {132, 142},  // a-umlaut
      {134, 143},  // a-ring
      {135, 128},  // c-cedilla
      {145, 146},  // ae
      {148, 153},  // o-umlaut
      {164, 165},  // n-tilde
      {229, 228},  // sigma
      {237, 232},  // phi
  };
  // A linear search over the ten pairs. A byte found as a small letter returns its capital, and
  // anything else, capitals included, comes back unchanged.
  for (const auto& pair : kCapitals) {
    if (pair[0] == ch) return pair[1];
  }
  return ch;
}

char Cp437ToAscii(uint8_t ch) {
  // Same split as Cp437ToUnicode: bytes below 32 index kLowAscii, 32..126 are themselves, and
  // 127..255 index kHighAscii at ch - 127.
  if (ch < 32) return kLowAscii[ch];
  if (ch < 127) return static_cast<char>(ch);
  return kHighAscii[ch - 127];
}

std::string Cp437ToUtf8(std::string_view text) {
  std::string out;
  for (char c : text) {
    // Every code point in the tables fits in 16 bits (char16_t), so one, two or three UTF-8 bytes
    // always suffice.
    char32_t cp = Cp437ToUnicode(static_cast<uint8_t>(c));
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      // Two bytes cover U+0080..U+07FF: byte 250 gives U+00B7, written as 0xC2 0xB7.
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      // Three bytes for the rest: byte 196 gives U+2500, written as 0xE2 0x94 0x80.
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

}  // namespace console
