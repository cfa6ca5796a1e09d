// I/O faults injected under a program run in-process: an Env wrapper that
// fails the n-th read, write, commit or open with a DOS error, or cuts the
// n-th write short, as a full disk, a failing disk or a file system turned
// read-only would.
//
//   IoFaultEnv faults(rig.env);
//   faults.Inject({IoFaultEnv::kWrite, 12, dos::kDiskWriteError, IoFaultEnv::kEveryOneAfter});
//   faults.Arm();  // counting starts
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/env.h"

namespace catalog {

class IoFaultEnv : public platform::EnvWrapper {
 public:
  enum Operation { kRead, kWrite, kCommit, kOpen };
  static constexpr int kOperations = 4;
  enum Lasting {
    kOnce,           // the n-th operation fails, the next ones work
    kEveryOneAfter,  // the n-th and every later one fail (a disk that stays full)
    kCutShort,       // a write: its first half is written, then it fails, once
  };
  struct Fault {
    Operation operation;
    int64_t n;  // counted from 1 after Arm
    int code;   // the DOS error number it fails with
    Lasting lasting = kOnce;
  };

  explicit IoFaultEnv(platform::Env* target) : EnvWrapper(target) {}

  void Inject(const Fault& fault) { fault_ = fault; }
  // Operations are counted, and the fault injected, from now on.
  void Arm() { armed_ = true; }
  // Operations of each kind counted so far.
  int64_t Count(Operation op) const { return counts_[op]; }
  // Whether the fault was injected.
  bool Injected() const { return injected_; }
  // Called when the fault is injected for the first time.
  std::function<void()> onFault;

  // Counts one operation: the error it must fail with, or 0.
  int Next(Operation op);
  const Fault& InjectedFault() const { return fault_; }

  int Open(const std::string& name, platform::OpenMode mode,
           std::unique_ptr<platform::File>* out) override;

 private:
  bool armed_ = false;
  bool injected_ = false;
  Fault fault_{kRead, -1, 0};
  std::array<int64_t, kOperations> counts_{};
};

}  // namespace catalog
