// One play of a sound: its position, its volume and pan, and the "soundComplete" notice when its
// last pass has ended. A channel is given by Sound::play; a stopped channel stays stopped.
#pragma once

#include <cstdint>

#include "rt/audio/SoundTransform.h"
#include "rt/core/EventDispatcher.h"

namespace rt {

class AudioEngine;

class SoundChannel : public EventDispatcher {
 public:
  static constexpr const char* SOUND_COMPLETE = "soundComplete";

  // Milliseconds into the current pass.
  double position() const;
  // Passes still to play, the current one included; 0 once stopped or complete.
  int32_t passesLeft() const;
  bool playing() const { return m_engine != nullptr || m_waiting; }

  SoundTransform soundTransform() const { return m_transform; }
  // Takes effect on the live sound at once, ramped so that the change does not click.
  void setSoundTransform(const SoundTransform& transform);

  // Stops the sound; no completion notice follows.
  void stop();

 private:
  friend class AudioEngine;
  friend class Sound;

  SoundTransform m_transform;
  AudioEngine* m_engine = nullptr;  // while a voice of the engine plays this channel
  uint64_t m_voice = 0;
  bool m_waiting = false;  // the sound's data is still loading
  double m_startMs = 0;
  int32_t m_passes = 1;
};

}  // namespace rt
