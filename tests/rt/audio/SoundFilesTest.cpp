/*
 * Runs real sound files through decoding, loading, playing and recording. Files are either
 * generated with libsndfile in a temporary directory or taken from the package's samples, and
 * recordings are read back with libsndfile, independently of the code that wrote them. Playback
 * follows the runtime's clock, which the tests advance by hand, so lengths and end times can be
 * checked to the millisecond.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "rt/audio/AudioDecoder.h"
#include "rt/audio/WavRecorder.h"
#include "rt/core/Error.h"
#include "rt/loop/Runtime.h"
#include "rt/net/IOErrorEvent.h"
#include "support/TempDir.h"

namespace rt {
namespace {

std::vector<uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string sampleSound(const char* name) {
  return std::string(KEL_PACKAGE_DIR) + "/sound/" + name;
}

// Writes `frames` frames of a 440 Hz sine with `channels` channels in `format`.
void writeSoundFile(const std::string& path, int format, int rate, int channels, int frames) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper: the
  // calling test goes on without the file.
  ASSERT_TRUE(f) << sf_strerror(nullptr);
  // Channels are interleaved and scaled by (c + 1) / channels. Mono gets 0.5 of full scale; in
  // stereo the left gets 0.25 and the right 0.5, so swapped or merged channels show up in the
  // peaks.
  std::vector<float> data(static_cast<size_t>(frames * channels));
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      data[static_cast<size_t>(i * channels + c)] = static_cast<float>(
          0.5 * std::sin(2 * std::numbers::pi * 440 * i / rate) * (c + 1) / channels);
  // Counts frames, not single samples: for stereo it reads 2 · frames floats from the buffer.
  sf_writef_float(f, data.data(), frames);
  sf_close(f);
}

TEST(SoundFiles, DecodesWavAndOggByTheirContents) {
  testsupport::TempDir dir;
  struct Case {
    const char* name;
    int format;
    int rate;
    int channels;
  };
  for (const Case& c : {Case{"mono.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1},
                        Case{"stereo.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 48000, 2}}) {
    SCOPED_TRACE(c.name);
    const std::string path = (dir / c.name).string();
    // Half a second of sound: 11025 frames at 22050 Hz, 24000 at 48000 Hz.
    writeSoundFile(path, c.format, c.rate, c.channels, c.rate / 2);
    PcmData pcm = decodeAudio(readFile(path));
    EXPECT_EQ(pcm.rate, c.rate);
    EXPECT_EQ(pcm.frames(), static_cast<size_t>(c.rate / 2));
    // The decoded samples are always left and right pairs, even for a mono file. A peak of 0.5 of
    // full scale is about 16384 in 16 bits; the tolerance of 600 leaves room for Vorbis, which is
    // lossy.
    int16_t peakLeft = 0, peakRight = 0;
    for (size_t i = 0; i < pcm.frames(); ++i) {
      peakLeft = std::max<int16_t>(peakLeft, pcm.samples[2 * i]);
      peakRight = std::max<int16_t>(peakRight, pcm.samples[2 * i + 1]);
    }
    // Mono comes out on both channels; stereo keeps its two (the left at half the right).
    EXPECT_NEAR(peakRight, 16384, 600);
    EXPECT_NEAR(peakLeft, c.channels == 1 ? 16384 : 8192, 600);
  }
}

TEST(SoundFiles, DecodesTheSampleMp3sToTheirExactLength) {
  // The encoder's delay and padding are trimmed, which is what lets the tune loop seamlessly.
  for (auto [name, frames] : {std::pair{"tune.mp3", 176400u}, std::pair{"click.mp3", 1764u}}) {
    SCOPED_TRACE(name);
    auto sound = make<Sound>();
    sound->loadBytes(readFile(sampleSound(name)));
    ASSERT_TRUE(sound->pcm());
    EXPECT_EQ(sound->pcm()->rate, 44100);
    EXPECT_EQ(sound->pcm()->frames(), frames);
  }
}

TEST(SoundFiles, RefusesBytesThatAreNoSound) {
  const std::vector<uint8_t> text = {'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd'};
  EXPECT_THROW(decodeAudio(text), IOError);
  EXPECT_THROW(decodeAudio({}), IOError);
  // A RIFF/WAVE header with no chunks after it: the file type is recognisable, yet there is no
  // format or data to decode.
  const std::vector<uint8_t> riff = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  EXPECT_THROW(decodeAudio(riff), IOError);
}

TEST(SoundFiles, RecordsWhatWasPlayedIntoAWavFile) {
  testsupport::TempDir dir;
  const std::string out = (dir / "played.wav").string();
  int64_t completedAt = -1;
  {
    Runtime runtime;
    auto sound = make<Sound>();
    sound->loadBytes(readFile(sampleSound("tune.mp3")));
    // Declared after the runtime, so it is destroyed before the audio engine it listens to.
    WavRecorder recorder(runtime.service<AudioEngine>(), out);
    runtime.advance(100);
    auto channel = sound->play(0, 1, {0.5, 0});
    channel->addEventListener(SoundChannel::SOUND_COMPLETE,
                              Fn([&](Event&) { completedAt = runtime.now(); }));
    // Together with the first 100 ms this makes 4200 ms, at 48 frames per ms. The 4 s tune starts
    // at 100 and ends at 4100, which leaves 100 ms of silence at each end.
    runtime.advance(4100);
    recorder.close();
    EXPECT_EQ(recorder.framesWritten(), 4200 * 48);
  }
  EXPECT_NEAR(static_cast<double>(completedAt), 4100, 1);

  SF_INFO info{};
  SNDFILE* f = sf_open(out.c_str(), SFM_READ, &info);
  ASSERT_TRUE(f);
  std::vector<float> played(static_cast<size_t>(info.frames * 2));
  sf_readf_float(f, played.data(), info.frames);
  sf_close(f);
  EXPECT_EQ(info.samplerate, 48000);
  EXPECT_EQ(info.frames, 4200 * 48);
  // One millisecond is 48 frames of 2 channels, hence 96 samples: rms(0, 100) covers samples 0 to
  // 9599.
  auto rms = [&](size_t fromMs, size_t toMs) {
    double sum = 0;
    for (size_t i = fromMs * 96; i < toMs * 96; ++i) sum += played[i] * played[i];
    return std::sqrt(sum / static_cast<double>((toMs - fromMs) * 96));
  };
  EXPECT_EQ(rms(0, 100), 0);
  // The tune's notes at half volume: audible all through, never near full scale.
  for (size_t second = 0; second < 4; ++second) {
    EXPECT_GT(rms(100 + second * 1000, 1100 + second * 1000), 0.03) << second;
  }
  EXPECT_LT(*std::max_element(played.begin(), played.end()), 0.5f);
  // Starts 2 ms after the tune's nominal end, so a short tail there does not fail the test.
  EXPECT_EQ(rms(4102, 4200), 0);
}

TEST(SoundFiles, PlaysAskedForWhileLoadingStartOnceTheDataArrives) {
  Runtime runtime;
  testsupport::TempDir dir;
  const std::string path = (dir / "tone.wav").string();
  // 4800 frames at 48000 Hz last 100 ms, the length expected below.
  writeSoundFile(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 48000, 1, 4800);

  auto sound = make<Sound>();
  bool complete = false;
  sound->addEventListener(Event::COMPLETE, Fn([&](Event&) { complete = true; }));
  sound->load(make<URLRequest>("file://" + path));
  // Nothing is loaded yet, but play() still returns a channel, so listeners can be attached before
  // the sound starts.
  auto channel = sound->play();
  ASSERT_TRUE(channel);
  int64_t endedAt = -1;
  channel->addEventListener(SoundChannel::SOUND_COMPLETE,
                            Fn([&](Event&) { endedAt = runtime.now(); }));
  EXPECT_EQ(channel->position(), 0);
  EXPECT_TRUE(runtime.runUntil([&] { return complete; }));
  EXPECT_DOUBLE_EQ(sound->length(), 100);
  runtime.advance(100);
  // Exactly 100 means that playing began when the data arrived and that waiting for the load did
  // not move the clock.
  EXPECT_EQ(endedAt, 100);

  // A sound that fails to load reports it; its waiting play never starts nor completes.
  auto missing = make<Sound>();
  std::string failure;
  missing->addEventListener(IOErrorEvent::IO_ERROR,
                            Fn([&](IOErrorEvent& e) { failure = e.text(); }));
  missing->load(make<URLRequest>("file://" + (dir / "absent.mp3").string()));
  auto never = missing->play();
  never->addEventListener(SoundChannel::SOUND_COMPLETE, Fn([&](Event&) { FAIL(); }));
  EXPECT_TRUE(runtime.runUntil([&] { return !failure.empty(); }));
  // Time enough for a wrongly started play to show itself, by completing or by still playing.
  runtime.advance(200);
  EXPECT_FALSE(never->playing());

  // A sound let go of while it loads is freed at once: its fetch does not hold it.
  auto dropped = make<Sound>();
  dropped->load(make<URLRequest>("file://" + path));
  Weak<Sound> weak = dropped;
  dropped = nullptr;
  // An empty lock proves that the reference dropped above was the last one, although the load has
  // not finished.
  EXPECT_FALSE(weak.lock());
  // Lets work that is already queued run with the sound gone.
  runtime.advance(0);
}

}  // namespace
}  // namespace rt
