// Fake time for tests: see fake_env.h.
#include "platform/fake_env.h"

#include <time.h>

namespace platform {

FakeEnv::FakeEnv(std::string baseDir) : PosixEnv(std::move(baseDir)) {
  // Turns commits off, so files under the base directory are never flushed to disk.
  SetTime(2026, 3, 7, 9, 5, 3);
  SetCommits(false);
}

void FakeEnv::SetTime(int year, int month, int day, int hour, int minute, int second,
                      int hundredths) {
  struct tm tm = {};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  epochMs_ = static_cast<int64_t>(timegm(&tm)) * 1000 + hundredths * 10;
  // Anchors the wall clock at the current monotonic reading, so Now adds whatever Advance or
  // SleepMs added since then. For example, Advance(1500) after SetTime with second 3 shows second
  // 4 and hundredths 50.
  startMs_ = nowMs_;
}

DateTime FakeEnv::Now() {
  int64_t wallMs = epochMs_ + (nowMs_ - startMs_);
  time_t secs = static_cast<time_t>(wallMs / 1000);
  struct tm tm;
  gmtime_r(&secs, &tm);
  return DateTimeOf(tm, static_cast<int>((wallMs % 1000) / 10));
}

void FakeEnv::SleepMs(int64_t ms) {
  if (ms <= 0) return;
  nowMs_ += ms;
  sleptMs_ += ms;
}

}  // namespace platform
