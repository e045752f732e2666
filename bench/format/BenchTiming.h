// Timing helpers of the format benchmarks: the best of a few runs, in seconds.
#pragma once

#include <chrono>

namespace bench {

template <typename Run>
double bestSeconds(int runs, Run&& run) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) {
    auto start = std::chrono::steady_clock::now();
    run();
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (took.count() < best) best = took.count();
  }
  return best;
}

inline double megabytesPerSecond(size_t bytes, double seconds) {
  return static_cast<double>(bytes) / 1e6 / seconds;
}

}  // namespace bench
