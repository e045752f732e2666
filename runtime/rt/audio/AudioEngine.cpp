/*
 * Turns play, stop, volume and pan requests on sound channels into OpenAL source calls and, on the
 * loopback device, pulls the mixed output in step with the runtime's clock. start() builds a
 * voice, tick() refills its queue and retires it, and stop() or stopAll() ends it early. Methods
 * that touch voices call renderDue() first, so frames already due are mixed with the old state. A
 * voice in m_voices and its channel's m_engine and m_voice are set and cleared together.
 */
#include "rt/audio/AudioEngine.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "rt/app/Application.h"
#include "rt/audio/SoundChannel.h"
#include "rt/audio/SoundMixer.h"
#include "rt/core/Event.h"

namespace rt {

namespace {
// How much of a looping sound is queued ahead of the playing pass, so that a late service tick
// on a system device does not starve the source.
constexpr double QUEUE_AHEAD_MS = 500;
// The angle of a stereo source's channel in OpenAL's frame (counter-clockwise from the front);
// OpenAL routes channels at this angle or wider fully to one side of a stereo output.
constexpr float SIDE = std::numbers::pi_v<float> / 6;
}  // namespace

// The step is a tenth of the distance left: from 1.0 to 0.5 it is 0.05. A new target set halfway
// starts ten fresh steps from the value reached so far.
void AudioEngine::Ramp::set(double value, bool immediate) {
  target = value;
  if (immediate) current = value;
  step = std::abs(target - current) / RAMP_PERIODS;
}

bool AudioEngine::Ramp::advance() {
  if (current == target) return false;
  // Landing on the target itself, not a rounded sum near it, lets the equality tests here and in
  // renderDue() see that the ramp has ended.
  current = std::abs(target - current) <= step ? target
            : current < target                 ? current + step
                                               : current - step;
  return true;
}

AudioEngine::AudioEngine(Runtime& runtime) : m_runtime(runtime), m_startMs(runtime.now()) {
  // A virtual clock never tries the system device. If neither device opens, m_context stays null
  // and start() refuses every sound.
  const bool system = runtime.clock() == Runtime::Clock::Real && openDevice(true);
  if (!system) m_loopback = openDevice(false);
  m_period.resize(PERIOD_FRAMES * 2);
  m_master.set(std::max(0.0, SoundMixer::soundTransform().volume), true);
  if (m_context) alListenerf(AL_GAIN, static_cast<float>(m_master.current));

  Application& app = Application::instance();
  m_background = !app.active();
  m_activate = Fn([this](Event&) { onActivate(); });
  m_deactivate = Fn([this](Event&) { onDeactivate(); });
  app.addEventListener(Event::ACTIVATE, m_activate);
  app.addEventListener(Event::DEACTIVATE, m_deactivate);
}

AudioEngine::~AudioEngine() {
  // The listeners and the tick capture this, so they go first. Sources are deleted before buffers,
  // because OpenAL refuses to delete a buffer still attached to a source, and both need the
  // context alive.
  Application& app = Application::instance();
  app.removeEventListener(Event::ACTIVATE, m_activate);
  app.removeEventListener(Event::DEACTIVATE, m_deactivate);
  m_runtime.cancel(m_tick);
  for (auto& [id, v] : m_voices) releaseVoice(v);
  m_voices.clear();
  for (const CachedBuffer& b : m_buffers) alDeleteBuffers(1, &b.buffer);
  if (m_context) {
    if (alcGetCurrentContext() == m_context) alcMakeContextCurrent(nullptr);
    alcDestroyContext(m_context);
  }
  if (m_device) alcCloseDevice(m_device);
}

AudioEngine* AudioEngine::current() {
  return Runtime::exists() ? &Runtime::current().service<AudioEngine>() : nullptr;
}

bool AudioEngine::openDevice(bool system) {
  m_device = system ? alcOpenDevice(nullptr) : alcLoopbackOpenDeviceSOFT(nullptr);
  if (!m_device) return false;
  const ALCint systemAttributes[] = {ALC_FREQUENCY, SAMPLE_RATE, ALC_HRTF_SOFT, ALC_FALSE, 0};
  const ALCint loopbackAttributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                       ALC_STEREO_SOFT,
                                       ALC_FORMAT_TYPE_SOFT,
                                       ALC_FLOAT_SOFT,
                                       ALC_FREQUENCY,
                                       SAMPLE_RATE,
                                       ALC_HRTF_SOFT,
                                       ALC_FALSE,
                                       0};
  m_context = alcCreateContext(m_device, system ? systemAttributes : loopbackAttributes);
  if (!m_context || !alcMakeContextCurrent(m_context)) {
    // Undoes a half-made device and clears both pointers, so that the constructor can try the
    // loopback device next.
    if (m_context) alcDestroyContext(m_context);
    alcCloseDevice(m_device);
    m_context = nullptr;
    m_device = nullptr;
    return false;
  }
  return true;
}

