// The runtime's audio engine: OpenAL Soft mixes every playing sound into one output, a service of
// the running rt::Runtime made on the first play.
//
// Output. With the real clock the engine opens the system's sound device, and OpenAL's own thread
// feeds it. With the virtual clock (tests, headless runs), or when no device can be opened, it
// opens OpenAL's loopback device and renders itself, in periods of PERIOD_FRAMES frames at
// SAMPLE_RATE, exactly the frames that have fallen due on the runtime's clock: a sound started at
// t ms begins at frame t * 48 and a 250 ms sound completes at t + 250 ms. What the loopback device
// renders goes to a sink when one is set (a recorder, a test), otherwise nowhere: without a device
// sound is silent but keeps its timing.
//
// Voices. Each playing channel is one OpenAL source over the sound's buffer, queued once per pass
// a little ahead of time, so that passes follow each other without a gap. A service tick (every
// period on the loopback device, every TICK_MS on a system device) refills the queues and sends
// "soundComplete" for the channels whose last pass has ended; on the loopback device a voice is
// only looked at from shortly before the end of its pass. At most SoundMixer::maxVoices play
// at once. Volume and pan changes are ramped over RAMP_PERIODS periods on the loopback device (a
// system device ramps them over its own update period).
//
// Application life. When the application goes to the background every voice pauses, and a sound
// started then waits; all resume when the application comes back to the foreground.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "rt/audio/PcmData.h"
#include "rt/audio/SoundTransform.h"
#include "rt/core/Fn.h"
#include "rt/core/Ref.h"
#include "rt/loop/Runtime.h"

namespace rt {

class SoundChannel;

class AudioEngine {
 public:
  static constexpr int SAMPLE_RATE = 48000;
  static constexpr int PERIOD_FRAMES = SAMPLE_RATE / 1000;
  static constexpr int RAMP_PERIODS = 10;
  static constexpr int TICK_MS = 10;
  // Rendered stereo float frames (left, right interleaved), one period at a time.
  using Sink = std::function<void(std::span<const float> frames)>;

  explicit AudioEngine(Runtime& runtime);
  ~AudioEngine();
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  // The engine of the running runtime (made on first use); null when no runtime runs.
  static AudioEngine* current();

  // True when the engine renders through the loopback device itself.
  bool loopback() const { return m_loopback; }
  // False when OpenAL could not give any device: every play then gets no channel.
  bool ready() const { return m_context != nullptr; }
  // Frames the loopback device has rendered since the engine started.
  int64_t renderedFrames() const { return m_rendered; }
  size_t voices() const { return m_voices.size(); }

  // The loopback device's output goes to `sink` (empty: nowhere). Renders what is due first.
  void setSink(Sink sink);
  // Renders every whole period that has fallen due (loopback device only).
  void renderDue();

  // Starts `channel` over `pcm` from `startMs`, `passes` times; false when no voice is free.
  bool start(SoundChannel& channel, std::shared_ptr<const PcmData> pcm, double startMs,
             int32_t passes);
  void stop(SoundChannel& channel);
  void stopAll();
  void applyTransform(SoundChannel& channel);
  double position(const SoundChannel& channel);
  int32_t passesLeft(const SoundChannel& channel);

 private:
  // A value moving to its target by equal steps, one per period.
  struct Ramp {
    double current = 0;
    double target = 0;
    double step = 0;
    void set(double value, bool immediate);
    bool advance();  // true when the value moved
  };
  struct Voice {
    Ref<SoundChannel> channel;
    std::shared_ptr<const PcmData> pcm;
    ALuint source = 0;
    ALuint buffer = 0;
    int32_t toQueue = 0;  // passes not queued yet
    int32_t queued = 0;   // passes in the source's queue, processed or not
    int32_t queueDepth = 1;
    ALint startFrame = 0;
    bool started = false;  // alSourcePlay was called (not while in the background)
    int64_t checkAt = 0;   // loopback: rendered frames before which the queue cannot change
    Ramp gain;
    Ramp pan;
  };
  struct CachedBuffer {
    std::weak_ptr<const PcmData> pcm;
    ALuint buffer;
  };

  bool openDevice(bool system);
  ALuint bufferFor(const std::shared_ptr<const PcmData>& pcm);
  void dropUnusedBuffers();
  void applyGain(const Voice& v) const;
  void applyPan(const Voice& v) const;
  void stepRamps();
  void queuePasses(Voice& v);
  // Loopback: when the voice's queue must next be looked at, a little before its pass ends.
  int64_t nextCheck(const Voice& v) const;
  void scheduleTick();
  void tick();
  void releaseVoice(Voice& v);
  void onActivate();
  void onDeactivate();
  Voice* find(const SoundChannel& channel);

  Runtime& m_runtime;
  ALCdevice* m_device = nullptr;
  ALCcontext* m_context = nullptr;
  bool m_loopback = false;
  int64_t m_startMs = 0;
  int64_t m_rendered = 0;
  std::vector<float> m_period;
  Sink m_sink;
  Ramp m_master;
  bool m_background = false;
  uint64_t m_nextVoice = 1;
  std::map<uint64_t, Voice> m_voices;
  std::vector<CachedBuffer> m_buffers;
  Runtime::TaskId m_tick = 0;
  Fn m_activate;
  Fn m_deactivate;
};

}  // namespace rt
