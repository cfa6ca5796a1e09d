// Fuzz target: any bytes (up to a NUL) as a DOS name, mapped to a Linux path against a
// directory holding `music/Jazz.DAT`, `Music2/` and `FILE.dat`.
// Checks: an empty name maps to nothing, any other to an absolute path
// without "//" or "\"; every drive letter is the same root and a name with a
// drive and a root does not depend on the current directory; the path maps
// to itself again; upper and lower case of a name find the same entries.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos_path.h"
#include "platform/fuzz_support.h"

namespace {

using platform::MapDosName;
using platform::fuzz::Expect;

const std::string& Base() {
  static const std::string base = [] {
    std::string dir = platform::fuzz::FuzzEnv().BaseDir() + "/dos";
    std::filesystem::create_directories(dir + "/music");
    std::filesystem::create_directories(dir + "/Music2");
    std::ofstream(dir + "/music/Jazz.DAT") << "x";
    std::ofstream(dir + "/FILE.dat") << "x";
    return dir;
  }();
  return base;
}

std::string Cased(std::string text, bool upper) {
  for (char& c : text) {
    if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Names in the settings have at most 60 characters and the store keeps 66
  // of a file name: longer inputs would only make each run slower.
  if (size > 128) return 0;
  // The operating system takes a name up to its first NUL, as DOS did.
  std::string name(reinterpret_cast<const char*>(data), size);
  name.resize(name.find('\0') == std::string::npos ? name.size() : name.find('\0'));
  const std::string& base = Base();
  const std::string path = MapDosName(name, base);
  if (name.empty()) {
    Expect(path.empty(), "an empty name maps to nothing");
    return 0;
  }
  Expect(!path.empty() && path[0] == '/', "an absolute path");
  Expect(path.find("//") == std::string::npos, "no empty component");
  Expect(path.find('\\') == std::string::npos, "no backslash left");
  Expect(MapDosName(path, base) == path, "the path maps to itself");

  bool rooted = name.size() >= 3 && name[1] == ':' && (name[2] == '\\' || name[2] == '/');
  if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) {
    std::string rest = name.substr(2);
    Expect(MapDosName("c:" + rest, base) == MapDosName("Z:" + rest, base),
           "every drive letter is the same");
    if (rooted) Expect(MapDosName(name, "/") == path, "a rooted name ignores the directory");
  }
  Expect(Cased(MapDosName(Cased(name, true), base), false) ==
             Cased(MapDosName(Cased(name, false), base), false),
         "case does not matter to existing entries");
  return 0;
}
