// I/O faults injected under a program: see io_fault_test_support.h.
#include "catalog/io_fault_test_support.h"

namespace catalog {
namespace {

// Wraps each file that IoFaultEnv::Open hands out. Before every read, write, append, truncate or
// sync, it asks the env whether this counted operation fails; when it does, the DOS error is
// returned and the wrapped file is not called for it.
class FaultyFile : public platform::FileWrapper {
 public:
  FaultyFile(std::unique_ptr<platform::File> file, IoFaultEnv& env)
      : FileWrapper(std::move(file)), env_(env) {}

  int ReadAt(int64_t offset, void* buf, size_t n, size_t* got) override {
    if (int code = env_.Next(IoFaultEnv::kRead)) {
      *got = 0;
      return code;
    }
    return FileWrapper::ReadAt(offset, buf, n, got);
  }
  int WriteAt(int64_t offset, const void* buf, size_t n) override {
    if (int code = env_.Next(IoFaultEnv::kWrite)) {
      // A cut-short write passes only the first n / 2 bytes (3 of 7) to the file, ignores that
      // call's result, then returns the fault code.
      if (env_.InjectedFault().lasting == IoFaultEnv::kCutShort)
        FileWrapper::WriteAt(offset, buf, n / 2);
      return code;
    }
    return FileWrapper::WriteAt(offset, buf, n);
  }
  int Append(const void* buf, size_t n) override {
    if (int code = env_.Next(IoFaultEnv::kWrite)) {
      if (env_.InjectedFault().lasting == IoFaultEnv::kCutShort) FileWrapper::Append(buf, n / 2);
      return code;
    }
    return FileWrapper::Append(buf, n);
  }
  int Truncate(int64_t length) override {
    // Truncate shares the write count, so it can be the n-th write that fails.
    if (int code = env_.Next(IoFaultEnv::kWrite)) return code;
    return FileWrapper::Truncate(length);
  }
  int Sync() override {
    if (int code = env_.Next(IoFaultEnv::kCommit)) return code;
    return FileWrapper::Sync();
  }

 private:
  IoFaultEnv& env_;
};

}  // namespace

// Counts only after Arm, and counts every kind, not just the faulted one, so Count gives whole-run
// totals. With n 12 under kEveryOneAfter, writes 12, 13 and on all fail; under kOnce or kCutShort
// only write 12 does. The default n of -1 never matches. onFault runs at the first failure only.
int IoFaultEnv::Next(Operation op) {
  if (!armed_) return 0;
  const int64_t n = ++counts_[op];
  if (op != fault_.operation) return 0;
  const bool fails = n == fault_.n || (fault_.lasting == kEveryOneAfter && n > fault_.n);
  if (!fails) return 0;
  if (!injected_) {
    injected_ = true;
    if (onFault) onFault();
  }
  return fault_.code;
}

int IoFaultEnv::Open(const std::string& name, platform::OpenMode mode,
                     std::unique_ptr<platform::File>* out) {
  // A refused open leaves *out empty. Successful opens are wrapped so their later operations are
  // counted too.
  if (int code = Next(kOpen)) {
    out->reset();
    return code;
  }
  int code = EnvWrapper::Open(name, mode, out);
  if (code == 0) *out = std::make_unique<FaultyFile>(std::move(*out), *this);
  return code;
}

}  // namespace catalog
