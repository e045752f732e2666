/*
 * Plays generated tones on a Runtime whose clock moves only when a test calls advance(), then
 * checks when completions arrive, what position a channel reports and which samples come out. The
 * fixture shares one runtime and its audio engine with the test body, and watch() appends arrival
 * times to a common list. Because time is stepped by hand, the expected values are sums of start
 * time and sound length. Tests that examine samples create their Capture before the first play, so
 * frame numbers match runtime milliseconds.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AudioTestSupport.h"
#include "rt/app/Application.h"
#include "rt/audio/SoundMixer.h"
#include "rt/loop/Runtime.h"

namespace rt {
namespace {

using test::Capture;
using test::framesAt;
using test::toneSound;

class SoundPlayback : public ::testing::Test {
 protected:
  // The mixer settings and the application state are static and outlive the fixture's runtime.
  // Without this reset a voice limit of 2, or a deactivated application after a failed test, would
  // carry over into the next one.
  void TearDown() override {
    SoundMixer::setSoundTransform({});
    SoundMixer::setMaxVoices(32);
    Application::instance().activate();
  }

  // Milliseconds at which each channel's "soundComplete" arrived, in order.
  void watch(const Ref<SoundChannel>& channel) {
    // A failed ASSERT returns from watch() only, not from the calling test. It still keeps the
    // null channel from being dereferenced below.
    ASSERT_TRUE(channel);
    channel->addEventListener(SoundChannel::SOUND_COMPLETE,
                              Fn([this](Event&) { completions.push_back(runtime.now()); }));
  }

  // Must stay declared before engine, whose initializer asks this runtime for the service; members
  // are initialized in declaration order.
  Runtime runtime;
  AudioEngine& engine = runtime.service<AudioEngine>();
  std::vector<int64_t> completions;
};

TEST_F(SoundPlayback, CompletesAtTheExactMillisecondAfterAllPasses) {
  ASSERT_TRUE(engine.loopback());
  // Starting at t = 10 keeps due times apart from plain durations: 10 + 250 = 260 for one pass, 10
  // + 3 * 100 = 310 for three.
  runtime.advance(10);
  auto once = toneSound(250)->play();
  auto thrice = toneSound(100)->play(0, 3);
  watch(once);
  watch(thrice);
  runtime.advance(150);  // t = 160, in the second pass
  // 150 ms played is one whole pass plus 50 ms. The count includes the pass under way, so 2 are
  // left, and position is measured within the pass.
  EXPECT_EQ(thrice->passesLeft(), 2);
  EXPECT_NEAR(thrice->position(), 50, 0.05);
  // Stops at t = 259, one millisecond before the first completion is due.
  runtime.advance(99);
  EXPECT_TRUE(completions.empty());
  runtime.advance(1);
  EXPECT_EQ(completions, (std::vector<int64_t>{260}));
  runtime.advance(50);
  EXPECT_EQ(completions, (std::vector<int64_t>{260, 310}));
  EXPECT_FALSE(once->playing());
  EXPECT_EQ(engine.voices(), 0u);
}

// Long passes at rates that the mixer resamples: the queue is only looked at near each pass's end,
// and the notice still comes in the period where the last pass ends.
TEST_F(SoundPlayback, CompletesOnTimeAtEveryRate) {
  for (int rate : {48000, 44100, 32000, 22050}) {
    completions.clear();
    // The clock runs on from one rate to the next, so times are taken relative to this start.
    const int64_t start = runtime.now();
    auto channel = make<Sound>(test::tone(700, 440, 0.5, rate))->play(0, 3);
    watch(channel);
    // Three passes of 700 ms make 2100. Nothing may arrive by 2099, so together with the check at
    // 2101 only 2100 or 2101 passes.
    runtime.advance(2099);
    EXPECT_TRUE(completions.empty()) << rate;
    runtime.advance(2);
    ASSERT_EQ(completions.size(), 1u) << rate;
    EXPECT_NEAR(static_cast<double>(completions[0] - start), 2100, 1) << rate;
  }
}

TEST_F(SoundPlayback, StartsWithinOnePeriodAndPlaysFromTheStartPosition) {
  Capture capture(engine);
  runtime.advance(20);
  // Skipping the first 100 of 300 ms leaves 200, so a start at t = 20 ends at 220.
  auto channel = toneSound(300, 0, 0.5)->play(100);
  watch(channel);
  EXPECT_NEAR(channel->position(), 100, 0.05);
  runtime.advance(50);
  EXPECT_NEAR(channel->position(), 150, 0.05);
  runtime.advance(150);
  EXPECT_EQ(completions, (std::vector<int64_t>{220}));
  // Silent up to the play, heard from its first period on, silent again after the end.
  EXPECT_EQ(capture.peak(0, framesAt(20), 0), 0.0f);
  // The tone of 0 Hz is a constant level, so the very first millisecond must already be near 0.5.
  EXPECT_GT(capture.peak(framesAt(20), framesAt(21), 0), 0.45f);
  EXPECT_EQ(capture.peak(framesAt(220), capture.frames(), 0), 0.0f);
}

TEST_F(SoundPlayback, LoopsWithoutAGap) {
  Capture capture(engine);
  // 1 kHz fills 100 ms with whole cycles, so three passes make one unbroken sine.
  auto channel = toneSound(100, 1000, 0.5)->play(0, 3);
  runtime.advance(300);
  // Steepest change between neighbouring samples of this sine, about 0.065. A jump where two
  // passes meet would exceed it.
  const float sineStep = static_cast<float>(2 * std::numbers::pi * 1000 / 48000 * 0.5);
  EXPECT_LT(capture.largestStep(1, framesAt(300)), sineStep * 1.1f);
  // Silence inserted at a zero crossing could slip past the step check. These 48 frames span one
  // full cycle around each join and must still reach the tone's peak.
  for (int64_t pass : {100, 200})
    EXPECT_GT(capture.peak(framesAt(pass) - 24, framesAt(pass) + 24, 0), 0.45f);
}

TEST_F(SoundPlayback, RampsVolumeAndPanChanges) {
  Capture capture(engine);
  auto channel = toneSound(400, 0, 0.5)->play();
  runtime.advance(100);
  channel->setSoundTransform({0, 0});
  runtime.advance(100);
  // A constant level fades out over RAMP_PERIODS periods instead of jumping to silence.
  const float rampStep = 0.5f / (AudioEngine::PERIOD_FRAMES * AudioEngine::RAMP_PERIODS);
  EXPECT_LT(capture.largestStep(framesAt(99), framesAt(200)), rampStep * 1.5f);
  // Four milliseconds after the change the fade is still audible; by 110 ms it must have reached
  // exact silence.
  EXPECT_GT(capture.peak(framesAt(104), framesAt(105), 0), 0.1f);
  EXPECT_EQ(capture.peak(framesAt(110), framesAt(200), 0), 0.0f);

  channel->setSoundTransform({1, 1});
  runtime.advance(100);
  EXPECT_LT(capture.peak(framesAt(220), framesAt(300), 0), 0.001f);
  // Both source channels at 0.5 add up to about 1.0 on the right. Measuring from 220 leaves the
  // ramp after t = 200 out.
  EXPECT_GT(capture.peak(framesAt(220), framesAt(300), 1), 0.9f);  // both channels on the right
  EXPECT_EQ(channel->soundTransform().pan, 1);
}

TEST_F(SoundPlayback, GlobalVolumeScalesEverySound) {
  Capture capture(engine);
  SoundMixer::setSoundTransform({0.5, 0});
  auto a = toneSound(100, 0, 0.4)->play();
  auto b = toneSound(100, 0, 0.4)->play();
  runtime.advance(50);
  // Each sound contributes 0.4 * 0.5 = 0.2, and the two together give 0.4.
  EXPECT_NEAR(capture.peak(framesAt(20), framesAt(50), 0), 0.4f, 0.01f);
}

TEST_F(SoundPlayback, GivesNoChannelBeyondTheVoiceLimit) {
  SoundMixer::setMaxVoices(2);
  auto sound = toneSound(100);
  auto first = sound->play();
  // The returned channel is dropped at once, yet its voice still counts: the next play gets none
  // until first->stop() frees a voice, with no clock step in between.
  EXPECT_TRUE(sound->play());
  EXPECT_FALSE(sound->play());
  first->stop();
  EXPECT_FALSE(first->playing());
  EXPECT_TRUE(sound->play());
  runtime.advance(100);
  EXPECT_EQ(engine.voices(), 0u);
  EXPECT_TRUE(sound->play());
}

TEST_F(SoundPlayback, StoppedChannelSendsNoCompletion) {
  auto channel = toneSound(100)->play();
  watch(channel);
  runtime.advance(50);
  channel->stop();
  EXPECT_EQ(channel->position(), 0);
  // Runs to t = 150, past the natural end at 100, so a completion left scheduled would show up.
  runtime.advance(100);
  EXPECT_TRUE(completions.empty());
}

TEST_F(SoundPlayback, PausesInTheBackgroundAndResumesInTheForeground) {
  Capture capture(engine);
  auto channel = toneSound(200, 0, 0.5)->play();
  watch(channel);
  runtime.advance(100);
  Application::instance().deactivate();
  auto waiting = toneSound(50, 0, 0.5)->play();  // started in the background: waits
  watch(waiting);
  runtime.advance(500);
  EXPECT_NEAR(channel->position(), 100, 0.05);
  EXPECT_TRUE(completions.empty());
  EXPECT_EQ(capture.peak(framesAt(101), framesAt(600), 0), 0.0f);
  Application::instance().activate();
  runtime.advance(100);
  // Both resume at t = 600: the waiting sound needs its whole 50 ms, the paused one its remaining
  // 100, so the later start finishes first.
  EXPECT_EQ(completions, (std::vector<int64_t>{650, 700}));
}

}  // namespace
}  // namespace rt
