// The timer tick: see ticks.h.
#include "platform/ticks.h"

namespace platform {

std::function<void()> TickSource::SetHandler(std::function<void()> handler) {
  std::function<void()> previous = std::move(handler_);
  handler_ = std::move(handler);
  // Resetting the base and the count restarts the schedule: MsOfTick(1) is 55, so the first tick
  // falls due 55 ms after installation.
  baseMs_ = env_.MonotonicMs();
  delivered_ = 0;
  return previous;
}

void TickSource::Pump() {
  if (!handler_) return;
  int64_t due = TicksAt(env_.MonotonicMs() - baseMs_);
  // handler_ is tested on every pass because the handler may remove or replace itself.
  while (delivered_ < due && handler_) {
    ++delivered_;
    handler_();
  }
}

int64_t TickSource::MsUntilNextTick() {
  if (!handler_) return -1;
  int64_t wait = baseMs_ + MsOfTick(delivered_ + 1) - env_.MonotonicMs();
  // A tick already overdue gives 1, so the waiter never sleeps for zero or a negative time.
  return wait < 1 ? 1 : wait;
}

}  // namespace platform
