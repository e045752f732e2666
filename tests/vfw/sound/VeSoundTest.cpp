/*
 * Drives VeSound through playing, pausing, seeking and volume changes, and checks its state
 * against exact times on the virtual clock. Each sound comes from make(), which adds a listener
 * that records when the completion notice arrives. A test then moves the clock with
 * runtime.advance() and compares the recorded times with the sum of the passes still to play.
 * Nothing plays between advances, so the state read after a call is the state that call left
 * behind.
 */
#include "vfw/sound/VeSound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "vfw/sound/SoundFixture.h"

namespace vfw::sound {
namespace {

using rt::test::Capture;
using rt::test::framesAt;
using rt::test::toneSound;

// Adds to the runtime a factory for test tones and a log of their completion times.
class VeSoundTest : public test::SoundFixture {
 protected:
  // A constant level, so that the output shows the volume directly.
  rt::Ref<VeSound> make(double ms, double amplitude = 0.5) {
    auto sound = rt::make<VeSound>("tone", toneSound(ms, 0, amplitude));
    // The listener goes on before the caller can play the sound, so no completion is missed. All
    // sounds made in one test write to the same log.
    sound->addEventListener(rt::SoundChannel::SOUND_COMPLETE,
                            rt::Fn([this](rt::Event&) { completions.push_back(runtime.now()); }));
    return sound;
  }

