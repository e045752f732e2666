// Animated clips: frame scripts on arrival, labels, timeline children, playing on the stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rt/display/MovieClip.h"
#include "rt/display/Shape.h"
#include "rt/display/Stage.h"
#include "rt/loop/Runtime.h"

using namespace rt;

namespace {

// A clip whose frames 1..count log their arrival; frame scripts come from the constructor.
class LoggingClip : public MovieClip {
 public:
  LoggingClip(int count, std::vector<int>* log, bool stopOnFirst) {
    setTotalFrames(count);
    for (int f = 1; f <= count; ++f)
      addFrameScript(f, [this, f, log, stopOnFirst] {
        log->push_back(f);
        if (f == 1 && stopOnFirst) stop();
      });
  }
};

struct ClipOnStage : ::testing::Test {
  Runtime runtime;
  Ref<Stage> stage = make<Stage>(100, 100);
  std::vector<int> arrivals;
  void SetUp() override { runtime.setFrameRate(10); }
  void frames(int n) { runtime.advance(100 * n); }
};

}  // namespace

TEST_F(ClipOnStage, FrameOneScriptRunsAtCreationAndPlayingRunsEachArrival) {
  auto clip = make<LoggingClip>(3, &arrivals, false);
  EXPECT_EQ(arrivals, std::vector<int>{1});
  stage->addChild(clip);
  frames(4);
  EXPECT_EQ(arrivals, (std::vector<int>{1, 2, 3, 1, 2}));
  EXPECT_EQ(clip->currentFrame(), 2);
}

TEST_F(ClipOnStage, StopOnFrameOneRestsUntilPlayed) {
  auto clip = make<LoggingClip>(3, &arrivals, true);
  stage->addChild(clip);
  frames(2);
  EXPECT_EQ(clip->currentFrame(), 1);
  EXPECT_FALSE(clip->isPlaying());
  clip->play();
  frames(1);
  EXPECT_EQ(clip->currentFrame(), 2);
}

TEST_F(ClipOnStage, JumpsRunTheTargetScriptOnceAndNotForTheSameFrame) {
  auto clip = make<LoggingClip>(20, &arrivals, true);
  arrivals.clear();
  clip->gotoAndStop(16);
  clip->gotoAndStop(16);
  clip->gotoAndPlay(0);   // clamped to frame 1
  clip->gotoAndStop(99);  // clamped to the last frame
  EXPECT_EQ(arrivals, (std::vector<int>{16, 1, 20}));
  clip->prevFrame();
  clip->nextFrame();
  clip->nextFrame();  // at the last frame: nothing
  EXPECT_EQ(arrivals, (std::vector<int>{16, 1, 20, 19, 20}));
}

TEST_F(ClipOnStage, JumpsFromScriptsRunTheirTargetAfterTheScriptAndNeverRecurse) {
  // Frame 2 jumps to 4 and frame 4 back to 2: each jump's script waits for the running one to
  // return, and a chain longer than the clip ends there, so a frame never hangs.
  auto clip = make<MovieClip>();
  clip->setTotalFrames(5);
  MovieClip* c = clip.get();
  std::vector<std::string> log;
  clip->addFrameScript(2, [c, &log] {
    log.push_back("2 in");
    c->gotoAndPlay(4);
    log.push_back("2 out");
  });
  clip->addFrameScript(4, [c, &log] {
    log.push_back("4");
    c->gotoAndPlay(2);
  });
  clip->gotoAndStop(2);
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[0], "2 in");
  EXPECT_EQ(log[1], "2 out") << "the jump's script ran inside the running script";
  EXPECT_EQ(log[2], "4");
  EXPECT_LE(log.size(), 2u * 6 + 1) << "a bounded chain per arrival";
  size_t afterJump = log.size();
  stage->addChild(clip);
  frames(2);  // plays on through frame 3 to frame 4, whose script bounces again, bounded
  EXPECT_GT(log.size(), afterJump);
  EXPECT_LE(log.size(), afterJump + 2u * 6 + 1);
}