void AudioEngine::setSink(Sink sink) {
  // Frames already due go to the old sink. A sink alone also keeps the tick running, so it
  // receives silence when nothing plays.
  renderDue();
  m_sink = std::move(sink);
  scheduleTick();
}

void AudioEngine::renderDue() {
  if (!m_loopback) return;
  // One millisecond is 48 frames, exactly one period: 250 ms after the start, 12000 frames are
  // due, rendered as 250 periods.
  const int64_t due = (m_runtime.now() - m_startMs) * (SAMPLE_RATE / 1000);
  // A master volume still moving, or changed but not yet noticed, takes the rendering path below
  // so that its ramp runs.
  if (m_voices.empty() && !m_sink && m_master.current == m_master.target &&
      m_master.target == std::max(0.0, SoundMixer::soundTransform().volume)) {
    // Nothing to hear and nobody listening: the device's clock moves on without rendering.
    m_rendered = std::max(m_rendered, due - due % PERIOD_FRAMES);
    return;
  }
  while (m_rendered + PERIOD_FRAMES <= due) {
    stepRamps();
    alcRenderSamplesSOFT(m_device, m_period.data(), PERIOD_FRAMES);
    m_rendered += PERIOD_FRAMES;
    if (m_sink) m_sink(m_period);
  }
}

void AudioEngine::stepRamps() {
  const double volume = std::max(0.0, SoundMixer::soundTransform().volume);
  if (volume != m_master.target) m_master.set(volume, !m_loopback);
  if (m_master.advance()) alListenerf(AL_GAIN, static_cast<float>(m_master.current));
  // On a system device these ramps already stand at their targets, since start() and
  // applyTransform() set them at once there.
  for (auto& [id, v] : m_voices) {
    if (v.gain.advance()) applyGain(v);
    if (v.pan.advance()) applyPan(v);
  }
}

void AudioEngine::applyGain(const Voice& v) const {
  alSourcef(v.source, AL_GAIN, static_cast<float>(v.gain.current));
}

void AudioEngine::applyPan(const Voice& v) const {
  // Panning right moves the left channel across to the right side, and the other way round.
  const float p = static_cast<float>(v.pan.current);
  // At pan 0 the channels sit at +30 and -30 degrees. At 0.5 the left one is at 0, in the middle;
  // at 1 it reaches -30 and joins the right one.
  const float angles[2] = {p > 0 ? SIDE * (1 - 2 * p) : SIDE, p < 0 ? -SIDE * (1 + 2 * p) : -SIDE};
  alSourcefv(v.source, AL_STEREO_ANGLES, angles);
}

// Sounds are matched by the identity of their data, so repeated plays share one buffer. Returns 0
// on failure, which start() takes as a refusal.
ALuint AudioEngine::bufferFor(const std::shared_ptr<const PcmData>& pcm) {
  dropUnusedBuffers();
  for (const CachedBuffer& b : m_buffers)
    if (b.pcm.lock() == pcm) return b.buffer;
  // Clears any error left by earlier calls, so that the next check sees only its own.
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) return 0;
  alBufferData(buffer, AL_FORMAT_STEREO16, pcm->samples.data(),
               static_cast<ALsizei>(pcm->samples.size() * sizeof(int16_t)), pcm->rate);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  // The cache holds the data weakly: it must not keep a sound's samples alive by itself.
  m_buffers.push_back({pcm, buffer});
  return buffer;
}

void AudioEngine::dropUnusedBuffers() {
  // A sound that nobody holds any more has no voice either (voices hold their data).
  std::erase_if(m_buffers, [](const CachedBuffer& b) {
    if (!b.pcm.expired()) return false;
    alDeleteBuffers(1, &b.buffer);
    return true;
  });
}

