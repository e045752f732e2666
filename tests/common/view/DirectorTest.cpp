// One-shot playback: passes counted on the runtime's frames, completions with their arguments,
// cancelling a watch, and the pool cycle of one-shot clips.
#include "common/view/Director.h"

#include <gtest/gtest.h>

#include "BitmapFixture.h"
#include "common/pool/BMCPool.h"
#include "common/utils/Alert.h"
#include "common/view/FF.h"
#include "rt/display/Stage.h"
#include "vfw/display/BitFactory.h"

namespace viewtest {
namespace {

using bitmaptest::numberedFrames;
using common::pool::BMCPool;
using common::view::Director;
using common::view::FF;
using vfw::display::BitFactory;
using vfw::display::BitMovieClip;
using vfw::display::BitMovieClipOncer;

// Drives one-shot playback with a three-frame clip while the runtime advances in fixed steps, so a
// result is stated as the number of the frame it happened on. A watch begins with one of the
// Director's play-once calls, lives in its static maps while frames pass, and ends in a
// completion, a disposal or a return to the pool. Because those maps outlast a test, the fixture
// removes leftover watches when it is torn down.
class DirectorTest : public bitmaptest::BitmapFixture {
 protected:
  DirectorTest() {
    // At 100 frames a second a frame lasts 10 ms, which is why advancing by 10 elsewhere means
    // exactly one frame.
    runtime.setFrameRate(100);
    BitFactory::mappingFrameCollector("three", numberedFrames(3));
  }
  ~DirectorTest() override {
    // The loop walks a copy of the map, because removeOnce erases entries from the original and
    // would invalidate its iterators.
    for (auto& [object, keep] : std::map(Director::mcDic)) Director::removeOnce(*object);
  }

  // Runs runtime frames until `done` or `limit` frames; the number of the frame it became true
  // on (0 when it never did).
  int frameWhen(const std::function<bool()>& done, int limit = 20) {
    // The condition is tested after the advance, so one that already holds at the call is reported
    // as frame 1, not 0.
    for (int frame = 1; frame <= limit; ++frame) {
      runtime.advance(10);
      if (done()) return frame;
    }
    return 0;
  }

