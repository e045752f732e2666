/*
 * Plays one sound through a channel opened anew for each start. Pausing drops the channel and
 * continuing opens another; in between, startPosition holds the place and m_loops the passes left.
 * While a channel lives, loops() works out the passes left from it, so they must be read before
 * the channel is dropped. Volume and pan go to the stored transform for the next channel and,
 * while playing, to the live one too.
 */
#include "vfw/sound/VeSound.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "rt/core/ClassBuilder.h"

namespace vfw::sound {

VeSound::VeSound(std::string name, rt::Ref<rt::Sound> sound)
    : name(std::move(name)), sound(std::move(sound)) {}

// A `from` of -1 means startPosition, cut to a whole number: 1500.7 starts at 1500. That holds
// only for a stopped sound, because the stop() made in any other state has already set
// startPosition to 0.
void VeSound::play(int32_t loops, double from) {
  if (status != STOPPED) stop();
  if (from == -1) from = std::trunc(startPosition);
  startChannel(from, loops);
}

void VeSound::startChannel(double from, int32_t loops) {
  // A count below 1 still plays one pass. m_passes records what the channel was given, m_loops the
  // count as asked.
  const int32_t passes = std::max(loops, 1);
  rt::Ref<rt::SoundChannel> channel = sound->play(from, passes, soundTransform);
  // continu has already set PLAYING, so the status must be put back when no channel opens.
  if (!channel) {
    status = STOPPED;
    return;
  }
  soundChannel = channel;
  channel->addEventListener(rt::SoundChannel::SOUND_COMPLETE,
                            rt::Fn::weak(this, &VeSound::onChannelComplete));
  status = PLAYING;
  m_loops = loops;
  m_passes = passes;
}

void VeSound::onChannelComplete(rt::Event&) {
  // Keeps the object alive through the notice, since a listener may let go of it.
  rt::Ref<VeSound> keep = rt::ref(this);
  m_loops -= m_passes;
  m_passes = 0;
  status = STOPPED;
  startPosition = 0;
  // The channel goes before the notice, so that a listener may play the sound again.
  dropChannel();
  dispatchEvent(rt::make<rt::Event>(rt::SoundChannel::SOUND_COMPLETE));
}

void VeSound::dropChannel() {
  if (!soundChannel) return;
  // The member is emptied and the listener removed before the stop, so that stopping cannot be
  // taken for the sound's natural end.
  rt::Ref<rt::SoundChannel> channel = std::exchange(soundChannel, nullptr);
  channel->removeEventListener(rt::SoundChannel::SOUND_COMPLETE,
                               rt::Fn::weak(this, &VeSound::onChannelComplete));
  channel->stop();
}

int32_t VeSound::loops() const {
  if (!soundChannel) return m_loops;
  // The passes used up are those given minus those left: with 5 asked, 5 given and 3 left, the
  // result is 5 - (5 - 3) = 3.
  return m_loops - (m_passes - soundChannel->passesLeft());
}

void VeSound::pause() {
  if (status != PLAYING) return;
  // Position and passes are read while the channel still exists, and m_passes is cleared only
  // after loops() has used it.
  startPosition = soundChannel->position();
  m_loops = loops();
  m_passes = 0;
  dropChannel();
  status = PAUSED;
}

void VeSound::continu() {
  if (status != PAUSED) return;
  status = PLAYING;
  startChannel(startPosition, m_loops);
}

void VeSound::stop() {
  if (status == STOPPED) return;
  status = STOPPED;
  startPosition = 0;
  m_loops = 0;
  m_passes = 0;
  dropChannel();
}

void VeSound::setstartPosition(double position) {
  // The passes left survive the restart, as they do when `position` is written.
  const int32_t left = loops();
  const bool wasPlaying = status == PLAYING;
  stop();
  play(left, position);
  // A sound that was not playing is started and paused again at once, so a stopped one ends up
  // paused at the new position if a channel opened.
  if (!wasPlaying) pause();
}

void VeSound::setProcess(double fraction) {
  // With a length() of 2001, a fraction of 0.5 gives 1000.5, cut to 1000.
  setstartPosition(std::trunc(length() * fraction));
}

double VeSound::volume() const {
  return status == PLAYING ? soundChannel->soundTransform().volume : soundTransform.volume;
}

void VeSound::setVolume(double value) {
  _volume = value;
  soundTransform.volume = value;
  if (status == PLAYING) {
    // The live transform is read back and only its volume changed, so the channel keeps its pan.
    rt::SoundTransform live = soundChannel->soundTransform();
    live.volume = value;
    soundChannel->setSoundTransform(live);
  }
}

double VeSound::pan() const {
  return status == PLAYING ? soundChannel->soundTransform().pan : soundTransform.pan;
}

void VeSound::setPan(double value) {
  soundTransform.pan = value;
  if (status == PLAYING) {
    rt::SoundTransform live = soundChannel->soundTransform();
    live.pan = value;
    soundChannel->setSoundTransform(live);
  }
}

// Gives 0 while paused, as there is no channel then; the place to resume from is startPosition.
double VeSound::position() const {
  return soundChannel ? std::trunc(soundChannel->position()) : 0;
}

// While playing, the sound restarts at once with its passes left, read before stop() clears them.
// Otherwise the value waits in startPosition for continu or, in a stopped sound, for a play with
// `from` -1.
void VeSound::setPosition(double value) {
  if (status == PLAYING) {
    const int32_t left = loops();
    stop();
    play(left, value);
  } else {
    startPosition = value;
  }
}

namespace {
const rt::ClassRegistration registration =
    rt::describe<VeSound>()
        .base<rt::EventDispatcher>()
        .property("volume", &VeSound::volume, &VeSound::setVolume)
        .property("vol", &VeSound::vol, &VeSound::setVol)
        .property("pan", &VeSound::pan, &VeSound::setPan)
        .property("position", &VeSound::position, &VeSound::setPosition)
        .property("length", &VeSound::length, nullptr)
        .property("loops", &VeSound::loops, nullptr)
        .field("startPosition", &VeSound::startPosition)
        .field("status", &VeSound::status);
}  // namespace

}  // namespace vfw::sound
