// Records what the loopback device renders into a WAV file (32-bit float stereo at the engine's
// rate), from its construction until it is closed or destroyed. Tests and headless runs use it to
// keep what was played. It must be closed or destroyed before the engine goes.
#pragma once

#include <sndfile.h>

#include <string>

#include "rt/audio/AudioEngine.h"

namespace rt {

class WavRecorder {
 public:
  // Starts recording the engine's output; throws IOError when the file cannot be written or the
  // engine has no loopback device.
  WavRecorder(AudioEngine& engine, const std::string& path);
  ~WavRecorder();
  WavRecorder(const WavRecorder&) = delete;
  WavRecorder& operator=(const WavRecorder&) = delete;

  // Renders what is due, stops recording and finishes the file.
  void close();
  int64_t framesWritten() const { return m_frames; }

 private:
  AudioEngine* m_engine;
  SNDFILE* m_file = nullptr;
  int64_t m_frames = 0;
};

}  // namespace rt