TEST_F(ClipOnStage, StopBeforeOrAfterTheEventDecidesWhetherARestartHolds) {
  // At frame 3: "stop, then complete" lets a completion handler restart the clip;
  // "complete, then stop" overrides such a restart.
  for (bool stopFirst : {true, false}) {
    auto clip = make<MovieClip>();
    clip->setTotalFrames(5);
    MovieClip* c = clip.get();
    clip->addFrameScript(3, [c, stopFirst] {
      if (stopFirst) c->stop();
      c->dispatchEvent(make<Event>(Event::COMPLETE));
      if (!stopFirst) c->stop();
    });
    clip->addEventListener(Event::COMPLETE, [c](Event&) { c->play(); });
    stage->addChild(clip);
    frames(3);
    EXPECT_EQ(clip->currentFrame(), stopFirst ? 4 : 3) << stopFirst;
    EXPECT_EQ(clip->isPlaying(), stopFirst);
  }
}

TEST_F(ClipOnStage, LabelsAndTimelineChildren) {
  auto clip = make<MovieClip>();
  clip->setTotalFrames(4);
  clip->addFrameLabel(2, "down");
  clip->addFrameLabel(4, "end");
  auto label1 = make<Shape>(), label2 = make<Shape>(), bg = make<Shape>();
  label1->setName("text_text");
  label2->setName("text_text");
  clip->addTimelineChild(bg, 1, 4);
  clip->addTimelineChild(label1, 1, 2);
  clip->addTimelineChild(label2, 3, 4);
  auto byCode = make<Shape>();
  clip->addChild(byCode);
  EXPECT_EQ(clip->getChildByName("text_text"), label1.get());
  clip->gotoAndStop("end");
  EXPECT_EQ(clip->currentFrame(), 4);
  EXPECT_EQ(clip->getChildByName("text_text"), label2.get());
  EXPECT_EQ(label1->parent(), nullptr);
  EXPECT_EQ(clip->getChildIndex(*bg), 0);
  EXPECT_EQ(clip->getChildIndex(*byCode), 2);  // code's children stay above the timeline's
  clip->gotoAndStop(3);
  EXPECT_EQ(clip->currentFrameLabel(), std::nullopt);
  EXPECT_EQ(clip->currentLabel(), "down");
  EXPECT_THROW(clip->gotoAndStop("missing"), ArgumentError);
}

TEST_F(ClipOnStage, NestedClipsAdvanceWithTheirParentAndEnterFrameReachesOffStageObjects) {
  auto parent = make<MovieClip>();
  parent->setTotalFrames(10);
  auto child = make<MovieClip>();
  child->setTotalFrames(10);
  parent->addChild(child);
  stage->addChild(parent);
  auto offStage = make<MovieClip>();
  offStage->setTotalFrames(10);
  int ticks = 0;
  auto driver = make<Shape>();
  driver->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++ticks; });
  frames(3);
  EXPECT_EQ(parent->currentFrame(), 4);
  EXPECT_EQ(child->currentFrame(), 4);
  EXPECT_EQ(offStage->currentFrame(), 1);
  EXPECT_EQ(ticks, 3);
}

TEST_F(ClipOnStage, APartMovedByCodeStaysWhereCodePutItAcrossFrameChanges) {
  auto clip = make<MovieClip>();
  clip->setTotalFrames(3);
  auto part = make<Shape>(), loose = make<Shape>();
  auto other = make<Sprite>();
  clip->addTimelineChild(part, 1, 2);
  clip->addTimelineChild(loose, 1, 3);
  stage->addChild(clip);
  other->addChild(part);
  clip->removeChild(*loose);
  frames(1);  // frame 2: both are on its range
  EXPECT_EQ(part->parent(), other.get());
  EXPECT_EQ(loose->parent(), clip.get()) << "a part that code only took out comes back";
  frames(1);  // frame 3: outside the part's range
  EXPECT_EQ(part->parent(), other.get());
  frames(1);  // back to frame 1
  EXPECT_EQ(clip->currentFrame(), 1);
  EXPECT_EQ(part->parent(), other.get());
  EXPECT_EQ(clip->getChildIndex(*loose), 0);
}
