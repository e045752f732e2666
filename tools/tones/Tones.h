// The sample sounds of the package and the tests, synthesised: a short click and a short tune
// whose end joins its start, so that it loops without a seam.
#pragma once

#include <cstddef>
#include <vector>

namespace kel::tones {

constexpr int RATE = 44100;

// Stereo frames (left, right interleaved) in [-1, 1].
struct Samples {
  std::vector<float> frames;
  size_t frameCount() const { return frames.size() / 2; }
};

// 40 ms: a bright blip that dies away quickly.
Samples click();
// 16 notes of 250 ms (4 s): a pentatonic melody over a bass line; every note fades out within
// its own slot, so the last one ends in silence where the first begins.
Samples tune();

}  // namespace kel::tones
