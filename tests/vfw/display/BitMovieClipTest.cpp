// Bitmap clips: stepping at their own rate, the stop frame and its signal, go-to clamping,
// progress, the stage and disposal.
#include "vfw/display/BitMovieClip.h"

#include <gtest/gtest.h>

#include "BitmapFixture.h"
#include "rt/core/Trace.h"
#include "rt/display/Stage.h"
#include "vfw/display/BitFactory.h"
#include "vfw/display/struct/BitFrame.h"
#include "vfw/driver/EnterFrameDriver.h"
#include "vfw/event/VeEvent.h"

namespace bitmaptest {
namespace {

using vfw::display::BitFactory;
using vfw::display::BitMovieClip;
using vfw::display::struct_::BitFrame;
using vfw::display::struct_::FrameCollector;
using vfw::driver::EnterFrameDriver;

// A clip that tells whether its frame step is registered with the frame driver.
class Probe : public BitMovieClip {
 public:
  using BitMovieClip::BitMovieClip;
  // Asks the driver with a newly made callback, which works because callbacks for the same object
  // and method count as equal. This differs from isPlaying, which can stay true while nothing
  // steps the clip.
  bool stepping() {
    return EnterFrameDriver::getIns()->has(rt::Fn(this, &Probe::enterFrameHandler));
  }
};

class BitMovieClipTest : public BitmapFixture {
 protected:
  // Runtime frames of exactly 10 ms.
  BitMovieClipTest() { runtime.setFrameRate(100); }

  // At 100 frames per second one runtime frame takes 10 ms, so n frames are 10 * n ms.
  void frames(int n) { runtime.advance(10 * n); }

  // The frames a clip visits over `n` runtime frames.
  std::vector<int> visited(const BitMovieClip& clip, int n) {
    // Notes the clip's frame after each single runtime frame; a number that repeats means that the
    // clip did not step.
    std::vector<int> seen;
    for (int i = 0; i < n; ++i) {
      frames(1);
      seen.push_back(clip.currentFrame());
    }
    return seen;
  }
};

// Stop signals received by a clip.
struct StopCount {
  // The listener holds a pointer to this object, so the counter must stay where it is and outlive
  // the last signal of the clip.
  explicit StopCount(BitMovieClip& clip) {
    clip.addEventListener(vfw::event::VeEvent::STOP, rt::Fn([this](rt::Event& e) {
                            ++count;
                            bubbles = e.bubbles();
                          }));
  }
  int count = 0;
  // Starts as true so that a false afterwards proves that a signal was received and did not
  // bubble.
  bool bubbles = true;
};

TEST_F(BitMovieClipTest, AtFpsZeroAClipStepsEveryRuntimeFrameAndWraps) {
  auto clip = rt::make<BitMovieClip>(numberedFrames(10));
  EXPECT_EQ(clip->currentFrame(), 1);
  EXPECT_TRUE(clip->isPlaying());
  EXPECT_EQ(visited(*clip, 11), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2}));
  // Each step shows the frame's pixels at its offsets.
  EXPECT_EQ(clip->bitmap->bitmapData(), clip->bitFrameCollector->get(1)->bitmapData().get());
  // After eleven steps the clip is on frame 2, which is index 1 in the collection because that
  // counts from 0. Its offsets are 1 and -1.
  EXPECT_EQ(clip->bitmap->x(), 1);
  EXPECT_EQ(clip->bitmap->y(), -1);
  clip->dispose();
}

TEST_F(BitMovieClipTest, AClipStepsOnceWhenMoreThanItsFrameTimeHasGathered) {
  // fps 24: 41 ms per frame. Runtime frames of 10 ms: the first step after 50 ms, the remainder
  // of 9 ms carries over, so the next comes 40 ms later.
  auto clip = rt::make<BitMovieClip>(numberedFrames(10), 24);
  // Worked through: 10 to 40 ms give no step, 50 exceeds 41 and leaves 9, then 19, 29, 39 and 49,
  // which exceeds 41 again. The steps fall on the fifth and the ninth frame.
  EXPECT_EQ(visited(*clip, 9), (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 2, 3}));

  // However long a runtime frame takes, one step at most.
  runtime.advance(500);
  const int before = clip->currentFrame();
  // Moving the driver's last time back makes the next frame seem about 1010 ms long, enough for 24
  // steps at 41 ms, yet only one may happen.
  EnterFrameDriver::prevTime -= 1000;
  frames(1);
  // Wraps from the last frame to the first: 10 gives 1, 3 gives 4.
  EXPECT_EQ(clip->currentFrame(), before % 10 + 1);
  clip->dispose();
}

