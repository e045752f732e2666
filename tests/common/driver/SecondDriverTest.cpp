/*
 * Checks how elapsed frame time becomes whole seconds. Frame gaps add up in secondCache; while it
 * is strictly above the length of a second, that length is taken off and the registered callbacks
 * run, and the rest waits for the next frame. The tests often set secondCache by hand to start
 * from a known point, then move time with the fixture's frameAfter. Speed changes the length, and
 * a pause stops the adding.
 */
#include "common/driver/SecondDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "rt/core/Error.h"
#include "vfw/driver/DriverFixture.h"
#include "vfw/event/VeEvent.h"

namespace common::driver {
namespace {

using vfw::utils::broadcast::GlobalBroadcast;

class SecondDriverTest : public testing_support::DriverFixture {
 protected:
  // Registers the counter (which counts its immediate call) and forgets that call.
  void start() {
    SecondDriver::getIns()->regist(count);
    seconds = 0;
  }
  int seconds = 0;
  rt::Fn count = [this] { ++seconds; };
};

TEST_F(SecondDriverTest, TurnsFrameGapsIntoWholeSecondsStrictlyAboveTheLength) {
  start();
  struct Case {
    int64_t gap;
    int fired;
    int32_t left;
  };
  // 2000 fires once: taking off 1000 leaves exactly 1000, which is not above the length. 10005
  // fires ten times and leaves 5.
  const Case cases[] = {
      {1000, 0, 1000}, {1001, 1, 1}, {10005, 10, 5}, {2000, 1, 1000}, {999, 0, 999}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gap);
    SecondDriver::getIns()->secondCache = 0;
    seconds = 0;
    frameAfter(c.gap);
    EXPECT_EQ(seconds, c.fired);
    EXPECT_EQ(SecondDriver::getIns()->secondCache, c.left);
  }
}

TEST_F(SecondDriverTest, SpeedSetsTheSecondLengthCutTowardZero) {
  start();
  struct Case {
    double speed;
    int32_t ms;
    int firedIn1000;
  };
  // The length is speed times 1000 without its fraction. 0.3333 gives 333, and 1000 ms shrinks to
  // 667, 334 and 1, which makes three calls.
  const Case cases[] = {{1.5, 1500, 0}, {0.3333, 333, 3}, {2, 2000, 0}, {0.001, 1, 999}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    SecondDriver::setSpeed(c.speed);
    EXPECT_EQ(SecondDriver::speed(), c.speed);
    EXPECT_EQ(SecondDriver::secondMs(), c.ms);
    SecondDriver::getIns()->secondCache = 0;
    seconds = 0;
    frameAfter(1000);
    EXPECT_EQ(seconds, c.firedIn1000);
  }
}

TEST_F(SecondDriverTest, ASpeedOutsideThePositiveSecondRangeIsRefused) {
  SecondDriver::setSpeed(1.5);
  // 0.0009 would give 0.9 ms, cut to 0, and 2147483.648 one millisecond more than an int32_t
  // holds. A refused value leaves the earlier speed and length in force.
  for (double bad :
       {0.0009, 0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity(), 2147483.648}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(SecondDriver::setSpeed(bad), rt::RangeError);
    EXPECT_EQ(SecondDriver::speed(), 1.5);
    EXPECT_EQ(SecondDriver::secondMs(), 1500);
  }
  EXPECT_NO_THROW(SecondDriver::setSpeed(2147483.647));
  EXPECT_EQ(SecondDriver::secondMs(), 2147483647);
}

TEST_F(SecondDriverTest, RegistCallsTheNewCallbackAtOnce) {
  auto driver = SecondDriver::getIns();
  driver->secondCache = 700;
  int calls = 0;
  rt::Fn f = [&] { ++calls; };
  driver->regist(f);
  EXPECT_EQ(calls, 1);
  driver->regist(f);
  EXPECT_EQ(calls, 2) << "registering again calls again, still one entry";
  driver->secondCache = 0;
  frameAfter(1001);
  EXPECT_EQ(calls, 3);
  driver->remove(f);
  EXPECT_FALSE(driver->has(f));
}

TEST_F(SecondDriverTest, ABackwardsStepLowersTheAccumulatorAndSecondsResumeLater) {
  int broadcasts = 0;
  rt::Fn onGlobal = [&] { ++broadcasts; };
  GlobalBroadcast::addEventListener(vfw::event::VeEvent::GLOBAL_EVENT, onGlobal, false);
  start();
  auto driver = SecondDriver::getIns();
  frameAfter(500);
  frameAfter(-1500);
  EXPECT_EQ(broadcasts, 1);
  EXPECT_EQ(driver->secondCache, -1000);
  // From -1000 the three gaps lead to 0, 1000 and 2000; only the last is above the length.
  frameAfter(1000);
  frameAfter(1000);
  EXPECT_EQ(seconds, 0);
  EXPECT_EQ(driver->secondCache, 1000);
  frameAfter(1000);
  EXPECT_EQ(seconds, 1);
  EXPECT_EQ(driver->secondCache, 1000);
  // The listener refers to a local counter, so it has to be gone before the test returns.
  GlobalBroadcast::removeEventListener(vfw::event::VeEvent::GLOBAL_EVENT, onGlobal);
}

TEST_F(SecondDriverTest, PauseKeepsTheAccumulatorAndResumeFiresAndStartsAFreshSecond) {
  start();
  auto driver = SecondDriver::getIns();
  frameAfter(800);
  driver->pause();
  frameAfter(5000);
  EXPECT_EQ(seconds, 0);
  EXPECT_EQ(driver->secondCache, 800);
  driver->resume();
  EXPECT_EQ(seconds, 1);
  EXPECT_EQ(driver->secondCache, 0);
  frameAfter(1001);
  EXPECT_EQ(seconds, 2);
}

}  // namespace
}  // namespace common::driver
