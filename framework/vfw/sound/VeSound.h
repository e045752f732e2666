// One playing sound of the framework: a runtime sound, the channel of its current pass, the stored
// volume and pan, and the passes still to play. It sends "soundComplete" (the runtime channel's
// type) when its last pass has ended. The runtime plays all the passes of one play in a row, so
// that a looping sound (the music plays 2147483647 passes) has no gap between passes.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "rt/audio/Sound.h"
#include "rt/audio/SoundChannel.h"
#include "rt/core/EventDispatcher.h"

namespace vfw::sound {

class VeSound : public rt::EventDispatcher {
 public:
  static constexpr int32_t STOPPED = 0;
  static constexpr int32_t PLAYING = 1;
  static constexpr int32_t PAUSED = 2;

  VeSound(std::string name, rt::Ref<rt::Sound> sound);

  // Plays `loops` passes (1 or less: one) from `startPosition` ms (-1: the stored start position,
  // cut to whole milliseconds), stopping first if needed. Without a free channel it stays stopped.
  void play(int32_t loops = 1, double startPosition = -1);
  // When playing: keeps the position as the start position and pauses.
  void pause();
  // When paused: plays on from the start position with the passes left; without a free channel
  // the sound becomes stopped.
  void continu();
  // When not stopped: stops, with start position 0 and no passes left.
  void stop();
  // Plays again from `position` ms with the passes left; a sound that was not playing rests
  // paused there.
  void setstartPosition(double position);
  // setstartPosition at `fraction` of the length, cut to whole milliseconds.
  void setProcess(double fraction);

  double volume() const;
  void setVolume(double value);
  // The same property under the name that volume fades animate.
  double vol() const { return volume(); }
  void setVol(double value) { setVolume(value); }
  double pan() const;
  void setPan(double value);
  // The live channel's position in whole milliseconds; 0 when stopped or paused.
  double position() const;
  // When playing, plays again from `value` keeping the passes left; otherwise the start position.
  void setPosition(double value);
  double length() const { return sound->length(); }
  // Passes still to play, the current one included.
  int32_t loops() const;

  const std::string name;
  const rt::Ref<rt::Sound> sound;
  rt::Ref<rt::SoundChannel> soundChannel;
  rt::SoundTransform soundTransform;
  double startPosition = 0;
  int32_t status = STOPPED;
  double _volume = std::numeric_limits<double>::quiet_NaN();

 private:
  void startChannel(double from, int32_t loops);
  void onChannelComplete(rt::Event& event);
  void dropChannel();

  int32_t m_loops = 0;   // passes left when the current channel started
  int32_t m_passes = 0;  // passes that channel was asked for
};

}  // namespace vfw::sound
