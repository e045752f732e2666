// A frame pass without a long gap allocates nothing: every operator new in this test binary is
// counted while `counting` is on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "common/driver/ClockDriver.h"
#include "vfw/driver/DriverFixture.h"

namespace {
bool counting = false;
long allocations = 0;
}  // namespace

// The replacement pairs malloc with free throughout; GCC cannot see that across the replacement.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  if (counting) ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace vfw::driver {
namespace {

class FramePassAllocationTest : public testing_support::DriverFixture {};

TEST_F(FramePassAllocationTest, APassWithSecondsAndClockStepsAllocatesNothing) {
  auto efd = EnterFrameDriver::getIns();
  common::driver::ClockDriver::getIns()->regist(100, [] {});
  long sum = 0;
  for (int i = 0; i < 1000; ++i) efd->regist(rt::Fn([&sum, i] { sum += i; }));
  common::driver::SecondDriver::getIns()->secondCache = 2500;  // the pass also runs two seconds
  counting = true;
  efd->resume();
  for (int i = 0; i < 10; ++i) efd->resume();
  counting = false;
  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(sum, 11L * 999 * 1000 / 2);
  EXPECT_EQ(common::driver::ClockDriver::timestamp(), 3);
}

}  // namespace
}  // namespace vfw::driver
