/*
 * Checks how tweens move an object's numbers while a Runtime is advanced step by step. Box
 * declares its fields to the class system, which lets Tween::to find them by name; the tests then
 * advance the clock and compare the values after each frame. Tween::to is not handed a runtime, so
 * the one alive at the time drives the tween, and a running tween holds a reference to its target
 * until it ends, is killed or loses its runtime. Most expected values are exact, because durations
 * are whole numbers of frames.
 */
#include "rt/tween/Tween.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "rt/core/ClassBuilder.h"
#include "rt/core/Error.h"
#include "rt/loop/Runtime.h"

namespace tweentest {

// A target with declared fields, as display objects have.
class Box : public rt::Object {
 public:
  double x = 0;
  double y = 0;
  double alpha = 1;
  double width() const { return 10; }
};

namespace {
// Registers the class during static initialization, before the tests run. The width property has
// no setter, which makes it the readable but not writable case.
const rt::ClassRegistration registration = rt::describe<Box>("tweentest::Box")
                                               .field("x", &Box::x)
                                               .field("y", &Box::y)
                                               .field("alpha", &Box::alpha)
                                               .property("width", &Box::width, nullptr);
}  // namespace

}  // namespace tweentest

namespace rt {
namespace {

using tweentest::Box;

// Frames every 50 ms, so every step falls on an exact fraction of the tweens below.
class TweenTest : public ::testing::Test {
 protected:
  TweenTest() { runtime.setFrameRate(20); }

  // The value of `read` after each of the next `frames` frames.
  template <typename Read>
  std::vector<double> frames(int frames, Read read) {
    std::vector<double> seen;
    for (int i = 0; i < frames; ++i) {
      runtime.advance(50);
      seen.push_back(read());
    }
    return seen;
  }

