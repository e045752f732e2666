/*
 * Drives SoundCenter with short generated tones on a simulated clock and checks what it starts,
 * refuses and counts. An effect's name may be rewritten by a hook or picked from a comma list, is
 * held against a cap per name, and is then looked up in the sound manager and returned as a
 * VeSound. Music requests are remembered by the centre and carried out by BgmPlayer, whose fades
 * take 500 ms, so the tests advance by that much before they look at the result. The cap, the hook
 * and the random source are static state shared by the tests and are put back after each one.
 */
#include "common/center/SoundCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/manager/RM.h"
#include "common/manager/SndManager.h"
#include "common/utils/SysSetting.h"
#include "rt/core/Error.h"
#include "rt/core/Random.h"
#include "rt/core/Trace.h"
#include "rt/display/InputRouter.h"
#include "rt/display/Stage.h"
#include "vfw/sound/BgmPlayer.h"
#include "vfw/sound/SoundFixture.h"
#include "vfw/ui/controls/ButtonArt.h"
#include "vfw/ui/controls/VeButton.h"

namespace common::center {
namespace {

using manager::RM;
using utils::SysSetting;
using vfw::sound::BgmPlayer;
using vfw::sound::VeSound;
using Lines = std::vector<std::string>;

// The base fixture supplies the runtime and the sound engine; this one adds the registered sounds
// and holds the centre and its music player. Members are built before the constructor body, so the
// centre exists before a sound is registered.
class SoundCenterTest : public vfw::sound::test::SoundFixture {
 protected:
  SoundCenterTest() {
    // The effects last 100 ms, so advancing by 100 ends them. The names \",a\" and \"sfx/hit\" are
    // registered literally: one shows that a leading comma is not split off, the other is what the
    // name hook produces.
    for (const char* name : {"hit", "a", "b", ",a", "sfx/hit"}) registerSound(name, 100);
    // Long enough to stay audible through the 500 ms fades and the pauses between checks.
    for (const char* name : {"town", "field"}) registerSound(name, 2000);
  }

  void TearDown() override {
    SoundFixture::TearDown();
    SoundCenter::globalSoundSrcHack = nullptr;
    // With this value plays are not counted at all, so a test that needs the counts sets its own
    // cap.
    SysSetting::maxSoundChannel = 50000;
    rt::setRandomSource(nullptr);
  }

  // Registers a constant level `ms` long under `name` with the sound manager.
  static void registerSound(const std::string& name, double ms) {
    // Called for its effect alone, before the static RM::SND is used on the next line.
    RM::getInstance();
    RM::SND->addSoundMap(name, rt::test::toneSound(ms, 0, 0.5));
  }

  // The running copies counted for `name` (0 when it has no count).
  int32_t count(const std::string& name) const {
    // Looks the name up with find, because indexing would add an entry and change the table that
    // the tests inspect.
    auto it = center->_dic.find(name);
    return it == center->_dic.end() ? 0 : it->second;
  }

