/*
 * Drives the background music player on a virtual clock and checks its status, the sounds' volume
 * and position, and the trace lines it writes. Music fades in over 500 ms; changing, stopping or
 * pausing it first fades it out, and the new state is reached when that fade ends. The tests
 * therefore check just after a call, shortly before the fade ends and at its end. A paused player
 * has no fade to wait for, so play and stop act at once there. The last test records the output
 * and measures the fade in the samples.
 */
#include "vfw/sound/BgmPlayer.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <string>
#include <vector>

#include "rt/audio/WavRecorder.h"
#include "rt/core/Trace.h"
#include "support/TempDir.h"
#include "vfw/sound/SoundFixture.h"

namespace vfw::sound {
namespace {

using Lines = std::vector<std::string>;

class BgmPlayerTest : public test::SoundFixture {
 protected:
  // The amplitude is that of the tone itself; what is heard is this value times the sound's
  // volume.
  rt::Ref<VeSound> music(const std::string& name, double amplitude = 0.5) {
    return rt::make<VeSound>(name, rt::test::toneSound(2000, 0, amplitude));
  }
  // The callback refers to the caller's counter, so the counter must live as long as the player
  // may still call it.
  rt::Fn counting(int& calls) {
    return rt::Fn([&calls] { ++calls; });
  }

