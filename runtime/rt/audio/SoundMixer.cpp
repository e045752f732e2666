/*
 * Passes the stop on to the current engine, if any.
 */
#include "rt/audio/SoundMixer.h"

#include "rt/audio/AudioEngine.h"

namespace rt {

void SoundMixer::stopAll() {
  if (AudioEngine* engine = AudioEngine::current()) engine->stopAll();
}

}  // namespace rt