bool AudioEngine::start(SoundChannel& channel, std::shared_ptr<const PcmData> pcm, double startMs,
                        int32_t passes) {
  // Refusals come before anything is changed, and an empty sound is one of them. A finished voice
  // still counts against the limit until tick() removes it.
  if (!m_context || !pcm || pcm->frames() == 0) return false;
  if (static_cast<int>(m_voices.size()) >= SoundMixer::maxVoices()) return false;
  renderDue();
  const ALuint buffer = bufferFor(pcm);
  if (!buffer) return false;
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return false;

  Voice v;
  v.channel = rt::ref(&channel);
  v.source = source;
  v.buffer = buffer;
  // Zero or negative passes play once. The depth covers 500 ms but is at least 2, so a pass can
  // wait behind the one in play: a 100 ms sound gets 5, a 2 s sound gets 2.
  v.toQueue = std::max(passes, 1);
  v.queueDepth = std::max(2, static_cast<int>(std::ceil(QUEUE_AHEAD_MS / pcm->lengthMs())));
  // 500 ms at 44100 Hz is frame 22050. A start that is not finite becomes 0, and one past the end
  // becomes the last frame.
  const double frame = std::floor(startMs * pcm->rate / 1000);
  v.startFrame = static_cast<ALint>(
      std::clamp(std::isfinite(frame) ? frame : 0, 0.0, static_cast<double>(pcm->frames() - 1)));
  v.gain.set(std::max(0.0, channel.m_transform.volume), true);
  v.pan.set(std::clamp(channel.m_transform.pan, -1.0, 1.0), true);
  v.pcm = std::move(pcm);
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  applyGain(v);
  applyPan(v);
  queuePasses(v);
  // The offset counts from the head of the queue, so only the first pass is shortened; later ones
  // play from frame 0.
  alSourcei(source, AL_SAMPLE_OFFSET, v.startFrame);
  if (!m_background) {
    alSourcePlay(source);
    v.started = true;
  }
  // Ids start at 1, so the 0 that releaseVoice() leaves in a channel never matches a voice.
  const uint64_t id = m_nextVoice++;
  channel.m_engine = this;
  channel.m_voice = id;
  m_voices.emplace(id, std::move(v));
  scheduleTick();
  return true;
}

// Played passes leave the queue before new ones enter. With 5 passes and a depth of 2, the first
// call queues 2 and leaves 3; each pass that ends then lets one more in. Every entry is the same
// buffer, so the returned names are not needed.
void AudioEngine::queuePasses(Voice& v) {
  ALint processed = 0;
  alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
  if (processed > 0) {
    std::vector<ALuint> done(static_cast<size_t>(processed));
    alSourceUnqueueBuffers(v.source, processed, done.data());
    v.queued -= processed;
  }
  while (v.queued < v.queueDepth && v.toQueue > 0) {
    alSourceQueueBuffers(v.source, 1, &v.buffer);
    ++v.queued;
    --v.toQueue;
  }
}

void AudioEngine::scheduleTick() {
  // At most one tick is pending, and none while there is neither a voice nor a sink. With a real
  // clock the loopback device is also served every 10 ms and then renders about ten periods in one
  // go.
  if (m_tick || (m_voices.empty() && !m_sink)) return;
  const int64_t interval = m_runtime.clock() == Runtime::Clock::Virtual ? 1 : TICK_MS;
  m_tick = m_runtime.schedule(interval, [this] { tick(); });
}

void AudioEngine::tick() {
  // Cleared first, so that a listener starting a sound below can schedule the next tick; the last
  // line then finds it pending and adds no second one.
  m_tick = 0;
  renderDue();
  if (!m_loopback) stepRamps();
  std::vector<Ref<SoundChannel>> completed;
  for (auto it = m_voices.begin(); it != m_voices.end();) {
    Voice& v = it->second;
    if (v.started && m_loopback && m_rendered < v.checkAt) {
      ++it;
      continue;
    }
    if (v.started) {
      ALint state = 0;
      alGetSourcei(v.source, AL_SOURCE_STATE, &state);
      // For a stopped source this removes the played passes and queues any that remain, so a queue
      // count above zero means there is more to play. A paused source is not stopped, so it cannot
      // complete in the background.
      queuePasses(v);
      if (state == AL_STOPPED && v.queued > 0) {
        alSourcePlay(v.source);  // starved by a late tick: carry on with the passes left
      } else if (state == AL_STOPPED) {
        // Keeps the channel alive for its event after the voice, which holds a reference, is
        // erased.
        completed.push_back(v.channel);
        releaseVoice(v);
        it = m_voices.erase(it);
        continue;
      }
      if (m_loopback) v.checkAt = nextCheck(v);
    }
    ++it;
  }
  // Listeners may start and stop sounds: the engine's own state is settled before they run.
  for (const Ref<SoundChannel>& channel : completed)
    channel->dispatchEvent(make<Event>(SoundChannel::SOUND_COMPLETE));
  scheduleTick();
}

