/*
 * Answers from the stored start and pass count while the sound's data loads, and from the engine
 * while a voice plays the channel; with neither, both readings are 0.
 */
#include "rt/audio/SoundChannel.h"

#include "rt/audio/AudioEngine.h"
#include "rt/core/ClassBuilder.h"

namespace rt {

double SoundChannel::position() const {
  if (m_waiting) return m_startMs;
  return m_engine ? m_engine->position(*this) : 0;
}

int32_t SoundChannel::passesLeft() const {
  if (m_waiting) return m_passes;
  return m_engine ? m_engine->passesLeft(*this) : 0;
}

void SoundChannel::setSoundTransform(const SoundTransform& transform) {
  m_transform = transform;
  if (m_engine) m_engine->applyTransform(*this);
}

void SoundChannel::stop() {
  // Ends a wait for loading too, when no engine is attached.
  m_waiting = false;
  if (m_engine) m_engine->stop(*this);
}

namespace {
const ClassRegistration registration =
    describe<SoundChannel>().base<EventDispatcher>().runtimeClass().noFactory();
}  // namespace

}  // namespace rt
