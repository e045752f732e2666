/*
 * Hands the engine's rendered frames to libsndfile through a sink that captures `this`, from
 * construction until close().
 */
#include "rt/audio/WavRecorder.h"

#include "rt/core/Error.h"

namespace rt {

WavRecorder::WavRecorder(AudioEngine& engine, const std::string& path) : m_engine(&engine) {
  if (!engine.loopback()) throw IOError("Recording needs the loopback sound device");
  SF_INFO info{};
  info.samplerate = AudioEngine::SAMPLE_RATE;
  info.channels = 2;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  m_file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!m_file) throw IOError("Cannot write " + path + ": " + sf_strerror(nullptr));
  engine.setSink([this](std::span<const float> frames) {
    // The samples are interleaved stereo, so 960 floats make 480 frames.
    m_frames += static_cast<int64_t>(
        sf_writef_float(m_file, frames.data(), static_cast<sf_count_t>(frames.size() / 2)));
  });
}

WavRecorder::~WavRecorder() {
  close();
}

void WavRecorder::close() {
  if (!m_file) return;
  // The sink must still be set here for the last due frames to reach the file.
  m_engine->renderDue();
  m_engine->setSink(nullptr);
  sf_close(m_file);
  m_file = nullptr;
}

}  // namespace rt