int64_t AudioEngine::nextCheck(const Voice& v) const {
  // Nothing is processed before the pass in play ends; its output frames are known to a frame or
  // so of resampling, hence the margin.
  constexpr int64_t MARGIN = 2 * PERIOD_FRAMES;
  ALint offset = 0;
  alGetSourcei(v.source, AL_SAMPLE_OFFSET, &offset);
  const auto frames = static_cast<int64_t>(v.pcm->frames());
  // For a one-second sound at 44100 Hz just begun, 44100 frames are left, or 48000 output frames;
  // less the margin of 96, the next look comes 47904 frames on. Inside the margin the result is
  // already past, so every tick looks.
  const int64_t left = frames - offset % frames;
  return m_rendered + left * SAMPLE_RATE / v.pcm->rate - MARGIN;
}

// The source must be stopped before its buffers can be detached. The caller still has to take the
// voice out of m_voices.
void AudioEngine::releaseVoice(Voice& v) {
  alSourceStop(v.source);
  alSourcei(v.source, AL_BUFFER, 0);
  alDeleteSources(1, &v.source);
  v.channel->m_engine = nullptr;
  v.channel->m_voice = 0;
}

AudioEngine::Voice* AudioEngine::find(const SoundChannel& channel) {
  auto it = m_voices.find(channel.m_voice);
  return it == m_voices.end() ? nullptr : &it->second;
}

void AudioEngine::stop(SoundChannel& channel) {
  auto it = m_voices.find(channel.m_voice);
  if (it == m_voices.end()) return;
  renderDue();
  // The voice may hold the last reference to the channel, so this one keeps the caller's argument
  // valid until the return. No completion event is sent.
  Ref<SoundChannel> keep = it->second.channel;
  releaseVoice(it->second);
  m_voices.erase(it);
}

void AudioEngine::stopAll() {
  renderDue();
  // The map is emptied first, so the engine already shows no voices while they are released.
  std::map<uint64_t, Voice> voices = std::move(m_voices);
  m_voices.clear();
  for (auto& [id, v] : voices) releaseVoice(v);
}

void AudioEngine::applyTransform(SoundChannel& channel) {
  Voice* v = find(channel);
  if (!v) return;
  renderDue();
  // On the loopback device only the targets change here, and stepRamps() moves the values period
  // by period. A negative volume becomes 0, and pan is held to -1 to 1.
  v->gain.set(std::max(0.0, channel.m_transform.volume), !m_loopback);
  v->pan.set(std::clamp(channel.m_transform.pan, -1.0, 1.0), !m_loopback);
  if (!m_loopback) {
    applyGain(*v);
    applyPan(*v);
  }
}

double AudioEngine::position(const SoundChannel& channel) {
  renderDue();
  Voice* v = find(channel);
  if (!v) return 0;
  // A voice not yet started reports its start frame. Otherwise the offset spans the whole queue,
  // hence the remainder: 66150 in a sound of 44100 frames is 22050, or 500 ms at 44100 Hz.
  ALint offset = v->startFrame;
  if (v->started) alGetSourcei(v->source, AL_SAMPLE_OFFSET, &offset);
  const auto frames = static_cast<ALint>(v->pcm->frames());
  return static_cast<double>(offset % frames) * 1000.0 / v->pcm->rate;
}

int32_t AudioEngine::passesLeft(const SoundChannel& channel) {
  renderDue();
  Voice* v = find(channel);
  if (!v) return 0;
  ALint processed = 0;
  if (v->started) alGetSourcei(v->source, AL_BUFFERS_PROCESSED, &processed);
  // Counts the pass in play: with 2 queued, 1 of them processed, and 3 still to queue, 4 are left.
  return std::max(0, v->queued - processed) + v->toQueue;
}

void AudioEngine::onDeactivate() {
  // Sound due before the switch is rendered before the pause. Voices that never started are left
  // alone, so they keep their start offset.
  renderDue();
  m_background = true;
  for (auto& [id, v] : m_voices)
    if (v.started) alSourcePause(v.source);
}

void AudioEngine::onActivate() {
  renderDue();
  m_background = false;
  for (auto& [id, v] : m_voices) {
    // Resumes a paused source where it stood and starts a waiting one at its start frame.
    alSourcePlay(v.source);
    v.started = true;
  }
}

}  // namespace rt
