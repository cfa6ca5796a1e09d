// The backend for tests: no terminal. Keys come from a script that the test
// fills beforehand; a scripted wait lets the fake clock run (and the timer
// tick with it) while the program waits for a key; tones are recorded. An
// ended script reads as a closed terminal, so a program under test always
// ends through its stop path.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "console/backend.h"
#include "platform/fake_env.h"

namespace console {

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(platform::FakeEnv& env) : env_(env) {}

  // ---- the key script ----
  // A KeyCode pushes the key the KeyCode table names (kF10, 'y', 13);
  // Key::Typed(130) a letter typed as text.
  void PushKey(Key key);
  void PushKeys(std::initializer_list<Key> keys);
  // Every byte of `text` as one key typed (letters, digits, Enter as "\r",
  // code page 437 letters such as "\x82").
  void PushText(std::string_view text);
  // Lets `ms` of fake time pass before the next scripted key is delivered.
  void PushWait(int64_t ms);
  bool ScriptEnded() const { return script_.empty(); }

  // ---- what the program did ----
  struct ToneRecord {
    int hz;
    int ms;
  };
  const std::vector<ToneRecord>& Tones() const { return tones_; }
  void ClearTones() { tones_.clear(); }
  int PresentCount() const { return presentCount_; }
  const CellBuffer& Presented() const { return presented_; }
  int PresentedCursorCol() const { return cursorCol_; }
  int PresentedCursorRow() const { return cursorRow_; }
  CursorShape PresentedCursorShape() const { return shape_; }
  bool Restored() const { return restored_; }
  // Whether any screen presented so far held `text` on one of its rows.
  bool Showed(std::string_view text) const;

  // ---- Backend ----
  void Present(const CellBuffer& screen, int cursorCol, int cursorRow, CursorShape shape) override;
  Key ReadKey(int64_t timeoutMs) override;
  bool KeyWaiting() override;
  void Tone(int hz, int ms) override { tones_.push_back({hz, ms}); }
  void Restore() override { restored_ = true; }

 private:
  struct Event {
    Key key;         // valid when waitMs == 0
    int64_t waitMs;  // > 0: a pause
  };
  platform::FakeEnv& env_;
  std::deque<Event> script_;
  std::vector<ToneRecord> tones_;
  CellBuffer presented_;
  std::vector<std::string> shownRows_;  // every row text presented, once each
  int presentCount_ = 0;
  int cursorCol_ = 1, cursorRow_ = 1;
  CursorShape shape_ = CursorShape::kUnderline;
  bool restored_ = false;
};

}  // namespace console
