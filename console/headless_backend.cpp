// The backend for tests: see headless_backend.h.
#include "console/headless_backend.h"

namespace console {

void HeadlessBackend::PushKey(Key key) {
  // A wait of 0 marks the event as a deliverable key.
  script_.push_back({key, 0});
}

void HeadlessBackend::PushKeys(std::initializer_list<Key> keys) {
  for (Key k : keys) PushKey(k);
}

void HeadlessBackend::PushText(std::string_view text) {
  // Each byte goes through uint8_t first, so bytes from 0x80 up stay positive and become typed
  // text, not extended keys.
  for (char c : text) PushKey(Key::Typed(static_cast<uint8_t>(c)));
}

void HeadlessBackend::PushWait(int64_t ms) {
  // Waits of zero or less are dropped, because waitMs 0 would be read as a key.
  if (ms > 0) script_.push_back({kNoKey, ms});
}

void HeadlessBackend::Present(const CellBuffer& screen, int cursorCol, int cursorRow,
                              CursorShape shape) {
  for (int row = 1; row <= kRows; ++row) {
    // After the first Present, only rows that changed are recorded.
    if (presentCount_ > 0 && presented_.RowBytes(row) == screen.RowBytes(row)) continue;
    shownRows_.push_back(screen.RowBytes(row));
  }
  presented_ = screen;
  cursorCol_ = cursorCol;
  cursorRow_ = cursorRow;
  shape_ = shape;
  ++presentCount_;
}

bool HeadlessBackend::Showed(std::string_view text) const {
  return std::any_of(shownRows_.begin(), shownRows_.end(),
                     [&](const std::string& row) { return row.find(text) != std::string::npos; });
}

Key HeadlessBackend::ReadKey(int64_t timeoutMs) {
  // An ended script answers every later call with kTerminalClosed.
  if (script_.empty()) return kTerminalClosed;
  Event& next = script_.front();
  if (next.waitMs == 0) {
    Key key = next.key;
    script_.pop_front();
    return key;
  }
  // A scripted pause: let fake time run up to the caller's time-out.
  int64_t step = timeoutMs < 0 ? next.waitMs : std::min(timeoutMs, next.waitMs);
  env_.Advance(step);
  next.waitMs -= step;
  if (next.waitMs <= 0) script_.pop_front();
  return kNoKey;
}

bool HeadlessBackend::KeyWaiting() {
  // A pending pause does not count as a waiting key.
  return !script_.empty() && script_.front().waitMs == 0;
}

}  // namespace console