  rt::TraceCapture trace;
  rt::Ref<BgmPlayer> player = BgmPlayer::getInstance();
  rt::Ref<VeSound> a = music("a");
  rt::Ref<VeSound> b = music("b");
};

TEST_F(BgmPlayerTest, PlayFromIdleLoopsTheMusicAndFadesItInOverTheFadeTime) {
  player->play(a);
  // The number in this line and in the stop line is the player's status when the call came in: 0
  // while idle, 1 while playing.
  EXPECT_EQ(trace.lines(), Lines{"播放了BGM 0"});
  EXPECT_TRUE(player->playing());
  EXPECT_EQ(player->mysound, a);
  EXPECT_EQ(a->status, VeSound::PLAYING);
  EXPECT_EQ(a->loops(), BgmPlayer::MUSIC_PASSES);
  EXPECT_EQ(a->vol(), 0);
  // Halfway through the fade. The test asks for a value strictly between the ends, so it does not
  // depend on the shape of the curve.
  runtime.advance(250);
  EXPECT_GT(a->vol(), 0);
  EXPECT_LT(a->vol(), 1);
  runtime.advance(250);
  EXPECT_EQ(a->vol(), 1);
  EXPECT_FALSE(player->t);
}

TEST_F(BgmPlayerTest, PlayWhilePlayingFadesTheCurrentOutThenStartsTheNext) {
  player->play(a);
  runtime.advance(500);
  player->play(b);
  // The new music just waits here; it is not started while the old one can still be heard.
  EXPECT_EQ(player->nextsound, b);
  // One millisecond before the end of the fade the old music must still sound and the new one must
  // not have begun, so the two never overlap.
  runtime.advance(499);
  EXPECT_EQ(b->status, VeSound::STOPPED);
  EXPECT_GT(a->vol(), 0);
  runtime.advance(1);
  EXPECT_EQ(a->status, VeSound::STOPPED);
  EXPECT_EQ(player->mysound, b);
  EXPECT_EQ(b->status, VeSound::PLAYING);
  EXPECT_EQ(b->position(), 0);
  // The request is traced with status 1, and the real start after the hand-over again with 0,
  // because the player is idle between the two.
  EXPECT_EQ(trace.lines(), (Lines{"播放了BGM 0", "播放了BGM 1",
                                  "停止了第一个BGM，开始播放下一个BGM", "播放了BGM 0"}));
  runtime.advance(500);
  EXPECT_EQ(b->vol(), 1);
}

TEST_F(BgmPlayerTest, FadeOutTimeFollowsTheVolumeLeftOverTheMusicVolume) {
  player->play(a);
  runtime.advance(500);
  // Lowers the sound directly, leaving the music volume at 1. The fade-out then takes 0.5 s * 0.25
  // / 1 = 0.125 s, so a quieter sound is not faded for longer than it needs.
  a->setVol(0.25);
  player->stop();
  EXPECT_EQ(trace.lines(), (Lines{"播放了BGM 0", "开始了停止BGM 1", "stoptime 0.125"}));
  runtime.advance(130);
  EXPECT_EQ(player->status, BgmPlayer::IDLE);

  // The formula would divide 0 by 0 here; the player has to come out with a stop time of 0.
  player->setVolume(0);
  player->play(b);
  runtime.advance(10);
  trace.clear();
  player->stop();  // a music volume of 0 stops at once
  EXPECT_EQ(trace.lines(), (Lines{"开始了停止BGM 1", "stoptime 0"}));
  runtime.advance(10);
  EXPECT_EQ(player->status, BgmPlayer::IDLE);
}

// There is one place for a callback, so the one given to stop() replaces the one given to play(),
// which is then never called.
TEST_F(BgmPlayerTest, StopFadesOutThenStopsAndCallsTheLastCallbackOnce) {
  int fromPlay = 0, fromStop = 0;
  player->play(a, counting(fromPlay));
  runtime.advance(500);
  player->stop(counting(fromStop));
  EXPECT_EQ(trace.lines(), (Lines{"播放了BGM 0", "开始了停止BGM 1", "stoptime 0.5"}));
  runtime.advance(499);
  EXPECT_EQ(fromStop, 0);
  EXPECT_EQ(a->status, VeSound::PLAYING);
  runtime.advance(1);
  EXPECT_EQ(trace.lines().back(), "停止了一个BGM");
  EXPECT_EQ(fromStop, 1);
  EXPECT_EQ(fromPlay, 0);
  EXPECT_EQ(a->status, VeSound::STOPPED);
  EXPECT_FALSE(player->mysound);
  EXPECT_EQ(player->status, BgmPlayer::IDLE);
  EXPECT_FALSE(player->onStop);
  // A further second shows that the callback is not called again once the player is idle.
  runtime.advance(1000);
  EXPECT_EQ(fromStop, 1);
}

// Otherwise a pause during the stop's fade-out (the application going to the background) would
// lose the callback, and the next continu would bring the stopped music back.
TEST_F(BgmPlayerTest, PauseOrContinuDuringAStopDoNotUndoIt) {
  int calls = 0;
  player->play(a);
  runtime.advance(500);
  player->stop(counting(calls));
  runtime.advance(100);
  player->continu();
  runtime.advance(200);
  EXPECT_LT(a->vol(), 0.5);  // still fading out
  // 100 + 200 + 200 ms make up the 500 ms of the original fade, so continu() neither restarted nor
  // lengthened it.
  runtime.advance(200);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(a->status, VeSound::STOPPED);

  player->play(b);
  runtime.advance(500);
  player->stop(counting(calls));
  runtime.advance(100);
  trace.clear();
  // A pause cannot wait for the rest of the fade, so it finishes the stop on the spot: the trace
  // line and the callback come before pause() returns.
  player->pause();
  EXPECT_EQ(trace.lines(), Lines{"停止了一个BGM"});
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(b->status, VeSound::STOPPED);
  EXPECT_EQ(player->status, BgmPlayer::IDLE);
  // The player is idle with no music left, so there is nothing to bring back and the count stays
  // at 2.
  player->continu();
  runtime.advance(1000);
  EXPECT_FALSE(player->mysound);
  EXPECT_EQ(calls, 2);
}

// The callback belongs to music that is actually stopped. Code that waits for it before going on
// would wait for ever if nothing was playing.
TEST_F(BgmPlayerTest, StopWhileIdleCallsNothing) {
  int calls = 0;
  player->stop(counting(calls));
  runtime.advance(1000);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(trace.lines(), Lines{"开始了停止BGM 0"});
}

TEST_F(BgmPlayerTest, PauseFadesOutAndContinuFadesInFromThePausedPosition) {
  player->play(a);
  runtime.advance(500);
  player->pause();
  EXPECT_TRUE(player->playing());  // the fade counts as playing
  runtime.advance(500);
  EXPECT_EQ(player->status, BgmPlayer::PAUSED);
  EXPECT_EQ(a->status, VeSound::PAUSED);
  // The music keeps running during the fade-out: 500 ms of play and 500 ms of fade give 1000.
  // While paused, the place to resume from is in startPosition and position() reads 0.
  EXPECT_EQ(a->startPosition, 1000);
  EXPECT_EQ(a->position(), 0);

  // A second pause must change nothing; the resume position checked below is still 1000 after
  // another 500 ms.
  player->pause();
  runtime.advance(500);
  player->continu();
  EXPECT_EQ(player->status, BgmPlayer::PLAYING);
  EXPECT_EQ(a->position(), 1000);
  EXPECT_EQ(a->vol(), 0);
  runtime.advance(500);
  EXPECT_EQ(a->vol(), 1);
  EXPECT_EQ(a->position(), 1500);
}

TEST_F(BgmPlayerTest, ContinuBeforeThePauseFadeEndsKeepsTheVolumeReached) {
  player->play(a);
  runtime.advance(500);
  player->pause();
  runtime.advance(250);
  const double reached = a->vol();
  EXPECT_GT(reached, 0);
  EXPECT_LT(reached, 1);
  player->continu();
  // Much longer than the 250 ms left of the fade, so a pause still pending would have taken effect
  // by now.
  runtime.advance(1000);
  EXPECT_EQ(player->status, BgmPlayer::PLAYING);
  EXPECT_EQ(a->status, VeSound::PLAYING);
  // Calling off the pause ends the fade where it stands. No new fade-in starts, so the volume
  // stays below the music volume.
  EXPECT_EQ(a->vol(), reached);
}

TEST_F(BgmPlayerTest, PlayWhilePausedStartsTheNewMusicForItsFadeInAndPausesIt) {
  player->play(a);
  runtime.advance(500);
  player->pause();
  runtime.advance(500);
  // The paused music is silent already, so it is stopped without a fade-out and the new one starts
  // within this call.
  player->play(b);
  EXPECT_EQ(a->status, VeSound::STOPPED);
  EXPECT_EQ(b->status, VeSound::PLAYING);
  EXPECT_EQ(player->status, BgmPlayer::PLAYING);
  runtime.advance(500);
  EXPECT_EQ(b->status, VeSound::PAUSED);
  // The new music plays for the 500 ms of its fade-in and is then paused at that position, at full
  // volume, because the player was paused before the call.
  EXPECT_EQ(b->startPosition, 500);
  EXPECT_EQ(b->vol(), 1);
  EXPECT_EQ(player->status, BgmPlayer::PAUSED);
  player->stop();  // paused: the stop step at once
  EXPECT_EQ(trace.lines().back(), "停止了一个BGM");
  EXPECT_EQ(b->status, VeSound::STOPPED);
}

TEST_F(BgmPlayerTest, ANullMusicIsTracedAndStartsNothing) {
  player->play(nullptr);
  EXPECT_EQ(trace.lines(), (Lines{"播放了BGM 0", "[BgmPlayer]播放了为空的BGM!"}));
  EXPECT_EQ(player->status, BgmPlayer::IDLE);

  player->play(a);
  runtime.advance(500);
  // A null goes the same way as real music, so its message appears at the hand-over, 500 ms later,
  // and not at the call.
  player->play(nullptr);  // the current music still fades out and stops first
  runtime.advance(500);
  EXPECT_EQ(a->status, VeSound::STOPPED);
  EXPECT_EQ(player->status, BgmPlayer::IDLE);
  EXPECT_EQ(trace.lines().back(), "[BgmPlayer]播放了为空的BGM!");

  player->play(b);
  runtime.advance(500);
  player->pause();
  runtime.advance(500);
  player->play(nullptr);  // paused: stopped at once
  EXPECT_EQ(b->status, VeSound::STOPPED);
  EXPECT_FALSE(player->mysound);
  EXPECT_EQ(player->status, BgmPlayer::IDLE);
}

TEST_F(BgmPlayerTest, VolumeAppliesToTheCurrentMusicAtOnce) {
  player->play(a);
  runtime.advance(500);
  player->setVolume(0.3);
  EXPECT_EQ(a->vol(), 0.3);
  player->play(b);
  // 500 ms to fade out the old music and 500 ms to fade in the new one, which must rise to 0.3 and
  // not to 1.
  runtime.advance(1000);
  EXPECT_EQ(b->vol(), 0.3);
}

// What was heard: the fade-in rises from silence to the music volume over the fade time, and the
// file holds exactly the milliseconds that passed.
TEST_F(BgmPlayerTest, TheRecordedFadeInRisesToTheMusicVolume) {
  testsupport::TempDir dir;
  const std::string path = (dir / "music.wav").string();
  {
    // The inner block destroys the recorder before the file is opened for reading.
    rt::WavRecorder recorder(engine, path);
    player->setVolume(0.5);
    player->play(music("loud", 0.8));
    runtime.advance(1000);
  }
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  ASSERT_TRUE(file);
  std::vector<float> samples(static_cast<size_t>(info.frames * info.channels));
  sf_readf_float(file, samples.data(), info.frames);
  sf_close(file);
  // One second at 48 frames per millisecond; the recorder follows the virtual clock, not real
  // time.
  EXPECT_EQ(info.frames, 48000);
  EXPECT_EQ(info.channels, 2);
  // Samples of the two channels alternate, so millisecond 600 starts at 600 * 48 * 2 = 57600; this
  // reads the first channel.
  auto level = [&](int ms) { return samples[static_cast<size_t>(ms) * 48 * 2]; };
  EXPECT_LT(level(1), 0.05f);
  for (int ms = 50; ms < 500; ms += 50) EXPECT_GT(level(ms), level(ms - 50)) << ms;
  // Tone amplitude 0.8 times music volume 0.5 gives 0.4, reached at 500 ms and held to the end.
  EXPECT_NEAR(level(600), 0.4f, 0.005f);
  EXPECT_NEAR(level(999), 0.4f, 0.005f);
}

}  // namespace
}  // namespace vfw::sound
