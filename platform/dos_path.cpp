// DOS names to Linux paths: see dos_path.h.
#include "platform/dos_path.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <vector>

namespace platform {
namespace {

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

// Empty components are dropped, so repeated or trailing separators vanish: "\A//B\" gives A and B.
std::vector<std::string> SplitComponents(const std::string& text) {
  std::vector<std::string> parts;
  std::string current;
  for (char c : text) {
    if (IsSeparator(c)) {
      if (!current.empty()) parts.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) parts.push_back(current);
  return parts;
}

std::string Join(const std::string& dir, const std::string& name) {
  // Avoids a doubled slash when dir is the root "/" or already ends in one.
  if (dir.empty() || dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

// The directory entry of `dir` that spells `name`, exactly or else ignoring
// case; `name` itself when there is none.
std::string MatchEntry(const std::string& dir, const std::string& name) {
  // Dot entries are kept literally, not resolved against the path.
  if (name == "." || name == "..") return name;
  struct stat st;
  // The exact spelling is tried first, so it wins over any case-insensitive match. Because this
  // uses lstat, a dangling link still counts as present.
  if (lstat(Join(dir, name).c_str(), &st) == 0) return name;
  DIR* d = opendir(dir.empty() ? "/" : dir.c_str());
  if (d == nullptr) return name;
  std::string found = name;
  while (dirent* e = readdir(d)) {
    // Takes the first entry readdir returns that matches ignoring case; if several match, the
    // directory's order decides.
    if (strcasecmp(e->d_name, name.c_str()) == 0) {
      found = e->d_name;
      break;
    }
  }
  closedir(d);
  return found;
}

}  // namespace

std::string MapDosName(const std::string& dosName, const std::string& baseDir) {
  if (dosName.empty()) return "";
  std::string rest = dosName;
  std::string path;
  // Only a letter followed by ':' counts as a drive. It is dropped, so every drive letter maps
  // onto the same tree.
  bool hasDrive = rest.size() >= 2 && rest[1] == ':' &&
                  ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= 'a' && rest[0] <= 'z'));
  if (hasDrive) rest = rest.substr(2);
  // A name with a drive but no separator after it, such as "C:FOO", stays relative to baseDir.
  if (!rest.empty() && IsSeparator(rest[0])) {
    path = "/";
  } else {
    path = baseDir.empty() ? "/" : baseDir;
  }
  for (const std::string& part : SplitComponents(rest)) {
    // Each component is matched inside the path built so far. Once one component is missing, lstat
    // and opendir fail for everything below it, so later components keep their given spelling.
    path = Join(path, MatchEntry(path, part));
  }
  return path;
}

}  // namespace platform
