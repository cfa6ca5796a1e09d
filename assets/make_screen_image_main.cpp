// make_screen_image: builds a 4000-byte text-screen image (as AUDIO.SCR
// holds them) from its readable source: a picture of 25 lines of 80
// characters in UTF-8, using the glyphs of code page 437, and a colour map of
// 25 lines of 80 letters, each letter standing for an attribute byte that the
// map's "# X = 0xNN" lines define.
//
//   make_screen_image picture.txt colours.txt out.scr
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "console/cp437.h"

namespace {

bool Fail(const std::string& message) {
  std::fprintf(stderr, "make_screen_image: %s\n", message.c_str());
  return false;
}

// Decodes one line of UTF-8 into code points.
std::u32string DecodeUtf8(const std::string& line) {
  std::u32string out;
  for (size_t i = 0; i < line.size();) {
    unsigned char c = static_cast<unsigned char>(line[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : 3;
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < line.size(); ++k) {
      cp = (cp << 6) | (static_cast<unsigned char>(line[i + k]) & 0x3F);
    }
    out += cp;
    i += 1 + extra;
  }
  return out;
}

bool Build(const char* picturePath, const char* coloursPath, const char* outPath) {
  std::ifstream picture(picturePath), colours(coloursPath);
  if (!picture) return Fail(std::string("cannot read ") + picturePath);
  if (!colours) return Fail(std::string("cannot read ") + coloursPath);
  std::map<char, int> legend;
  std::vector<std::string> map;
  for (std::string line; std::getline(colours, line);) {
    char letter;
    unsigned attr;
    if (line.rfind("#", 0) == 0) {
      if (std::sscanf(line.c_str(), "# %c = %x", &letter, &attr) == 2) legend[letter] = attr;
      continue;
    }
    map.push_back(line);
  }
  std::vector<unsigned char> image;
  int row = 0;
  for (std::string line; std::getline(picture, line); ++row) {
    std::u32string cells = DecodeUtf8(line);
    if (row >= 25 || cells.size() != 80 || row >= static_cast<int>(map.size()) ||
        map[row].size() != 80) {
      return Fail("line " + std::to_string(row + 1) + " is not 80 cells in both files");
    }
    for (int col = 0; col < 80; ++col) {
      int ch = console::UnicodeToCp437(cells[col]);
      if (ch < 0)
        return Fail("line " + std::to_string(row + 1) + ", column " + std::to_string(col + 1) +
                    ": not a code page 437 character");
      auto attr = legend.find(map[row][col]);
      if (attr == legend.end()) {
        return Fail("line " + std::to_string(row + 1) + ", column " + std::to_string(col + 1) +
                    ": colour letter without a legend entry");
      }
      image.push_back(static_cast<unsigned char>(ch));
      image.push_back(static_cast<unsigned char>(attr->second));
    }
  }
  if (row != 25) return Fail("the picture must have 25 lines");
  std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(image.data()),
            static_cast<std::streamsize>(image.size()));
  if (!out) return Fail(std::string("cannot write ") + outPath);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_screen_image picture.txt colours.txt out.scr\n");
    return 2;
  }
  return Build(argv[1], argv[2], argv[3]) ? 0 : 1;
}
