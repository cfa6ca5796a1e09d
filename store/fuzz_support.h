// Shared by the fuzz targets: a store on fake time in one temporary
// directory, without a console, whose fatal report simply ends the run.
// An input is 32 bytes of operations followed by the bytes of a file.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "platform/fake_env.h"
#include "platform/program_stop.h"
#include "store/store.h"

namespace store::fuzz {

constexpr size_t kOpBytes = 32;

struct Input {
  const uint8_t* ops;
  size_t opCount;
  const uint8_t* file;
  size_t fileSize;
};

inline Input SplitInput(const uint8_t* data, size_t size) {
  size_t ops = size < kOpBytes ? size : kOpBytes;
  return {data, ops, data + ops, size - ops};
}

// The directory and environment every run uses.
inline platform::FakeEnv& FuzzEnv() {
  static std::string dir = [] {
    char pattern[] = "/tmp/discaria-fuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr) abort();
    return std::string(pattern);
  }();
  static platform::FakeEnv env(dir);
  return env;
}

inline void WriteFile(const std::string& name, const uint8_t* bytes, size_t size) {
  std::unique_ptr<platform::File> file;
  if (FuzzEnv().Open(name, platform::OpenMode::kCreate, &file) != 0) abort();
  if (size > 0 && file->WriteAt(0, bytes, size) != 0) abort();
  file->Close();
}

// Runs `body` on a fresh store. The fatal report (a ProgramStop with exit
// code 0) is the expected end of a damaged file; any other stop is a fault.
inline void RunStore(const std::function<void(Store&)>& body) {
  Store s(FuzzEnv(), nullptr);
  try {
    body(s);
  } catch (const platform::ProgramStop& stop) {
    if (stop.ExitCode() != 0) abort();
  }
}

}  // namespace store::fuzz