  rt::Ref<SoundCenter> center = SoundCenter::getInstance();
  rt::Ref<BgmPlayer> player = BgmPlayer::getInstance();
};

// A play is refused when the count already exceeds the cap. With a cap of 2 the counts found are
// 0, 1 and 2, which pass, and the fourth play finds 3 and gets a null reference.
TEST_F(SoundCenterTest, ACapOfTwoLetsThreeCopiesRunAndRefusesTheFourth) {
  SysSetting::maxSoundChannel = 2;
  std::vector<rt::Ref<VeSound>> running;
  for (int i = 0; i < 3; ++i) {
    running.push_back(center->play("hit"));
    ASSERT_TRUE(running.back());
    EXPECT_EQ(running.back()->status, VeSound::PLAYING);
  }
  EXPECT_EQ(count("hit"), 3);
  EXPECT_FALSE(center->play("hit"));
  EXPECT_TRUE(center->play("a"));  // the cap is per name

  runtime.advance(100);  // all three complete
  // Completion gives each copy's place back, which brings the count from 3 to 0 and lets the name
  // play again.
  EXPECT_EQ(count("hit"), 0);
  EXPECT_TRUE(center->play("hit"));
}

TEST_F(SoundCenterTest, WithoutACapEveryPlayPlaysAndNothingIsCounted) {
  for (int i = 0; i < 10; ++i) EXPECT_EQ(center->play("hit")->status, VeSound::PLAYING);
  EXPECT_TRUE(center->_dic.empty());
}

TEST_F(SoundCenterTest, UncountedPlaysNeverCountButAreRefusedOverTheCap) {
  SysSetting::maxSoundChannel = 2;
  center->play("hit");
  center->play("hit");
  // The fifth argument turns counting off. The count of 2 is not over the cap, so the sound runs
  // and the count stays at 2.
  EXPECT_TRUE(center->play("hit", 1, 0, -1, false));
  EXPECT_EQ(count("hit"), 2);
  EXPECT_TRUE(center->play("hit"));
  EXPECT_EQ(count("hit"), 3);
  // The counted play before this raised the count to 3, so even an uncounted play is now refused.
  EXPECT_FALSE(center->play("hit", 1, 0, -1, false));
}

// Only a play that got a channel holds a place, and a sound stopped before its end gives its place
// back: otherwise a name would be refused for good after the cap's worth of such plays.
TEST_F(SoundCenterTest, PlaysThatDoNotRunHoldNoPlaceUnderTheCap) {
  SysSetting::maxSoundChannel = 1;
  // With no voices a play gets no channel. Five such plays would pass the cap of 1 if they were
  // counted, and the later ones would return null.
  rt::SoundMixer::setMaxVoices(0);
  for (int i = 0; i < 5; ++i) {
    rt::Ref<VeSound> sound = center->play("hit");
    ASSERT_TRUE(sound);  // still given, stopped
    EXPECT_EQ(sound->status, VeSound::STOPPED);
  }
  EXPECT_EQ(count("hit"), 0);

  rt::SoundMixer::setMaxVoices(32);
  // Each play on channel 3 stops the one before it and frees its place, so one place is held after
  // all five.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(center->play("hit", 1, 0, 3)) << i;
  rt::Ref<VeSound> direct = center->play("hit");
  ASSERT_TRUE(direct);
  // The two ways to stop early, on the sound itself and through its channel, must both give the
  // place back. From a count of 0 a cap of 1 then allows two plays and refuses the third.
  direct->stop();
  center->stopSound(3);
  EXPECT_TRUE(center->play("hit"));
  EXPECT_TRUE(center->play("hit"));
  EXPECT_FALSE(center->play("hit"));

  EXPECT_THROW(center->play("missing"), rt::Error);
  // The error must leave no place taken, as no sound exists that could end and free it.
  EXPECT_EQ(count("missing"), 0);
}

TEST_F(SoundCenterTest, AChannelHoldsOneSoundAtATime) {
  rt::Ref<VeSound> first = center->play("hit", 1, 0, 3);
  rt::Ref<VeSound> second = center->play("a", 1, 0, 3);
  EXPECT_EQ(first->status, VeSound::STOPPED);
  EXPECT_EQ(second->status, VeSound::PLAYING);
  // The channel table refers to the newest sound, which is the one stopSound(3) then stops.
  EXPECT_EQ(center->soundChannel[3], second);
  center->stopSound(3);
  EXPECT_EQ(second->status, VeSound::STOPPED);
  center->stopSound(7);  // an empty channel
  // Both sounds were stopped before their end and no time has passed, so the zero shows that
  // stopping frees the voices at once.
  EXPECT_EQ(engine.voices(), 0u);
}

TEST_F(SoundCenterTest, ANameListPlaysOneEntryAndALeadingCommaIsPartOfTheName) {
  struct Case {
    const char* name;
    double random;
    const char* played;
  };
  // The random value times the number of entries, rounded down, is the index: 0.99 × 2 = 1.98
  // gives 1, \"b\", and 0.5 × 3 = 1.5 gives 1, \"a\". The last case is played whole under its
  // registered name.
  for (const Case& c : {Case{"a,b", 0.0, "a"}, Case{"a,b", 0.99, "b"}, Case{"hit,a,b", 0.5, "a"},
                        Case{",a", 0.99, ",a"}}) {
    rt::setRandomSource([&] { return c.random; });
    EXPECT_EQ(center->play(c.name)->name, c.played) << c.name << " " << c.random;
  }
}

TEST_F(SoundCenterTest, TheHookRewritesEveryName) {
  // The hook's result is what gets looked up, so \"hit\" plays the separately registered
  // \"sfx/hit\".
  SoundCenter::globalSoundSrcHack = rt::Fn([](const std::string& name) { return "sfx/" + name; });
  EXPECT_EQ(center->play("hit")->name, "sfx/hit");
}

TEST_F(SoundCenterTest, VolumesAndTheEffectSwitch) {
  rt::Ref<VeSound> sound = center->play("hit", 0.8, -0.5);
  EXPECT_EQ(sound->volume(), 0.8);
  EXPECT_EQ(sound->pan(), -0.5);
  // Volumes below 0 are raised to 0.
  EXPECT_EQ(center->play("hit", -2)->volume(), 0);
  center->setEffectVolume(0.5);
  // The requested volume is multiplied by the effect volume: 0.8 × 0.5 = 0.4.
  EXPECT_EQ(center->play("hit", 0.8)->volume(), 0.4);
  EXPECT_EQ(center->play("hit", 1, 0, -1, true, 3)->loops(), 3);

  EXPECT_FALSE(center->play(""));
  center->setEffectEnable(false);
  EXPECT_EQ(sound->status, VeSound::PLAYING);  // running effects go on
  EXPECT_FALSE(center->play("hit"));
}

TEST_F(SoundCenterTest, AMissingSoundRaisesAnError) {
  struct Case {
    const char* name;
    const char* error;
  };
  // A record of the sound type whose data is no sound gives no VeSound.
  auto record = rt::make<net::resource::ResourceVo>();
  record->id = rt::Value("notes");
  record->setData(rt::Value("text"));
  RM::SND->push(record);
  for (const Case& c : {Case{"nope", "没有名称为 nope 的声音文件!"},
                        Case{"notes", "警告：缺少notes的声音文件。"}}) {
    try {
      center->play(c.name);
      // Reached only when play returned instead of throwing.
      ADD_FAILURE() << c.name;
    } catch (const rt::Error& e) {
      EXPECT_EQ(e.message(), c.error);
    }
  }
}

// A name that is a path streams the file; the play starts once it has loaded and counts until the
// sound ends.
TEST_F(SoundCenterTest, PlaysAPackagedSoundByItsPath) {
  SysSetting::maxSoundChannel = 0;
  const std::string path = "file://" KEL_PACKAGE_DIR "/sound/click.mp3";
  rt::Ref<VeSound> click = center->play(path);
  ASSERT_TRUE(click);
  EXPECT_EQ(click->status, VeSound::PLAYING);
  // The first play passed because a count of 0 is not over a cap of 0. Its place is taken before
  // the file has loaded, so this one finds 1 and is refused.
  EXPECT_FALSE(center->play(path));  // a cap of 0 still lets one more run
  // The length stays 0 until the file is loaded, so a positive length marks the moment at which
  // the sound starts to run.
  ASSERT_TRUE(runtime.runUntil([&] { return click->length() > 0; }));
  EXPECT_NEAR(click->length(), 40, 1);
  // Stays at -1 if the completion event does not come, which makes the time check below fail.
  int64_t endedAt = -1;
  click->addEventListener(rt::SoundChannel::SOUND_COMPLETE,
                          rt::Fn([&](rt::Event&) { endedAt = runtime.now(); }));
  const int64_t loadedAt = runtime.now();
  runtime.advance(100);
  EXPECT_NEAR(static_cast<double>(endedAt - loadedAt), click->length(), 1);
  EXPECT_TRUE(center->play(path));
}

TEST_F(SoundCenterTest, ConstructionSetsTheFadeTime) {
  // The fixture's centre has already been constructed, so the singletons are dropped to make the
  // constructor run again.
  vfw::utils::core::Singleton::removeAll();
  // The new player first gets another fade time, so the 500 found afterwards can only come from
  // constructing the centre. The fixture's own player member still refers to the old one.
  BgmPlayer::getInstance()->setDelay(100);
  SoundCenter::getInstance();
  EXPECT_EQ(BgmPlayer::getInstance()->_delay, 500);
}

TEST_F(SoundCenterTest, BgmPlayTracesAndKeepsTheSameMusicUnlessAskedToRestart) {
  rt::TraceCapture trace;
  center->bgmPlay("town");
  EXPECT_EQ(trace.lines(), (Lines{"play bgm town", "播放了BGM 0"}));
  EXPECT_EQ(center->bgmname, "town");
  rt::Ref<VeSound> town = player->mysound;
  runtime.advance(1000);

  trace.clear();
  center->bgmPlay("town");
  // Asking for the music that is already playing traces the request but no start, and the same
  // VeSound plays on.
  EXPECT_EQ(trace.lines(), Lines{"play bgm town"});
  EXPECT_EQ(player->mysound, town);

  // The restart flag fades the old copy out first. After those 500 ms a new VeSound of the same
  // name stands at position 0.
  center->bgmPlay("town", nullptr, true);
  runtime.advance(500);
  EXPECT_EQ(town->status, VeSound::STOPPED);
  ASSERT_NE(player->mysound, town);
  EXPECT_EQ(player->mysound->name, "town");
  EXPECT_EQ(player->mysound->position(), 0);
}

TEST_F(SoundCenterTest, BgmNameListsPickOneEntry) {
  // 0.7 × 2 = 1.4 gives index 1, \"field\". The centre keeps the whole list in bgmEnableName and
  // the chosen entry in bgmname.
  rt::setRandomSource([] { return 0.7; });
  center->bgmPlay("town,field");
  EXPECT_EQ(center->bgmEnableName, "town,field");
  EXPECT_EQ(center->bgmname, "field");
}

TEST_F(SoundCenterTest, AMissingMusicLeavesTheCurrentOneInPlace) {
  center->bgmPlay("town");
  // The name is looked up before the current music is touched, so the error leaves both the centre
  // and the player on \"town\".
  EXPECT_THROW(center->bgmPlay("nope"), rt::Error);
  EXPECT_EQ(center->bgmname, "town");
  EXPECT_EQ(player->mysound->name, "town");
}

TEST_F(SoundCenterTest, StopTracesTheFadeTimeAtTheDefaults) {
  int calls = 0;
  center->bgmPlay("town");
  // Lets the fade-in finish, so the stop starts from full volume.
  runtime.advance(500);
  rt::TraceCapture trace;
  center->bgmStop(rt::Fn([&] { ++calls; }));
  // The trace gives the fade in seconds: 500 ms is 0.5. The callback runs once, after that fade.
  EXPECT_EQ(trace.lines(), (Lines{"开始了停止BGM 1", "stoptime 0.5"}));
  EXPECT_EQ(center->bgmEnableName, "");
  EXPECT_FALSE(center->bgmname);
  runtime.advance(500);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(center->bgmIsPlaying());
}

TEST_F(SoundCenterTest, MusicSwitchedOffWhilePlayingRestartsWhenSwitchedOn) {
  center->bgmPlay("town");
  runtime.advance(500);
  // Switching off fades the music out and drops the sound, but the name asked for is kept so that
  // switching on can start it again.
  center->setBgmEnable(false);
  runtime.advance(500);
  EXPECT_FALSE(player->mysound);
  EXPECT_EQ(center->bgmEnableName, "town");
  center->bgmPlay("field");  // remembered, not played, while music is off
  EXPECT_FALSE(player->mysound);
  EXPECT_EQ(center->bgmEnableName, "field");

  rt::TraceCapture trace;
  center->setBgmEnable(true);
  // Only the first line is compared, as it names the music that was requested last and not the one
  // that was interrupted.
  EXPECT_EQ(trace.lines().front(), "play bgm field");
  EXPECT_TRUE(center->bgmIsPlaying());
  EXPECT_EQ(player->mysound->name, "field");
}

TEST_F(SoundCenterTest, MusicSwitchedOffWhilePausedDoesNotRestart) {
  center->bgmPlay("town");
  runtime.advance(500);
  center->bgmPause();
  runtime.advance(500);
  // Unlike music that is playing, paused music is forgotten when switched off, so there is nothing
  // to start when it is switched on again.
  center->setBgmEnable(false);
  EXPECT_EQ(center->bgmEnableName, "");
  EXPECT_FALSE(player->mysound);
  center->setBgmEnable(true);
  // Twice the fade time, so a delayed start would show up here.
  runtime.advance(1000);
  EXPECT_FALSE(player->mysound);
  EXPECT_TRUE(center->bgmEnable);  // switched on, with nothing asked for
}

TEST_F(SoundCenterTest, BgmVolumeGoesToThePlayer) {
  center->bgmPlay("town");
  // During the fade-in the sound's own volume is still moving, so the check waits until it has
  // settled.
  runtime.advance(500);
  center->setBgmVolume(0.4);
  EXPECT_EQ(player->volume(), 0.4);
  EXPECT_EQ(player->mysound->vol(), 0.4);
}

TEST_F(SoundCenterTest, PauseAndResumeUndoExactlyWhatPauseSwitchedOff) {
  center->bgmPlay("town");
  runtime.advance(500);
  rt::Ref<VeSound> effect = center->play("hit");
  // Pausing switches effects off and fades the music into its paused state, and notes both in
  // pause_effectEnable and pause_bgm. Resuming acts on those notes and clears them.
  center->pause();
  EXPECT_FALSE(center->play("hit"));
  EXPECT_EQ(effect->status, VeSound::PLAYING);  // effects already playing are not paused
  runtime.advance(500);
  EXPECT_EQ(player->status, BgmPlayer::PAUSED);
  center->resume();
  EXPECT_TRUE(center->bgmIsPlaying());
  EXPECT_TRUE(center->play("hit"));
  EXPECT_FALSE(center->pause_bgm);
  EXPECT_FALSE(center->pause_effectEnable);

  // What was already off stays off.
  center->setEffectEnable(false);
  center->bgmStop();
  runtime.advance(500);
  // Both are off already, so this pause notes nothing and the resume that follows must not switch
  // them on.
  center->pause();
  center->resume();
  EXPECT_FALSE(center->effectEnable);
  EXPECT_FALSE(center->bgmIsPlaying());
}

// What a button plays reaches the device at its volume times the effect volume, for as long as the
// centre lives.
TEST_F(SoundCenterTest, ButtonsPlayTheirSoundsThroughTheCentre) {
  using rt::test::framesAt;
  SysSetting::maxSoundChannel = 5;  // counts the names played
  rt::test::Capture capture(engine);
  auto stage = rt::make<rt::Stage>(400, 300);
  auto button = rt::make<vfw::ui::controls::VeButton>(vfw::ui::controls::testing::buttonArt(3));
  stage->addChild(button);
  button->sound_hover = "a";
  button->sound_click = "hit";
  button->sound_volume = 0.8;
  center->setEffectVolume(0.5);

  stage->input().pointerMove(50, 20);
  EXPECT_EQ(count("a"), 1);
  // The 100 ms hover sound ends halfway through, which leaves 100 ms of silence before the press
  // and keeps the two sounds from mixing.
  runtime.advance(200);
  stage->input().pointerDown(50, 20);
  // The click sound starts on the press; the release below adds none.
  EXPECT_EQ(count("hit"), 1);
  stage->input().pointerUp(50, 20);  // plays nothing
  runtime.advance(200);
  // The tone's level of 0.5 times the button's 0.8 times the effect volume of 0.5 gives 0.2. The
  // windows stop 1 ms short of the sounds' edges, where the level changes.
  EXPECT_NEAR(capture.peak(framesAt(1), framesAt(99), 0), 0.2f, 0.005f);
  EXPECT_EQ(capture.peak(framesAt(101), framesAt(199), 0), 0.0f);
  EXPECT_NEAR(capture.peak(framesAt(201), framesAt(299), 0), 0.2f, 0.005f);
  EXPECT_EQ(count("hit"), 0);

  vfw::utils::core::Singleton::removeAll();
  // The fixture's own reference would keep the centre alive after removeAll, so both have to go
  // before the last press can show that the button is silent.
  center = nullptr;
  stage->input().pointerDown(50, 20);
  runtime.advance(10);
  EXPECT_EQ(engine.voices(), 0u);
}

}  // namespace
}  // namespace common::center
