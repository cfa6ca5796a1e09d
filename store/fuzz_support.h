// Shared by the store's fuzz targets on damaged files: a store on fake time
// in the fuzzing directory whose fatal report ends the run. An input is 32 bytes of operations
// followed by the bytes of a file.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <functional>

#include "console/console.h"
#include "console/headless_backend.h"
#include "platform/fuzz_support.h"
#include "platform/program_stop.h"
#include "platform/ticks.h"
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

// Runs `body` on a fresh store with a console (a key waits for the fatal
// report's window). The fatal report is the expected end of a damaged file:
// a ProgramStop with exit code 0 after its window and VANTREX.ERR; any other
// stop is a fault.
inline void RunStore(const std::function<void(Store&)>& body) {
  platform::FakeEnv& env = FuzzEnv();
  platform::TickSource ticks(env);
  console::HeadlessBackend backend(env);
  console::Console con(env, backend, ticks);
  backend.PushKey(' ');
  Store s(env, &con);
  try {
    body(s);
  } catch (const platform::ProgramStop& stop) {
    platform::fuzz::Expect(stop.ExitCode() == 0, "the fatal report ends with exit code 0");
    platform::fuzz::Expect(con.Screen().RowBytes(18).find(" Vantrex Error ") != std::string::npos,
                           "the fatal report shows its window");
    std::unique_ptr<platform::File> report;
    platform::fuzz::Expect(env.Open("VANTREX.ERR", platform::OpenMode::kRead, &report) == 0,
                           "the fatal report writes VANTREX.ERR");
    env.Remove("VANTREX.ERR");
  }
}

}  // namespace store::fuzz
