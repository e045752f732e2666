/*
 * Runs the music's states as a chain of fades. A new fade starts only after the running one has
 * been killed together with its follow-up step; when a tween ends by itself, fadeEnded runs the
 * stored step, which switches, pauses or stops the music. The operations and steps share the
 * status, the current and next sound, the tween and the pending step.
 */
#include "vfw/sound/BgmPlayer.h"

#include "rt/core/ClassBuilder.h"
#include "rt/core/Trace.h"

namespace vfw::sound {

rt::Ref<BgmPlayer> BgmPlayer::getInstance() {
  return Singleton::getInstanceOrCreate<BgmPlayer>();
}

// Clearing the step matters as much as killing the tween: stopping() reads both, and a step left
// behind would belong to an operation that has been replaced.
void BgmPlayer::killFade() {
  m_afterFade = nullptr;
  if (rt::Ref<rt::Tween> fade = std::exchange(t, nullptr)) fade->kill();
}

void BgmPlayer::fade(double volume, double seconds, Step then) {
  m_afterFade = then;
  t = rt::Tween::to(*mysound, seconds, {rt::Tween::Property("vol", volume)},
                    rt::TweenOptions().onComplete(rt::Fn::weak(this, &BgmPlayer::fadeEnded)));
}

void BgmPlayer::fadeEnded() {
  t = nullptr;
  // The step is taken out before it runs, because switchToNext can start a fade that stores a step
  // of its own.
  if (Step then = std::exchange(m_afterFade, nullptr)) (this->*then)();
}

// The time shrinks with the level still to be lost: with _volume 1, _delay 500 and vol 0.4 it is
// 0.4 / 1 * 500 / 1000 = 0.2 seconds. A _volume of 0 returns early to avoid dividing by it.
double BgmPlayer::fadeOutSeconds() const {
  if (_volume == 0) return 0;
  return mysound->vol() / _volume * _delay / 1000.0;
}

void BgmPlayer::startCurrent(rt::Ref<VeSound> sound) {
  mysound = std::move(sound);
  mysound->setVol(0);
  mysound->play(MUSIC_PASSES);
  status = PLAYING;
}

void BgmPlayer::play(rt::Ref<VeSound> sound, rt::Fn callback) {
  killFade();
  rt::trace("播放了BGM", status);
  onStop = std::move(callback);
  // The status stays PLAYING during the fade-out, so another play in that time only replaces
  // nextsound and fades on from the present level.
  if (status == PLAYING) {
    nextsound = std::move(sound);
    fade(0, fadeOutSeconds(), &BgmPlayer::switchToNext);
    return;
  }
  // The paused music is given up even when no new one was passed, which leaves the player idle.
  if (status == PAUSED) {
    mysound->stop();
    mysound = nullptr;
    status = IDLE;
    if (!sound) {
      rt::trace("[BgmPlayer]播放了为空的BGM!");
      return;
    }
    startCurrent(std::move(sound));
    fade(_volume, _delay / 1000.0, &BgmPlayer::pauseAfterFade);
    return;
  }
  if (!sound) {
    rt::trace("[BgmPlayer]播放了为空的BGM!");
    return;
  }
  startCurrent(std::move(sound));
  fadeIn();
}

void BgmPlayer::switchToNext() {
  rt::trace("停止了第一个BGM，开始播放下一个BGM");
  mysound->stop();
  mysound = nullptr;
  // The status must be IDLE before play is called, or play would begin another fade-out instead of
  // starting the next music.
  status = IDLE;
  play(std::exchange(nextsound, nullptr), onStop);
}

bool BgmPlayer::stopping() const {
  return t && m_afterFade == &BgmPlayer::stopStep;
}

void BgmPlayer::pause() {
  // Music on its way out stops now, rather than resting paused until continu brings it back.
  if (stopping()) {
    killFade();
    stopStep();
    return;
  }
  killFade();
  if (status == PLAYING) fade(0, fadeOutSeconds(), &BgmPlayer::pauseAfterFade);
}

void BgmPlayer::pauseAfterFade() {
  mysound->pause();
  status = PAUSED;
}

void BgmPlayer::continu() {
  if (stopping()) return;  // the stop goes on
  killFade();
  if (status != PAUSED) return;
  status = PLAYING;
  mysound->continu();
  fadeIn();
}

void BgmPlayer::stop(rt::Fn callback) {
  killFade();
  rt::trace("开始了停止BGM", status);
  onStop = std::move(callback);
  if (status == PLAYING) {
    const double seconds = fadeOutSeconds();
    rt::trace("stoptime", seconds);
    fade(0, seconds, &BgmPlayer::stopStep);
  } else if (status == PAUSED) {
    stopStep();
  }
}

void BgmPlayer::stopStep() {
  rt::trace("停止了一个BGM");
  if (mysound) mysound->stop();
  mysound = nullptr;
  status = IDLE;
  // The player is already idle and onStop already empty here, so the callback may start new music
  // or set another callback without losing it.
  if (rt::Fn callback = std::exchange(onStop, nullptr)) callback();
}

void BgmPlayer::setVolume(double value) {
  _volume = value;
  if (mysound) mysound->setVolume(value);
}

namespace {
const rt::ClassRegistration registration = rt::describe<BgmPlayer>()
                                               .base<utils::core::Singleton>()
                                               .field("status", &BgmPlayer::status)
                                               .field("_volume", &BgmPlayer::_volume)
                                               .field("_delay", &BgmPlayer::_delay);
}  // namespace

}  // namespace vfw::sound
