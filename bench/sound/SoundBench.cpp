// The runtime's audio side by side with the libraries it is built on, in one run:
//   - mixing 32 looping voices through AudioEngine's loopback path on the virtual clock, against
//     OpenAL Soft's loopback device rendering the same 32 sources directly, in the same periods;
//     also the real-time factor of our path on one core;
//   - decoding a 3-minute mp3 through rt::Sound, against a bare libmpg123 decode loop;
//   - the delay from Sound::play to the first sample in the device's output.
// All of it runs on the calling thread, so the comparisons time that thread's processor time,
// which a loaded machine disturbs far less than wall time.
#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <mpg123.h>
#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "rt/audio/AudioEngine.h"
#include "rt/audio/AudioTestSupport.h"
#include "rt/audio/Sound.h"
#include "rt/audio/SoundMixer.h"
#include "rt/loop/Runtime.h"
#include "support/SideBySide.h"
#include "support/TempDir.h"

namespace {

constexpr int VOICES = 32;
constexpr int MIX_MS = 5000;  // audio rendered per timed run of the mixing comparison
constexpr int PERIOD = rt::AudioEngine::PERIOD_FRAMES;

// 32 different decoded sounds: tones of 1.5 s to 3 s at 44.1 kHz, so that both paths resample.
std::vector<rt::PcmData> makeVoices() {
  std::vector<rt::PcmData> voices;
  for (int i = 0; i < VOICES; ++i)
    voices.push_back(rt::test::tone(1500 + 50 * i, 220 + 37 * i, 0.02, 44100));
  return voices;
}

// OpenAL Soft's loopback device with one looping source per buffer, driven directly.
class BareLoopback {
 public:
  explicit BareLoopback(const std::vector<rt::PcmData>& voices) {
    m_device = alcLoopbackOpenDeviceSOFT(nullptr);
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 rt::AudioEngine::SAMPLE_RATE,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    m_context = alcCreateContext(m_device, attributes);
    alcMakeContextCurrent(m_context);
    for (const rt::PcmData& pcm : voices) {
      ALuint buffer = 0, source = 0;
      alGenBuffers(1, &buffer);
      alBufferData(buffer, AL_FORMAT_STEREO16, pcm.samples.data(),
                   static_cast<ALsizei>(pcm.samples.size() * sizeof(int16_t)), pcm.rate);
      alGenSources(1, &source);
      alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
      alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
      alSourcei(source, AL_LOOPING, AL_TRUE);
      alSourcePlay(source);
      m_buffers.push_back(buffer);
      m_sources.push_back(source);
    }
    m_period.resize(PERIOD * 2);
  }
  ~BareLoopback() {
    alcMakeContextCurrent(m_context);
    alDeleteSources(static_cast<ALsizei>(m_sources.size()), m_sources.data());
    alDeleteBuffers(static_cast<ALsizei>(m_buffers.size()), m_buffers.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(m_context);
    alcCloseDevice(m_device);
  }

  ALCcontext* context() const { return m_context; }
  void render(int ms) {
    for (int i = 0; i < ms; ++i) {
      alcRenderSamplesSOFT(m_device, m_period.data(), PERIOD);
      bench::keep(m_period[0]);
    }
  }

 private:
  ALCdevice* m_device = nullptr;
  ALCcontext* m_context = nullptr;
  std::vector<ALuint> m_buffers;
  std::vector<ALuint> m_sources;
  std::vector<float> m_period;
};

void compareMixing() {
  const std::vector<rt::PcmData> voices = makeVoices();
  rt::Runtime runtime;
  rt::AudioEngine& engine = runtime.service<rt::AudioEngine>();
  ALCcontext* ours = alcGetCurrentContext();
  float heard = 0;
  engine.setSink([&](std::span<const float> frames) { heard += frames[0]; });
  std::vector<rt::Ref<rt::SoundChannel>> channels;
  for (const rt::PcmData& pcm : voices)
    channels.push_back(rt::make<rt::Sound>(pcm)->play(0, 1000000));

  BareLoopback bare(voices);
  const bench::Comparison c = bench::compare(
      "mixing 32 voices, 5 s of audio",
      [&] {
        alcMakeContextCurrent(ours);
        runtime.advance(MIX_MS);
      },
      "OpenAL loopback alone",
      [&] {
        alcMakeContextCurrent(bare.context());
        bare.render(MIX_MS);
      },
      7, "<= 1.1x", bench::Timing::ThreadCpu);
  alcMakeContextCurrent(ours);
  std::printf("  real-time factor of our path on one core: %.0fx (%zu voices playing)\n",
              MIX_MS / c.oursMs, engine.voices());
  bench::keep(heard);
  for (const auto& channel : channels) channel->stop();
}

// A 3-minute stereo piece (two drifting tones) encoded by lame at 128 kbit/s.
std::vector<uint8_t> makeLongMp3(const testsupport::TempDir& dir) {
  constexpr int RATE = 44100, SECONDS = 180;
  std::vector<float> frames(static_cast<size_t>(RATE) * SECONDS * 2);
  for (size_t i = 0; i < frames.size() / 2; ++i) {
    const double t = static_cast<double>(i) / RATE;
    frames[2 * i] = static_cast<float>(0.3 * std::sin(2 * std::numbers::pi * (220 + t) * t));
    frames[2 * i + 1] = static_cast<float>(0.3 * std::sin(2 * std::numbers::pi * 330 * t));
  }
  const std::string wav = (dir / "long.wav").string(), mp3 = (dir / "long.mp3").string();
  SF_INFO info{};
  info.samplerate = RATE;
  info.channels = 2;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(wav.c_str(), SFM_WRITE, &info);
  sf_writef_float(file, frames.data(), static_cast<sf_count_t>(frames.size() / 2));
  sf_close(file);
  const std::string command = std::string(LAME_PROGRAM) + " --quiet -b 128 " + wav + " " + mp3;
  if (std::system(command.c_str()) != 0) return {};
  std::ifstream in(mp3, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a user would write with libmpg123 alone: feed the bytes, read 16-bit stereo until done.
size_t bareMpg123Decode(const std::vector<uint8_t>& bytes) {
  mpg123_handle* h = mpg123_new(nullptr, nullptr);
  mpg123_param(h, MPG123_FLAGS, MPG123_FORCE_STEREO | MPG123_QUIET | MPG123_GAPLESS, 0);
  mpg123_open_feed(h);
  mpg123_feed(h, bytes.data(), bytes.size());
  std::vector<int16_t> out;
  std::vector<unsigned char> chunk(65536);
  for (;;) {
    size_t done = 0;
    const int err = mpg123_read(h, chunk.data(), chunk.size(), &done);
    const auto* samples = reinterpret_cast<const int16_t*>(chunk.data());
    out.insert(out.end(), samples, samples + done / sizeof(int16_t));
    if (err == MPG123_NEW_FORMAT) continue;
    if (err != MPG123_OK) break;
  }
  mpg123_delete(h);
  return out.size() / 2;
}

void compareDecoding() {
  testsupport::TempDir dir;
  const std::vector<uint8_t> mp3 = makeLongMp3(dir);
  if (mp3.empty()) {
    std::printf("decoding: lame failed, skipped\n");
    return;
  }
  rt::Runtime runtime;
  size_t ourFrames = 0, bareFrames = 0;
  bench::compare(
      "decoding a 3-minute mp3",
      [&] {
        auto sound = rt::make<rt::Sound>();
        sound->loadBytes(mp3);
        ourFrames = sound->pcm()->frames();
      },
      "bare libmpg123 loop", [&] { bareFrames = bareMpg123Decode(mp3); }, 5, "<= 1.1x",
      bench::Timing::ThreadCpu);
  std::printf("  %.1f MB of mp3, %zu frames (bare loop: %zu)\n", mp3.size() / 1e6, ourFrames,
              bareFrames);
}

// Plays a constant level at many points of the virtual clock and finds, in the loopback
// device's output, the first frame that carries it; the delay is that frame minus the frame the
// play was asked at (the play's millisecond times 48).
void measureStartDelay() {
  rt::Runtime runtime;
  rt::AudioEngine& engine = runtime.service<rt::AudioEngine>();
  rt::test::Capture capture(engine);
  auto level = rt::test::toneSound(20, 0, 0.5);
  int64_t worst = 0;
  constexpr int PLAYS = 200;
  for (int i = 0; i < PLAYS; ++i) {
    runtime.advance(7 + i % 13);
    engine.renderDue();
    const size_t asked = static_cast<size_t>(engine.renderedFrames());
    auto channel = level->play();
    runtime.advance(30);
    size_t first = asked;
    while (first < capture.frames() && capture.left(first) == 0) ++first;
    worst = std::max<int64_t>(worst, static_cast<int64_t>(first - asked));
  }
  std::printf(
      "play to first sample: at most %lld frames (%.3f ms) over %d plays; device period %d "
      "frames (%.0f ms)\n",
      static_cast<long long>(worst), worst * 1000.0 / rt::AudioEngine::SAMPLE_RATE, PLAYS, PERIOD,
      PERIOD * 1000.0 / rt::AudioEngine::SAMPLE_RATE);
}

}  // namespace

int main() {
  compareMixing();
  compareDecoding();
  measureStartDelay();
  return 0;
}