  rt::Ref<rt::Stage> stage = rt::make<rt::Stage>(100, 100);
};

// Two passes of three frames make six: runtime frame 3 wraps the clip the first time and frame 6
// the second, and the callback waits for the latter. The two stored values arrive as its string
// and int parameters, giving "done7".
TEST_F(DirectorTest, LoopTwoOnAThreeFrameClipCompletesOnRuntimeFrameSix) {
  rt::Ref<BitMovieClip> clip = FF::getBMC("three");
  std::vector<std::string> calls;
  Director::playOnce(
      *clip, rt::Fn([&](const std::string& a, int b) { calls.push_back(a + std::to_string(b)); }),
      std::vector<rt::Value>{rt::Value("done"), rt::Value(7)}, 2);
  EXPECT_EQ(frameWhen([&] { return !calls.empty(); }), 6);
  EXPECT_EQ(calls, std::vector<std::string>{"done7"});
  EXPECT_FALSE(Director::mcDic.contains(clip.get()));
  EXPECT_FALSE(Director::loopDic.contains(clip.get()));
  EXPECT_FALSE(clip->hasEventListener(rt::Event::ENTER_FRAME)) << "no longer watched";
  // With a completion given, the clip is left to the caller, so the test disposes it.
  clip->dispose();
}

TEST_F(DirectorTest, WithoutACompletionTheClipIsDisposedAfterOnePass) {
  auto parent = rt::make<rt::Sprite>();  // off the stage: frame events still reach it
  rt::Ref<BitMovieClip> clip = FF::getBMC("three");
  parent->addChild(clip);
  Director::playOnce(*clip);
  EXPECT_EQ(frameWhen([&] { return clip->parent() == nullptr; }), 3);
  EXPECT_FALSE(clip->bitFrameCollector) << "disposed";
  EXPECT_TRUE(Director::preDic.empty());
}

TEST_F(DirectorTest, AlertPlaysABitmapClipOnceWhereItIsAsked) {
  auto parent = rt::make<rt::Sprite>();
  rt::Ref<BitMovieClip> clip = common::utils::Alert::showOnceBMC("three", 12, 34);
  EXPECT_EQ(clip->x(), 12);
  EXPECT_EQ(clip->y(), 34);
  parent->addChild(clip);
  EXPECT_EQ(frameWhen([&] { return clip->parent() == nullptr; }), 3);
  EXPECT_FALSE(clip->bitFrameCollector) << "disposed";
}

// A pass counts once the clip has left frame 1 and come back to it. A stopped clip stays on frame
// 1, so the watch remains until removeOnce takes it out.
TEST_F(DirectorTest, AClipThatNeverLeavesFrameOneNeverCompletes) {
  rt::Ref<BitMovieClip> clip = FF::getBMC("three");
  clip->stop();
  bool completed = false;
  Director::playOnce(*clip, rt::Fn([&] { completed = true; }));
  EXPECT_EQ(frameWhen([&] { return completed; }, 10), 0);
  Director::removeOnce(*clip);
  EXPECT_TRUE(Director::mcDic.empty());
  clip->dispose();
}

TEST_F(DirectorTest, VectorClipsRestartAndAreRemovedAfterOnePass) {
  auto mc = bitmaptest::clipOf(3, [](int n) { return bitmaptest::box(0, 0, n, n); });
  stage->addChild(mc);
  // Starting from frame 2 shows that the watch rewinds: without the restart the clip would wrap
  // after two frames, not three.
  mc->gotoAndStop(2);
  Director::playOnceMC(*mc);
  EXPECT_EQ(mc->currentFrame(), 1);
  EXPECT_TRUE(mc->isPlaying());
  EXPECT_EQ(frameWhen([&] { return mc->parent() == nullptr; }), 3);
  EXPECT_FALSE(mc->isPlaying());
}

// Abandons a watch in the middle of a pass and starts another. The entry in preDic marks a pass
// under way; if it survived, the new watch, which starts on frame 1, could take that for a
// finished pass.
TEST_F(DirectorTest, RemoveOnceForgetsEverythingSoANewWatchSeesAWholePass) {
  auto pool = rt::make<BMCPool>();
  rt::Ref<BitMovieClipOncer> clip = pool->get("three");
  stage->addChild(clip);
  int completions = 0;
  Director::playOnceBMCO(*clip, rt::Fn([&] { ++completions; }));
  runtime.advance(10);  // frame 2: the pass has begun
  EXPECT_TRUE(Director::preDic.contains(clip.get()));
  Director::removeOnce(*clip);
  EXPECT_FALSE(Director::preDic.contains(clip.get()));
  EXPECT_FALSE(Director::mcDic.contains(clip.get()));

  Director::playOnceBMCO(*clip, rt::Fn([&] { ++completions; }));
  EXPECT_EQ(clip->currentFrame(), 1);
  // Three whole frames are needed although one had run under the first watch, and the count of one
  // shows that the cancelled callback stayed silent.
  EXPECT_EQ(frameWhen([&] { return completions > 0; }), 3);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(clip->parent(), nullptr) << "reset handed it back to its pool";
  EXPECT_FALSE(clip->isPlaying());
  EXPECT_EQ(pool->dic["three"].size(), 1u);
}

TEST_F(DirectorTest, ACompletionMayWatchTheSameClipAgain) {
  rt::Ref<BitMovieClip> clip = FF::getBMC("three");
  int passes = 0;
  // The function captures itself by reference, so it has to outlive the watches it starts. The
  // first two completions start another watch and the third does not; 3 passes × 3 frames end on
  // frame 9, so no frame is lost between them.
  std::function<void()> again = [&] {
    if (++passes < 3) Director::playOnce(*clip, rt::Fn(again));
  };
  Director::playOnce(*clip, rt::Fn(again));
  EXPECT_EQ(frameWhen([&] { return passes == 3; }), 9);
  clip->dispose();
}

TEST_F(DirectorTest, PoolsHandOutTheOldestIdleClipAndMakeNewOnesWhenNoneIsIdle) {
  auto pool = rt::make<BMCPool>();
  rt::Ref<BitMovieClipOncer> first = pool->get("three", 12);
  rt::Ref<BitMovieClipOncer> second = pool->get("three");
  EXPECT_NE(first, second);
  EXPECT_EQ(first->classname, "three");
  EXPECT_EQ(first->fps(), 12u);
  EXPECT_EQ(first->targetPool.get(), pool.get());
  stage->addChild(first);
  // Dropping detaches and stops the clip as well as queueing it. The order of the drops matters
  // below: first goes in before second and comes out before it.
  pool->drop(*first);
  pool->drop(*first);  // a second drop keeps one entry
  pool->drop(*second);
  EXPECT_EQ(first->parent(), nullptr);
  EXPECT_FALSE(first->isPlaying());
  EXPECT_EQ(pool->dic["three"].size(), 2u);
  first->setX(30);
  first->gotoAndStop(3);
  rt::Ref<BitMovieClipOncer> again = pool->get("three", 99);
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->x(), 0) << "init ran";
  EXPECT_EQ(again->fps(), 12u) << "a reused clip keeps its rate";
  EXPECT_EQ(pool->get("three"), second);
  // A name without frames raises an error rather than returning null.
  EXPECT_THROW(pool->get("missing"), rt::Error);
  first->dispose();
  second->dispose();
}

TEST_F(DirectorTest, RemoveMovieAndRemoveMoviesChild) {
  auto holder = rt::make<rt::Sprite>();
  rt::Ref<BitMovieClip> clip = FF::getBMC("three");
  auto mc = bitmaptest::clipOf(2, [](int) { return bitmaptest::box(0, 0, 2, 2); });
  holder->addChild(clip);
  holder->addChild(mc);
  holder->addChild(rt::make<rt::Sprite>());
  Director::removeMovie(clip.get());
  Director::removeMovie(mc.get());
  EXPECT_FALSE(clip->isPlaying());
  EXPECT_FALSE(mc->isPlaying());
  // Both kinds of clip are stopped and detached, and the plain sprite stays. The second sprite
  // added next gives removeMoviesChild two children to clear.
  EXPECT_EQ(holder->numChildren(), 1);
  holder->addChild(rt::make<rt::Sprite>());
  Director::removeMoviesChild(holder.get());
  EXPECT_EQ(holder->numChildren(), 0);
  Director::removeMovie(nullptr);
  Director::removeMoviesChild(nullptr);
  clip->dispose();
}

}  // namespace
}  // namespace viewtest
