// A frame pass without a long gap allocates nothing: every operator new in this test binary is
// counted between the start and the stop.
#include <gtest/gtest.h>

#include "common/driver/ClockDriver.h"
#include "support/AllocationCounter.h"
#include "vfw/driver/DriverFixture.h"

namespace vfw::driver {
namespace {

class FramePassAllocationTest : public testing_support::DriverFixture {};

TEST_F(FramePassAllocationTest, APassWithSecondsAndClockStepsAllocatesNothing) {
  auto efd = EnterFrameDriver::getIns();
  common::driver::ClockDriver::getIns()->regist(100, [] {});
  long sum = 0;
  for (int i = 0; i < 1000; ++i) efd->regist(rt::Fn([&sum, i] { sum += i; }));
  common::driver::SecondDriver::getIns()->secondCache = 2500;  // the pass also runs two seconds
  testsupport::startCountingAllocations();
  efd->resume();
  for (int i = 0; i < 10; ++i) efd->resume();
  EXPECT_EQ(testsupport::stopCountingAllocations(), 0);
  EXPECT_EQ(sum, 11L * 999 * 1000 / 2);
  EXPECT_EQ(common::driver::ClockDriver::timestamp(), 3);
}

}  // namespace
}  // namespace vfw::driver
