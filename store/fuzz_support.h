// Shared by the store's fuzz targets on damaged files: a store on fake time
// in the fuzzing directory, without a console, whose fatal report simply ends
// the run. An input is 32 bytes of operations followed by the bytes of a file.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <functional>

#include "platform/fuzz_support.h"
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

using platform::fuzz::FuzzEnv;
using platform::fuzz::WriteFile;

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