TEST_F(BitMovieClipTest, RatesAboveOneThousandStepEveryFrameAndAClockSteppingBackAddsNothing) {
  // A frame at this rate lasts half a millisecond, so 20 would fit into one runtime frame; the
  // clip still moves by one each time.
  auto fast = rt::make<BitMovieClip>(numberedFrames(10), 2000);
  EXPECT_EQ(visited(*fast, 3), (std::vector<int>{2, 3, 4}));
  fast->dispose();

  auto clip = rt::make<BitMovieClip>(numberedFrames(10), 24);
  frames(4);  // 40 ms gathered, no step yet
  // The clock jumps back by five seconds. The 40 ms gathered so far must survive, or the clip
  // would need five more frames before its next step.
  runtime.shiftTimerReading(-5000);
  frames(1);
  EXPECT_EQ(clip->currentFrame(), 1) << "the step back counts as no time";
  frames(1);
  EXPECT_EQ(clip->currentFrame(), 2) << "40 + 10 ms";
  clip->dispose();
}

TEST_F(BitMovieClipTest, TheStopFrameStopsTheClipAndSignalsOncePerArrival) {
  auto clip = rt::make<BitMovieClip>(numberedFrames(10));
  clip->stopFrame = 5;
  StopCount stops(*clip);
  // Four steps reach frame 5; the other two frames must neither move the clip nor signal again.
  frames(6);
  EXPECT_EQ(clip->currentFrame(), 5);
  EXPECT_FALSE(clip->isPlaying());
  EXPECT_EQ(stops.count, 1);
  EXPECT_FALSE(stops.bubbles);

  // The clip already stands on frame 5, but an explicit request counts as a new arrival and
  // signals again.
  clip->gotoAndStop(5);
  EXPECT_EQ(stops.count, 2);
  clip->gotoAndPlay(5);  // signals, then the play request follows the stop
  EXPECT_EQ(stops.count, 3);
  EXPECT_TRUE(clip->isPlaying());
  EXPECT_EQ(visited(*clip, 2), (std::vector<int>{6, 7}));
  clip->dispose();
}

TEST_F(BitMovieClipTest, GoToRequestsAndProgressAreClampedToTheFrames) {
  auto clip = rt::make<BitMovieClip>(numberedFrames(10));
  struct Case {
    double process;
    int frame;
    double reads;
  };
  // With ten frames the result fits the whole part of process * 10, plus 1, held between 1 and 10:
  // 0.5 gives 6, 1 would give 11 and becomes 10, -2 becomes 1. Reading back gives frame / 10, so
  // 0.5 comes back as 0.6.
  for (const Case& c : {Case{0.5, 6, 0.6}, Case{0, 1, 0.1}, Case{1, 10, 1}, Case{0.05, 1, 0.1},
                        Case{7, 10, 1}, Case{-2, 1, 0.1}}) {
    clip->setProcess(c.process);
    EXPECT_EQ(clip->currentFrame(), c.frame) << c.process;
    EXPECT_DOUBLE_EQ(clip->process(), c.reads) << c.process;
  }
  EXPECT_TRUE(clip->isPlaying()) << "progress leaves playing alone";
  clip->gotoAndStop(0);
  EXPECT_EQ(clip->currentFrame(), 1);
  EXPECT_FALSE(clip->isPlaying());
  clip->gotoAndStop(99);
  EXPECT_EQ(clip->currentFrame(), 10);
  clip->gotoAndPlay(-3);
  EXPECT_EQ(clip->currentFrame(), 1);
  EXPECT_TRUE(clip->isPlaying());
  // Moves to the frame without touching the playing state, unlike the two requests above.
  clip->gotoFrameFlag(4);
  EXPECT_TRUE(clip->isPlaying());
  clip->nextFrame();
  EXPECT_EQ(clip->currentFrame(), 5);
  clip->dispose();
}

TEST_F(BitMovieClipTest, AOneFrameClipNeverPlays) {
  auto clip = rt::make<Probe>(numberedFrames(1));
  EXPECT_FALSE(clip->isPlaying());
  EXPECT_FALSE(clip->stepping());
  // An explicit play must not register a one-frame clip with the driver, where it would cost a
  // call per frame for nothing.
  clip->play();
  EXPECT_FALSE(clip->isPlaying());
  EXPECT_FALSE(clip->stepping());
  frames(3);
  EXPECT_EQ(clip->currentFrame(), 1);
}

