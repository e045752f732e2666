// Decoded audio as the mixer takes it: 16-bit stereo frames (left, right) at the source's rate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rt {

struct PcmData {
  int rate = 0;
  std::vector<int16_t> samples;  // interleaved left, right

  size_t frames() const { return samples.size() / 2; }
  // Length in milliseconds.
  double lengthMs() const { return rate > 0 ? static_cast<double>(frames()) * 1000.0 / rate : 0; }
};

}  // namespace rt
