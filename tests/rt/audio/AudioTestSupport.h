// Sounds made in the test and a capture of what the loopback device renders.
#pragma once

#include <cmath>
#include <numbers>
#include <vector>

#include "rt/audio/AudioEngine.h"
#include "rt/audio/Sound.h"

namespace rt::test {

// A sine of `hz` (0: a constant level) at `amplitude` of full scale, `ms` long at `rate`.
inline PcmData tone(double ms, double hz, double amplitude, int rate = AudioEngine::SAMPLE_RATE) {
  PcmData pcm;
  pcm.rate = rate;
  const auto frames = static_cast<size_t>(std::lround(ms * rate / 1000));
  for (size_t i = 0; i < frames; ++i) {
    const double x = hz > 0 ? std::sin(2 * std::numbers::pi * hz * i / rate) : 1.0;
    const auto s = static_cast<int16_t>(std::lround(x * amplitude * 32767));
    pcm.samples.push_back(s);
    pcm.samples.push_back(s);
  }
  return pcm;
}

inline Ref<Sound> toneSound(double ms, double hz = 1000, double amplitude = 0.5) {
  return make<Sound>(tone(ms, hz, amplitude));
}

// Keeps every rendered frame (left, right interleaved) while it lives.
class Capture {
 public:
  explicit Capture(AudioEngine& engine) : m_engine(engine) {
    engine.setSink(
        [this](std::span<const float> f) { samples.insert(samples.end(), f.begin(), f.end()); });
  }
  ~Capture() { m_engine.setSink(nullptr); }

  size_t frames() const { return samples.size() / 2; }
  float left(size_t frame) const { return samples[2 * frame]; }
  float right(size_t frame) const { return samples[2 * frame + 1]; }
  // The largest absolute sample of one channel (0 left, 1 right) in [from, to) frames.
  float peak(size_t from, size_t to, int channel) const {
    float p = 0;
    for (size_t i = from; i < to && i < frames(); ++i)
      p = std::max(p, std::abs(samples[2 * i + channel]));
    return p;
  }
  // The largest change between two neighbouring frames of either channel in [from, to).
  float largestStep(size_t from, size_t to) const {
    float d = 0;
    for (size_t i = std::max<size_t>(from, 1); i < to && i < frames(); ++i)
      for (int c = 0; c < 2; ++c)
        d = std::max(d, std::abs(samples[2 * i + c] - samples[2 * (i - 1) + c]));
    return d;
  }

  std::vector<float> samples;

 private:
  AudioEngine& m_engine;
};

constexpr size_t framesAt(int64_t ms) {
  return static_cast<size_t>(ms) * AudioEngine::PERIOD_FRAMES;
}

}  // namespace rt::test
