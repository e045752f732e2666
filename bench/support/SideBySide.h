// Side-by-side timing for benchmarks: runs our code and the baseline alternately, several rounds,
// and reports the best time of each and their ratio (ours / baseline), so that machine noise
// affects both alike.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <limits>

namespace bench {

struct Comparison {
  double oursMs;
  double baselineMs;
  double ratio() const { return oursMs / baselineMs; }
};

// Wall time, or the calling thread's processor time: the steadier measure on a loaded machine for
// work that runs wholly on the calling thread.
enum class Timing { Wall, ThreadCpu };

inline double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

inline double timeOnce(const std::function<void()>& fn, Timing timing = Timing::Wall) {
  if (timing == Timing::ThreadCpu) {
    const double start = threadCpuMs();
    fn();
    return threadCpuMs() - start;
  }
  auto start = std::chrono::steady_clock::now();
  fn();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// Prints "<name>: ours X ms, <baselineName> Y ms, ratio R (goal G)" and returns the figures.
inline Comparison compare(const char* name, const std::function<void()>& ours,
                          const char* baselineName, const std::function<void()>& baseline,
                          int rounds = 7, const char* goal = nullptr,
                          Timing timing = Timing::Wall) {
  double bestOurs = std::numeric_limits<double>::max(), bestBase = bestOurs;
  for (int i = 0; i < rounds; ++i) {
    bestBase = std::min(bestBase, timeOnce(baseline, timing));
    bestOurs = std::min(bestOurs, timeOnce(ours, timing));
  }
  Comparison c{bestOurs, bestBase};
  std::printf("%s: ours %.3f ms, %s %.3f ms, ratio %.2fx%s%s%s\n", name, bestOurs, baselineName,
              bestBase, c.ratio(), goal ? " (goal " : "", goal ? goal : "", goal ? ")" : "");
  return c;
}

// Keeps the optimiser from dropping a computed value.
template <typename T>
inline void keep(const T& value) {
  asm volatile("" : : "r,m"(value) : "memory");
}

}  // namespace bench
