// Settings of the whole mixer: the global volume over every sound, and the voice limit (how many
// sounds may play at once; a play beyond it gets no channel). Both apply to the audio engine of
// the running runtime, the volume ramped as any volume change is.
#pragma once

#include "rt/audio/SoundTransform.h"

namespace rt {

class SoundMixer {
 public:
  static SoundTransform soundTransform() { return s_transform; }
  static void setSoundTransform(const SoundTransform& t) { s_transform = t; }

  static int maxVoices() { return s_maxVoices; }
  static void setMaxVoices(int n) { s_maxVoices = n < 0 ? 0 : n; }

  // Stops every playing sound (without completion notices).
  static void stopAll();

 private:
  static inline SoundTransform s_transform;
  static inline int s_maxVoices = 32;
};

}  // namespace rt