TEST_F(BitMovieClipTest, LeavingTheStagePausesSteppingUntilPlayIsCalled) {
  auto stage = rt::make<rt::Stage>(200, 200);
  auto clip = rt::make<Probe>(numberedFrames(10));
  // A new clip is registered at once, before it has been on any stage.
  EXPECT_TRUE(clip->stepping());
  stage->addChild(clip);
  frames(2);
  stage->removeChild(*clip);
  EXPECT_FALSE(clip->stepping());
  // The playing flag and the registration with the driver are separate: leaving the stage ends
  // only the registration.
  EXPECT_TRUE(clip->isPlaying()) << "still counted as playing";
  frames(3);
  EXPECT_EQ(clip->currentFrame(), 3);
  stage->addChild(clip);
  frames(3);
  EXPECT_EQ(clip->currentFrame(), 3) << "adding it again does not resume it";
  // The flag is still true here, so play may not return early because of it; it has to register
  // the step again.
  clip->play();
  frames(1);
  EXPECT_EQ(clip->currentFrame(), 4);

  // Unlike removal through the parent, this also clears the playing flag.
  clip->removeFromStage();
  EXPECT_EQ(clip->parent(), nullptr);
  EXPECT_FALSE(clip->isPlaying());
  clip->dispose();
}

TEST_F(BitMovieClipTest, LabelsSmoothingAndInit) {
  rt::Ref<FrameCollector> collection = numberedFrames(3);
  // Index 1 is frame 2, so the label shows up only after the clip goes there.
  collection->get(1)->setLabel("open");
  auto clip = rt::make<BitMovieClip>(collection);
  clip->stop();
  EXPECT_EQ(clip->currentFrameLabel(), std::nullopt);
  clip->gotoFrameFlag(2);
  EXPECT_EQ(clip->currentFrameLabel(), "open");
  EXPECT_TRUE(clip->bitmap->smoothing()) << "smoothing is on by default";
  clip->setSmoothing(false);
  EXPECT_FALSE(clip->bitmap->smoothing());
  clip->nextFrame();
  EXPECT_FALSE(clip->bitmap->smoothing()) << "kept for every frame shown";

  clip->setX(40);
  clip->setAlpha(0.5);
  clip->setScale(3);
  clip->setVisible(false);
  clip->setRotation(45);
  // Puts back position, alpha, scale, visibility, rotation and the frame number. The bitmap keeps
  // showing frame 3, index 2, until the next step or go-to draws again.
  clip->init();
  EXPECT_EQ(clip->x(), 0);
  EXPECT_EQ(clip->alpha(), 1);
  EXPECT_EQ(clip->scaleX(), 1);
  EXPECT_TRUE(clip->visible());
  EXPECT_EQ(clip->rotation(), 0);
  EXPECT_EQ(clip->currentFrame(), 1);
  EXPECT_EQ(clip->bitmap->bitmapData(), collection->get(2)->bitmapData().get())
      << "init redraws nothing";
}

TEST_F(BitMovieClipTest, DisposalStopsAndLetsGoOfTheFramesWhichStayCached) {
  BitFactory::mappingFrameCollector("walk", numberedFrames(4));
  rt::Ref<BitMovieClip> clip = BitFactory::createBitMovieClip("walk", 0);
  auto parent = rt::make<rt::Sprite>();
  parent->addChild(clip);
  clip->dispose();
  EXPECT_FALSE(clip->isPlaying());
  EXPECT_FALSE(clip->bitFrameCollector);
  EXPECT_FALSE(clip->bitmap);
  EXPECT_EQ(clip->numChildren(), 0);
  EXPECT_EQ(clip->parent(), nullptr);
  // The frames belong to the cache and may be shown by other clips, so disposing one clip must not
  // dispose their bitmap data.
  EXPECT_FALSE(BitFactory::collectorData["walk"]->get(0)->bitmapData()->isDisposed());
  frames(2);  // nothing steps a disposed clip
  // Calls on a disposed clip must do nothing, although its bitmap and its collection are gone.
  // There is nothing to compare: the test passes if they return.
  clip->play();
  clip->gotoAndStop(2);
}

TEST_F(BitMovieClipTest, TheFactoryMakesClipsByNameOrRaisesItsError) {
  BitFactory::mappingFrameCollector("walk", numberedFrames(4));
  rt::Ref<BitMovieClip> clip = BitFactory::createBitMovieClip("walk", 12);
  EXPECT_EQ(clip->fps(), 12u);
  EXPECT_EQ(clip->bitFrameCollector, BitFactory::collectorData["walk"]);
  clip->dispose();
  // One name was never registered, the other is registered with a null collection; both must raise
  // the same error.
  for (const char* name : {"nothing", "empty"}) {
    if (std::string(name) == "empty") BitFactory::mappingFrameCollector("empty", nullptr);
    try {
      BitFactory::createBitMovieClip(name);
      ADD_FAILURE() << name;
    } catch (const rt::Error& e) {
      // The whole message is compared, with the requested name in the middle. It says that no
      // frame sequence of that name was found.
      EXPECT_EQ(e.message(), std::string("[BitFactory]没有找到名为") + name + "的帧序列");
    }
  }
}

}  // namespace
}  // namespace bitmaptest
