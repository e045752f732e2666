// A virtual-clock runtime with one frame per second, so that each advance(1000) runs exactly one
// frame pass, and `frameAfter(gap)` makes that pass see a chosen gap by stepping the counter.
// Drivers and framework settings are reset after each test.
#pragma once

#include <gtest/gtest.h>

#include "common/driver/SecondDriver.h"
#include "rt/loop/Runtime.h"
#include "vfw/VfwSetting.h"
#include "vfw/driver/EnterFrameDriver.h"
#include "vfw/utils/broadcast/GlobalBroadcast.h"
#include "vfw/utils/core/Singleton.h"

namespace testing_support {

class DriverFixture : public ::testing::Test {
 protected:
  DriverFixture() { runtime.setFrameRate(1); }
  ~DriverFixture() override {
    vfw::utils::core::Singleton::removeAll();
    vfw::driver::EnterFrameDriver::frameSpaceTime = 0;
    vfw::driver::EnterFrameDriver::prevTime = 0;
    common::driver::SecondDriver::setSpeed(1);
    vfw::VfwSetting::minCheatTime = 3000;
    vfw::utils::broadcast::GlobalBroadcast::eventExtention = false;
  }

  // Runs the next frame pass so that the millisecond counter moved by `gap` (may be negative).
  void frameAfter(int64_t gap) {
    runtime.shiftTimerReading(gap - 1000);
    runtime.advance(1000);
  }

  rt::Runtime runtime;
};

}  // namespace testing_support