  // Declared before the box, so destroyed after it. A tween still running then keeps the Box alive
  // through its own reference until the runtime lets go.
  Runtime runtime;
  Ref<Box> box = make<Box>();
};

TEST_F(TweenTest, LinearTweenStepsByTheClockAndEndsExactlyOnTheTargetThenCallsBack) {
  std::vector<double> atCompletion;
  Ref<Tween> tween = Tween::to(
      *box, 0.2, {{"x", 100}},
      TweenOptions().ease(easing::linear).onComplete([&] { atCompletion.push_back(box->x); }));
  // 0.2 s is four frames, so x gains 25 in each. The fifth frame shows that the value stays put
  // after the end.
  EXPECT_EQ(frames(5, [&] { return box->x; }), (std::vector<double>{25, 50, 75, 100, 100}));
  // One entry of 100 shows that the callback ran once, and after the final value was written.
  EXPECT_EQ(atCompletion, (std::vector<double>{100}));
  EXPECT_FALSE(tween->running());
  EXPECT_FALSE(Tween::isTweening(*box));
  EXPECT_EQ(box->refCount(), 1u);  // the ended tween let go of its target
}

TEST_F(TweenTest, DefaultEaseIsCubicEaseOut) {
  // The target 64 is 4 cubed, which keeps the results whole: at t = 1/4 the eased part is 1 -
  // 27/64, so x is 37.
  Tween::to(*box, 0.2, {{"x", 64}});
  // 1 - (1 - t)^3 at t = 1/4, 1/2, 3/4, 1.
  EXPECT_EQ(frames(4, [&] { return box->x; }), (std::vector<double>{37, 56, 63, 64}));
}

TEST_F(TweenTest, DelayedTweenReadsItsStartValueWhenItStarts) {
  Tween::to(*box, 0.1, {{"x", 30}}, TweenOptions().delay(0.1).ease(easing::linear));
  runtime.advance(50);
  EXPECT_EQ(box->x, 0);
  box->x = 10;  // changed while the tween waits
  // The delay is over at 100 ms, where x still has its start value of 10. The 20 left to go take
  // two frames: 20, then 30. A start value read at creation would have given 0, 15, 30.
  EXPECT_EQ(frames(3, [&] { return box->x; }), (std::vector<double>{10, 20, 30}));
}

TEST_F(TweenTest, OneTweenMovesSeveralPropertiesIncludingAccessorPairs) {
  double volume = 1;
  // The volume is no field of Box, so it comes with its own getter for the start value and setter
  // for each step.
  Tween::to(*box, 0.1,
            {{"alpha", 0},
             {"y", -70},
             {"volume", 0.5, [&] { return volume; }, [&](double v) { volume = v; }}},
            TweenOptions().ease(easing::linear));
  runtime.advance(50);
  EXPECT_EQ(box->alpha, 0.5);
  EXPECT_EQ(box->y, -35);
  EXPECT_EQ(volume, 0.75);
  runtime.advance(50);
  EXPECT_EQ(box->alpha, 0);
  EXPECT_EQ(box->y, -70);
  EXPECT_EQ(volume, 0.5);
}

TEST_F(TweenTest, NewTweenOfTheSamePropertyReplacesTheRunningOne) {
  int firstDone = 0;
  Ref<Tween> first =
      Tween::to(*box, 0.2, {{"x", 100}, {"y", 100}},
                TweenOptions().ease(easing::linear).onComplete([&] { ++firstDone; }));
  runtime.advance(100);  // x = y = 50
  // Takes over x alone, starting from its present 50, so the next two frames give 25 and 0.
  Ref<Tween> second = Tween::to(*box, 0.1, {{"x", 0}}, TweenOptions().ease(easing::linear));
  EXPECT_EQ(frames(2, [&] { return box->x; }), (std::vector<double>{25, 0}));
  EXPECT_EQ(box->y, 100);  // the first tween kept y and ran to its end
  EXPECT_EQ(firstDone, 1);

  // A tween left with nothing to move is killed, without its callback.
  int thirdDone = 0;
  Ref<Tween> third =
      Tween::to(*box, 0.2, {{"alpha", 0}}, TweenOptions().onComplete([&] { ++thirdDone; }));
  // Takes the only property the third tween had, which ends that tween at once, before a frame
  // passes.
  Tween::to(*box, 0.1, {{"alpha", 1}});
  EXPECT_FALSE(third->running());
  // 300 ms is longer than the third tween's 0.2 s, so its callback would have run by now had it
  // survived.
  runtime.advance(300);
  EXPECT_EQ(thirdDone, 0);
  EXPECT_EQ(box->alpha, 1);
}

TEST_F(TweenTest, KillStopsWhereTheTweenIsWithoutItsCallback) {
  Ref<Box> other = make<Box>();
  int done = 0;
  Tween::to(*box, 0.2, {{"x", 100}},
            TweenOptions().ease(easing::linear).onComplete([&] { ++done; }));
  Ref<Tween> alpha = Tween::to(*box, 0.2, {{"alpha", 0}}, TweenOptions().ease(easing::linear));
  Tween::to(*other, 0.2, {{"x", 100}},
            TweenOptions().ease(easing::linear).onComplete([&] { ++done; }));
  runtime.advance(50);
  // Killed after one frame of four, so alpha stays at 1 - 1/4 = 0.75, while the separate tween of
  // x on the same box goes on to 50.
  alpha->kill();
  runtime.advance(50);
  EXPECT_EQ(box->alpha, 0.75);
  EXPECT_EQ(box->x, 50);
  Tween::killTweensOf(*box);
  EXPECT_FALSE(Tween::isTweening(*box));
  // Runs well past the 0.2 s that all these tweens were given, so a tween that outlived the kill
  // would show in x or in the count.
  runtime.advance(200);
  EXPECT_EQ(box->x, 50);
  EXPECT_EQ(other->x, 100);
  EXPECT_EQ(done, 1);  // only the other target's tween completed
}

TEST_F(TweenTest, CompletionMayStartTheNextTween) {
  // A rising message that fades out when it arrives.
  Tween::to(*box, 0.1, {{"y", -70}}, TweenOptions().onComplete([&] {
    // Starts a tween on the same target from inside the completion of another, so the runtime has
    // to cope with new tweens while it is stepping them. The first step comes with the next frame:
    // alpha is 0.5, then 0.
    Tween::to(*box, 0.1, {{"alpha", 0}}, TweenOptions().ease(easing::linear));
  }));
  runtime.advance(100);
  EXPECT_EQ(box->y, -70);
  EXPECT_EQ(frames(2, [&] { return box->alpha; }), (std::vector<double>{0.5, 0}));
  EXPECT_FALSE(Tween::isTweening(*box));
}

TEST_F(TweenTest, EndedTweensAreUsedAgainOnlyWhenNobodyHoldsThem) {
  Ref<Tween> held = Tween::to(*box, 0.1, Tween::Property("x", 10));
  runtime.advance(100);
  EXPECT_FALSE(held->running());
  // Many tweens come and go while the handle is held; none of them is the held one.
  auto other = make<Box>();
  for (int i = 1; i <= 3; ++i) {
    // The handle is dropped at the end of each round, which frees that tween for reuse; the held
    // one must not be handed out, or its owner would find it running for a different target.
    Ref<Tween> next = Tween::to(*other, 0.1, Tween::Property("y", i));
    EXPECT_NE(next.get(), held.get());
    runtime.advance(100);
    EXPECT_EQ(other->y, i);
  }
  EXPECT_FALSE(held->running());
  EXPECT_EQ(held->target(), nullptr);
  EXPECT_EQ(box->x, 10);
  // A one-property tween takes its property from a running tween of several.
  Tween::to(*box, 0.2, {{"x", 0}, {"y", 40}}, TweenOptions().ease(easing::linear));
  Tween::to(*box, 0.1, Tween::Property("y", -10), TweenOptions().ease(easing::linear));
  EXPECT_EQ(frames(2, [&] { return box->y; }), (std::vector<double>{-5, -10}));
  // The first tween kept x when it lost y. It runs from 10 to 0 over four frames, and two have
  // passed, so 2.5 and 0 remain.
  EXPECT_EQ(frames(2, [&] { return box->x; }), (std::vector<double>{2.5, 0}));
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheFirstFrame) {
  bool done = false;
  Tween::to(*box, 0, {{"x", 5}}, TweenOptions().onComplete([&] { done = true; }));
  // Even with no duration, starting a tween writes nothing; the value and the callback come with
  // the next frame.
  EXPECT_EQ(box->x, 0);
  runtime.advance(50);
  EXPECT_EQ(box->x, 5);
  EXPECT_TRUE(done);
}

TEST_F(TweenTest, RefusesFieldsTheClassDoesNotDeclareWritable) {
  // "z" is not declared at all and "width" has no setter. Both are refused when the tween is
  // created, so none is left running.
  for (const char* name : {"z", "width"}) {
    EXPECT_THROW(Tween::to(*box, 1, {{name, 1}}), ArgumentError) << name;
  }
  EXPECT_FALSE(Tween::isTweening(*box));
}

TEST(TweenRuntime, TweensEndWithTheirRuntime) {
  Ref<Box> box = make<Box>();
  {
    Runtime first;
    Tween::to(*box, 1, {{"x", 100}});
    // One reference is the local handle, the other belongs to the tween, which has most of its
    // second still to run.
    EXPECT_EQ(box->refCount(), 2u);
  }
  EXPECT_FALSE(Tween::isTweening(*box));
  EXPECT_EQ(box->refCount(), 1u);
  // A new runtime must drive new tweens on the same target, with nothing left over from the first.
  // The old tween never got a frame, so x starts from 0.
  Runtime second;
  second.setFrameRate(20);
  Tween::to(*box, 0.1, {{"x", 10}}, TweenOptions().ease(easing::linear));
  second.advance(100);
  EXPECT_EQ(box->x, 10);
}

}  // namespace
}  // namespace rt
