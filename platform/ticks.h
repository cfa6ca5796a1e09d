// The PC timer tick, 1193180 / 65536 = about 18.2065 times a second, on the
// Env's monotonic clock.
//
// There is no interrupt: whenever the program waits (a key read, a delay) the
// waiter calls Pump, which calls the installed handler once for every tick
// that fell due since the last call, and sleeps no longer than
// MsUntilNextTick. Under FakeEnv the ticks follow the fake clock exactly.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/env.h"

namespace platform {

class TickSource {
 public:
  explicit TickSource(Env& env) : env_(env) {}

  // Installs the tick handler (nullptr removes it). The first tick falls due
  // one tick period after installation. Returns the handler it replaces.
  std::function<void()> SetHandler(std::function<void()> handler);
  bool HasHandler() const { return static_cast<bool>(handler_); }

  // Calls the handler for every tick due by now.
  void Pump();
  // Milliseconds until the next tick falls due (at least 1), or -1 when no
  // handler is installed.
  int64_t MsUntilNextTick();

  // Ticks in the first `ms` milliseconds after installation.
  static int64_t TicksAt(int64_t ms) { return ms * 1193180 / 65536000; }
  // The first millisecond after installation at which tick `n` is due.
  static int64_t MsOfTick(int64_t n) { return (n * 65536000 + 1193179) / 1193180; }

 private:
  Env& env_;
  std::function<void()> handler_;
  int64_t baseMs_ = 0;     // when the handler was installed
  int64_t delivered_ = 0;  // ticks handed to the handler since then
};

}  // namespace platform
