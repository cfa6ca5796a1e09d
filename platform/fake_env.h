// An Env on fake time for tests: real files under a base directory (usually a
// fresh temporary one) whose commits are not sent to the disk, a clock that moves only when the
// program waits, a printer whose status a test sets, and a settable amount of free memory.
#pragma once

#include <cstdint>
#include <string>

#include "platform/posix_env.h"

namespace platform {

class FakeEnv : public PosixEnv {
 public:
  // Starts at 2026-03-07 09:05:03.00 (a Saturday) unless SetTime is called.
  explicit FakeEnv(std::string baseDir);

  DateTime Now() override;
  int64_t MonotonicMs() override { return nowMs_; }
  void SleepMs(int64_t ms) override;
  uint8_t PrinterStatus() override { return printerStatus_; }
  void ResetPrinter() override { ++printerResets_; }
  int64_t FreeMemory() override { return freeMemory_; }

  // Sets the wall clock (local time); the monotonic clock keeps running.
  void SetTime(int year, int month, int day, int hour, int minute, int second, int hundredths = 0);
  void Advance(int64_t ms) { nowMs_ += ms; }
  void SetPrinterStatus(uint8_t status) { printerStatus_ = status; }
  int PrinterResets() const { return printerResets_; }
  void SetFreeMemory(int64_t bytes) { freeMemory_ = bytes; }
  // Milliseconds slept in total.
  int64_t SleptMs() const { return sleptMs_; }

 private:
  int64_t epochMs_ = 0;  // wall-clock milliseconds (UTC used as local) at nowMs_ == startMs_
  int64_t startMs_ = 0;
  int64_t nowMs_ = 1000000;
  int64_t sleptMs_ = 0;
  uint8_t printerStatus_ = 0x90;
  int printerResets_ = 0;
  int64_t freeMemory_ = int64_t{1} << 30;
};

}  // namespace platform
