// What the benchmarks measure a stretch of work with: its wall-clock and
// processor seconds (the machine is shared, and the processor time shows
// what the work itself costs while others take turns on it).
#pragma once

#include <sys/resource.h>

#include <algorithm>
#include <chrono>

namespace bench {

inline double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// User and system time of the whole process, all threads.
inline double CpuSeconds() {
  rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Wall-clock and processor seconds of one measured stretch.
struct Timing {
  double wall = 1e9;
  double cpu = 1e9;
};

// Runs `body` and returns its timing.
template <typename Body>
Timing Measure(Body body) {
  double cpu = CpuSeconds();
  auto start = std::chrono::steady_clock::now();
  body();
  return {Seconds(start), CpuSeconds() - cpu};
}

inline Timing Best(Timing a, Timing b) {
  return {std::min(a.wall, b.wall), std::min(a.cpu, b.cpu)};
}

}  // namespace bench
