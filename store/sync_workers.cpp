// The threads that commit files side by side: see sync_workers.h.
#include "store/sync_workers.h"

namespace store {

SyncWorkers::SyncWorkers(int threads) {
  for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
}

SyncWorkers::~SyncWorkers() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

// Each index is claimed under the lock and run with the lock released, so workers and the caller
// run jobs side by side. Whoever finishes the last job wakes Run.
void SyncWorkers::Drain(std::unique_lock<std::mutex>& lock) {
  while (next_ < count_) {
    int i = next_++;
    lock.unlock();
    (*job_)(i);
    lock.lock();
    if (++done_ == count_) finished_.notify_all();
  }
}

void SyncWorkers::Run(int count, const std::function<void(int)>& job) {
  std::unique_lock<std::mutex> lock(mutex_);
  job_ = &job;
  next_ = 0;
  count_ = count;
  done_ = 0;
  // A new batch number lets idle workers tell this batch from the one they already drained.
  ++batch_;
  wake_.notify_all();
  Drain(lock);
  // Waits for jobs still running on workers after next_ has reached count_, not just for the queue
  // to empty.
  finished_.wait(lock, [this] { return done_ == count_; });
  job_ = nullptr;
  count_ = 0;
}

void SyncWorkers::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  uint64_t seen = 0;
  for (;;) {
    // A worker wakes only for a stop, or for a batch it has not yet seen that still has jobs left.
    wake_.wait(lock, [&] { return stop_ || (batch_ != seen && next_ < count_); });
    if (stop_) return;
    seen = batch_;
    Drain(lock);
  }
}

}  // namespace store
