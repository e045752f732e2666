// A 720 × 1280 stage installed in the stage driver, shown on a phone screen of a chosen size;
// forgets the fix records, the device detection and the stage afterwards, and captures the trace.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/driver/StageDriver.h"
#include "common/utils/MobiTools.h"
#include "common/utils/StageLocator.h"
#include "rt/app/Multitouch.h"
#include "rt/app/SystemInfo.h"
#include "rt/core/Trace.h"
#include "rt/display/Shape.h"
#include "rt/display/Stage.h"
#include "rt/loop/Runtime.h"

namespace common::utils::testing {

class PhoneStage : public ::testing::Test {
 protected:
  PhoneStage()
      : m_os(rt::SystemInfo::os()),
        m_screenX(rt::SystemInfo::screenResolutionX()),
        m_screenY(rt::SystemInfo::screenResolutionY()) {
    common::driver::StageDriver::startup(stage);
    rt::SystemInfo::setOs("Linux 5.10.43");
    forgetDevice();
  }
  ~PhoneStage() override {
    StageLocator::MainFixVo = nullptr;
    StageLocator::SubFixVos.clear();
    StageLocator::autoFixed = false;
    StageLocator::buildWidth = StageLocator::buildHeight = 0;
    StageLocator::popUpMask = nullptr;
    common::driver::StageDriver::stage = nullptr;
    rt::SystemInfo::setOs(m_os);
    rt::SystemInfo::setScreenResolution(m_screenX, m_screenY);
    forgetDevice();
  }
  static void forgetDevice() {
    MobiTools::platformsString = "";
    MobiTools::_isMobi = -1;
    rt::Multitouch::setInputMode(rt::Multitouch::GESTURE);
  }
  static void screen(int width, int height) { rt::SystemInfo::setScreenResolution(width, height); }
  // A filled rectangle drawn at (x, y) in its own coordinates.
  static rt::Ref<rt::Shape> box(double x, double y, double w, double h) {
    auto s = rt::make<rt::Shape>();
    s->graphics().beginFill(0);
    s->graphics().drawRect(x, y, w, h);
    return s;
  }

  // What the fix records trace, kept from the test's output.
  rt::TraceCapture trace;
  rt::Runtime runtime;
  rt::Ref<rt::Stage> stage = rt::make<rt::Stage>(720, 1280);

 private:
  std::string m_os;
  int m_screenX, m_screenY;
};

}  // namespace common::utils::testing
