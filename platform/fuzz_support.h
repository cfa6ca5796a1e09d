// Shared by the fuzz targets: one temporary directory for the whole fuzzing
// run, an environment on fake time over it, and writing an input there as a
// file. A fuzz target checks results itself and calls Expect (which aborts,
// so libFuzzer keeps the input) for anything that must not happen.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/fake_env.h"

namespace platform::fuzz {

// The directory and environment every run of a target uses: the directory
// DISCARIA_FUZZ_DIR names (scripts/run-fuzz.sh makes one and removes it
// afterwards), else a new one. It is best in memory (/dev/shm): a disk that
// discards what a file loses at every truncation makes each run wait.
inline FakeEnv& FuzzEnv() {
  static std::string dir = [] {
    if (const char* given = std::getenv("DISCARIA_FUZZ_DIR")) return std::string(given);
    std::string pattern = "/dev/shm/discaria-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
      pattern = "/tmp/discaria-fuzz-XXXXXX";
      if (mkdtemp(pattern.data()) == nullptr) abort();
    }
    return pattern;
  }();
  static FakeEnv env(dir);
  return env;
}

inline void WriteFile(const std::string& name, const uint8_t* bytes, size_t size) {
  std::unique_ptr<File> file;
  if (FuzzEnv().Open(name, OpenMode::kCreate, &file) != 0) abort();
  if (size > 0 && file->WriteAt(0, bytes, size) != 0) abort();
  file->Close();
}

// A result that must hold; when it does not, says what and stops the run.
inline void Expect(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  abort();
}

}  // namespace platform::fuzz