  // Virtual times in milliseconds, counted from the start of the runtime and not from play(). A
  // test that starts late must add its start time.
  std::vector<int64_t> completions;
};

TEST_F(VeSoundTest, StartsStoppedAtFullVolume) {
  auto sound = make(100);
  EXPECT_EQ(sound->status, VeSound::STOPPED);
  EXPECT_EQ(sound->startPosition, 0);
  EXPECT_EQ(sound->volume(), 1);
  EXPECT_EQ(sound->pan(), 0);
  // NaN marks a volume that nobody has set, while volume() still answers 1. It needs isnan because
  // NaN does not compare equal even to itself.
  EXPECT_TRUE(std::isnan(sound->_volume));
  EXPECT_EQ(sound->length(), 100);
}

// Play starts at 10, so three passes of 100 ms end at 310. After 150 ms the sound is 50 ms into
// its second pass, and loops() counts the running pass among the 2 left. The advances of 149 and
// then 1 pin the notice to the exact millisecond, and the last 500 ms show that it is not
// repeated.
TEST_F(VeSoundTest, PlaysItsPassesInARowAndCompletesOnceAtTheExactMillisecond) {
  runtime.advance(10);
  auto sound = make(100);
  sound->play(3);
  EXPECT_EQ(sound->status, VeSound::PLAYING);
  EXPECT_EQ(sound->loops(), 3);
  runtime.advance(150);
  EXPECT_EQ(sound->loops(), 2);
  EXPECT_EQ(sound->position(), 50);
  runtime.advance(149);
  EXPECT_TRUE(completions.empty());
  runtime.advance(1);
  EXPECT_EQ(completions, std::vector<int64_t>{310});
  EXPECT_EQ(sound->status, VeSound::STOPPED);
  EXPECT_EQ(sound->loops(), 0);
  EXPECT_FALSE(sound->soundChannel);
  runtime.advance(500);
  EXPECT_EQ(completions.size(), 1u);
}

TEST_F(VeSoundTest, CountsOfOneOrLessPlayOnePass) {
  for (int32_t loops : {1, 0, -4}) {
    // The log is shared by the three rounds, and the clock runs on between them, hence the clear
    // and the noted start time.
    completions.clear();
    const int64_t start = runtime.now();
    auto sound = make(40);
    sound->play(loops);
    runtime.advance(200);
    EXPECT_EQ(completions, std::vector<int64_t>{start + 40}) << loops;
  }
}

// The pause comes 150 ms into a 200 ms pass. The 1000 ms spent paused move the clock to 1150 but
// not the sound, so 50 + 200 ms remain and the notice comes at 1400.
TEST_F(VeSoundTest, PauseKeepsThePositionAndContinuPlaysOnFromIt) {
  auto sound = make(200);
  sound->play(2);
  runtime.advance(150);
  sound->pause();
  EXPECT_EQ(sound->status, VeSound::PAUSED);
  EXPECT_EQ(sound->startPosition, 150);
  EXPECT_EQ(sound->position(), 0);  // no channel while paused
  EXPECT_FALSE(sound->soundChannel);
  EXPECT_EQ(sound->loops(), 2);
  runtime.advance(1000);
  sound->continu();
  EXPECT_EQ(sound->status, VeSound::PLAYING);
  EXPECT_EQ(sound->position(), 150);
  runtime.advance(250);  // the rest of the first pass, then the second
  EXPECT_EQ(completions, std::vector<int64_t>{1400});
}

TEST_F(VeSoundTest, WithoutAFreeChannelItStaysOrBecomesStopped) {
  // With no voices the mixer has no channel to give. play() then leaves no passes behind, and
  // continu() turns a paused sound into a stopped one instead of leaving it paused.
  rt::SoundMixer::setMaxVoices(0);
  auto sound = make(100);
  sound->play(3);
  EXPECT_EQ(sound->status, VeSound::STOPPED);
  EXPECT_EQ(sound->loops(), 0);

  rt::SoundMixer::setMaxVoices(32);
  sound->play();
  sound->pause();
  rt::SoundMixer::setMaxVoices(0);
  sound->continu();
  EXPECT_EQ(sound->status, VeSound::STOPPED);
  EXPECT_FALSE(sound->soundChannel);
}

TEST_F(VeSoundTest, StopDropsThePassesAndSendsNoNotice) {
  auto sound = make(100);
  sound->play(5);
  runtime.advance(30);
  sound->stop();
  EXPECT_EQ(sound->status, VeSound::STOPPED);
  EXPECT_EQ(sound->loops(), 0);
  EXPECT_EQ(sound->startPosition, 0);
  // Longer than the 470 ms that were left of the five passes, so a notice still pending would have
  // shown up.
  runtime.advance(1000);
  EXPECT_TRUE(completions.empty());
  EXPECT_EQ(engine.voices(), 0u);
}

// At 150 ms the sound is 50 ms into its second pass. Moving it to 80 leaves 20 ms of that pass and
// 100 ms of the last, which gives 150 + 120 = 270.
TEST_F(VeSoundTest, SetStartPositionKeepsThePassesLeft) {
  auto sound = make(100);
  sound->play(3);
  runtime.advance(150);  // second pass
  sound->setstartPosition(80);
  EXPECT_EQ(sound->status, VeSound::PLAYING);
  EXPECT_EQ(sound->position(), 80);
  EXPECT_EQ(sound->loops(), 2);
  runtime.advance(120);  // 20 ms to the end of this pass, then one more
  EXPECT_EQ(completions, std::vector<int64_t>{270});
}

TEST_F(VeSoundTest, SetStartPositionOfASoundThatWasNotPlayingRestsPausedThere) {
  auto stopped = make(200);
  stopped->setstartPosition(40);
  EXPECT_EQ(stopped->status, VeSound::PAUSED);
  EXPECT_EQ(stopped->startPosition, 40);
  EXPECT_EQ(stopped->position(), 0);
  stopped->continu();
  EXPECT_EQ(stopped->position(), 40);

  auto paused = make(200);
  paused->play(2);
  runtime.advance(20);
  paused->pause();
  paused->setProcess(0.755);  // 151 ms, cut to whole milliseconds
  EXPECT_EQ(paused->status, VeSound::PAUSED);
  EXPECT_EQ(paused->startPosition, 151);
  EXPECT_EQ(paused->loops(), 2);
  EXPECT_EQ(engine.voices(), 1u);  // only `stopped` plays
}

// The jump to 60 at time 10 leaves 40 ms of the first pass and 100 ms of the second, so the notice
// comes at 150. Once stopped, setPosition() just stores the start position and the status stays
// STOPPED, unlike setstartPosition(), which leaves a stopped sound PAUSED.
TEST_F(VeSoundTest, WritingThePositionRestartsAPlayingSoundAndOnlyMovesAnother) {
  auto sound = make(100);
  sound->play(2);
  runtime.advance(10);
  sound->setPosition(60);
  EXPECT_EQ(sound->position(), 60);
  EXPECT_EQ(sound->loops(), 2);
  runtime.advance(140);
  EXPECT_EQ(completions, std::vector<int64_t>{150});

  sound->setPosition(30);
  EXPECT_EQ(sound->status, VeSound::STOPPED);
  EXPECT_EQ(sound->startPosition, 30);
  sound->play();  // -1: from the start position
  EXPECT_EQ(sound->position(), 30);
}

// The expected peaks are amplitude times volume: 0.8 × 0.5 = 0.4 at first, then 0.8 × 0.25 = 0.2 a
// side. Panned fully right, both sides add up to 0.4 in channel 1 and channel 0 falls silent. The
// second window opens 30 ms after the change, so that the step from the old level is not measured.
TEST_F(VeSoundTest, VolumeAndPanGoToTheLiveChannelAndAreKeptForLaterPasses) {
  Capture capture(engine);
  auto sound = make(400, 0.8);
  sound->setVolume(0.5);
  EXPECT_EQ(sound->_volume, 0.5);
  sound->play();
  runtime.advance(50);
  EXPECT_NEAR(capture.peak(framesAt(1), framesAt(50), 0), 0.4f, 0.01f);

  sound->setVol(0.25);
  sound->setPan(1);
  runtime.advance(50);
  EXPECT_EQ(sound->soundChannel->soundTransform(), (rt::SoundTransform{0.25, 1}));
  EXPECT_LT(capture.peak(framesAt(80), framesAt(100), 0), 0.001f);
  EXPECT_NEAR(capture.peak(framesAt(80), framesAt(100), 1), 0.4f, 0.01f);  // 0.2 from each side

  sound->pause();
  sound->setPan(-1);
  EXPECT_EQ(sound->pan(), -1);
  EXPECT_EQ(sound->volume(), 0.25);
  sound->continu();
  EXPECT_EQ(sound->soundChannel->soundTransform(), (rt::SoundTransform{0.25, -1}));
}

TEST_F(VeSoundTest, AListenerOfTheNoticeCanPlayTheSoundAgain) {
  auto sound = make(50);
  // make() added its listener first, so the log already holds the finished pass when this one
  // runs. The size test lets it replay just once, giving 50 and 100. It holds the local sound by
  // reference, so the clock must not run after the test body ends.
  sound->addEventListener(rt::SoundChannel::SOUND_COMPLETE, rt::Fn([&](rt::Event&) {
                            if (completions.size() == 1) sound->play();
                          }));
  sound->play();
  runtime.advance(200);
  EXPECT_EQ(completions, (std::vector<int64_t>{50, 100}));
  EXPECT_EQ(sound->status, VeSound::STOPPED);
}

}  // namespace
}  // namespace vfw::sound
