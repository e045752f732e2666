/*
 * Checks a clock that goes up by one with each second the second driver fires and that runs
 * callbacks stored under clock values. Simulated frames feed the second driver, which moves the
 * clock, which then runs what is stored under the value just reached. The fixture's counter
 * records the calls, and some tests set the clock back to see which entries are still there.
 */
#include "common/driver/ClockDriver.h"

#include <gtest/gtest.h>

#include "vfw/driver/DriverFixture.h"

namespace common::driver {
namespace {

class ClockDriverTest : public testing_support::DriverFixture {
 protected:
  // Runs `n` driver seconds in one frame pass.
  void seconds(int n) {
    // A second fires only once the accumulator is strictly above 1000 ms, hence the extra
    // millisecond: n = 3 gives 3001, three seconds with 1 ms left. Zeroing first drops what
    // earlier frames left behind.
    SecondDriver::getIns()->secondCache = 0;
    frameAfter(int64_t{n} * 1000 + 1);
  }
  int calls = 0;
  rt::Fn f = [this] { ++calls; };
};

TEST_F(ClockDriverTest, ReadsOneAtOnceAndCountsDriverSeconds) {
  EXPECT_EQ(ClockDriver::timestamp(), 1);
  seconds(3);
  EXPECT_EQ(ClockDriver::getIns()->getTimestamp(), 4u);
}

TEST_F(ClockDriverTest, RunsCallbacksWhenTheClockReachesTheirValue) {
  auto clock = ClockDriver::getIns();
  clock->regist(1, f);  // the current value: only when the clock comes back to it
  clock->regist(0, f);  // a past value
  clock->regist(3, f);
  seconds(1);
  EXPECT_EQ(calls, 0);
  seconds(1);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(clock->has(3, f)) << "a once entry runs a single time";
  clock->setTimestamp(0);
  EXPECT_EQ(calls, 1) << "setting the clock runs nothing";
  // Counting from 0 to 1 reaches the entry under 1; the one under 0 was never reached by counting.
  seconds(1);
  EXPECT_EQ(calls, 2);
  seconds(5);
  EXPECT_EQ(calls, 2);
}

TEST_F(ClockDriverTest, ARepeatedRegistrationKeepsTheLaterOnceFlag) {
  auto clock = ClockDriver::getIns();
  clock->regist(2, f, true);
  clock->regist(2, f, false);
  seconds(1);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(clock->has(2, f));
  clock->setTimestamp(1);
  seconds(1);
  EXPECT_EQ(calls, 2);
  clock->regist(5, f, false);
  clock->regist(5, f, true);
  seconds(3);
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(clock->has(5, f));
}

TEST_F(ClockDriverTest, RemovalsOfMissingEntriesDoNothingAndACallbackMayDropItsOwnTable) {
  auto clock = ClockDriver::getIns();
  clock->remove(9, f);
  clock->removeTimestamp(9);
  clock->regist(2, f);
  clock->remove(2, f);
  // Two callbacks that each drop the table: whichever runs first, the other is not called.
  rt::Fn dropper = [&] {
    ++calls;
    clock->removeTimestamp(2);
  };
  rt::Fn otherDropper = [&] {
    ++calls;
    clock->removeTimestamp(2);
  };
  clock->regist(2, dropper);
  clock->regist(2, otherDropper);
  seconds(1);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(clock->has(2, dropper));
  EXPECT_FALSE(clock->has(2, otherDropper));
  clock->regist(4, f);
  clock->removeTimestamp(4);
  calls = 0;
  // The clock goes from 2 to 5, past the emptied value 4.
  seconds(3);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace common::driver
