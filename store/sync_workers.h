// A few threads kept for committing files to the disk side by side: the
// commits of one flush overlap, so the disk's cache flushes merge. The
// threads wait on a condition variable between flushes; they touch nothing
// but the jobs handed to Run.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace store {

class SyncWorkers {
 public:
  explicit SyncWorkers(int threads);
  ~SyncWorkers();
  SyncWorkers(const SyncWorkers&) = delete;
  SyncWorkers& operator=(const SyncWorkers&) = delete;

  // Runs job(0) .. job(count - 1) on the workers and the calling thread and
  // returns when all have ended. REQUIRES: `job` does not throw.
  void Run(int count, const std::function<void(int)>& job);

 private:
  // Takes and runs jobs of the current batch until none is left.
  void Drain(std::unique_lock<std::mutex>& lock);
  void Work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  const std::function<void(int)>* job_ = nullptr;
  int next_ = 0;
  int count_ = 0;
  int done_ = 0;
  uint64_t batch_ = 0;
  bool stop_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace store
