// The music player: one looping music at a time, faded in when it starts and out when it is
// switched, paused or stopped. Fades move the music's `vol` with the tweening facility's default
// easing; every operation first kills the running fade.
//
// States: 0 idle, 1 playing (fades included), 2 paused. `play` while playing fades the current
// music out and then starts the next; `play` while paused starts the new music for the length of
// its fade-in and pauses it again at the end. A stop under way is not undone: `pause` during its
// fade-out stops the music at once (calling the stop's callback) and `continu` leaves it running.
#pragma once

#include <cstdint>

#include "rt/core/Fn.h"
#include "rt/tween/Tween.h"
#include "vfw/sound/VeSound.h"
#include "vfw/utils/core/Singleton.h"

namespace vfw::sound {

class BgmPlayer : public utils::core::Singleton {
 public:
  static constexpr int32_t IDLE = 0;
  static constexpr int32_t PLAYING = 1;
  static constexpr int32_t PAUSED = 2;
  // The passes a music plays: more than any run lasts.
  static constexpr int32_t MUSIC_PASSES = 2147483647;

  BgmPlayer() = default;
  static rt::Ref<BgmPlayer> getInstance();

  // Starts `sound` (null: traced, nothing starts) as the state table says; keeps `onStop`.
  void play(rt::Ref<VeSound> sound = nullptr, rt::Fn onStop = nullptr);
  void pause();
  void continu();
  // Fades the music out and stops it; `onStop` (kept in place of the one given to play) is called
  // once the music has stopped. Idle: nothing is called.
  void stop(rt::Fn onStop = nullptr);

  bool playing() const { return status == PLAYING; }
  // The fade time in milliseconds.
  void setDelay(int32_t ms) { _delay = ms; }
  double volume() const { return _volume; }
  void setVolume(double value);

  rt::Ref<VeSound> mysound;
  rt::Ref<VeSound> nextsound;
  int32_t status = IDLE;
  double _volume = 1;
  int32_t _delay = 500;
  rt::Fn onStop;
  rt::Ref<rt::Tween> t;

 private:
  using Step = void (BgmPlayer::*)();

  void killFade();
  // Fades the current music to `volume` over `seconds`, then runs `then`.
  void fade(double volume, double seconds, Step then);
  void fadeEnded();
  // True while the fade-out of a stop runs.
  bool stopping() const;
  double fadeOutSeconds() const;
  void startCurrent(rt::Ref<VeSound> sound);
  void switchToNext();
  void pauseAfterFade();
  void stopStep();
  void fadeIn() { fade(_volume, _delay / 1000.0, nullptr); }

  Step m_afterFade = nullptr;
};

}  // namespace vfw::sound
