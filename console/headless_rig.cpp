// The in-process test rig: see headless_rig.h.
#include "console/headless_rig.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace console {

TempDir::TempDir() {
  const char* base = getenv("TMPDIR");
  // An empty TMPDIR is treated as unset.
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/discaria-XXXXXX";
  std::string buf = pattern;
  // mkdtemp fills in the XXXXXX in place, so it needs a writable copy. Failing to create the
  // directory throws rather than letting a test run without one.
  if (mkdtemp(buf.data()) == nullptr) throw std::runtime_error("cannot make a temporary directory");
  path_ = buf;
}

TempDir::~TempDir() {
  std::error_code ec;
  // Owner permissions are added first so that remove_all can enter anything a test made
  // unreadable. The error_code overloads keep the destructor from throwing.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::Read(const std::string& name) const {
  std::ifstream in(File(name), std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void TempDir::Write(const std::string& name, const std::string& bytes) const {
  // trunc replaces any earlier contents of the file.
  std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
  out << bytes;
}

bool TempDir::Exists(const std::string& name) const {
  return std::filesystem::exists(File(name));
}

// Members are initialised in declaration order: dir first so env can take its path, and con last
// since it needs env, backend and ticks.
HeadlessRig::HeadlessRig() : env(dir.Path()), ticks(env), backend(env), con(env, backend, ticks) {}

int HeadlessRig::Run(const std::function<void()>& body) {
  return platform::RunProgram(exits, body);
}

}  // namespace console
