// Tests of dates: a chosen device zone (TZ), a fixed clock, and the shown zone reset afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "rt/core/Date.h"
#include "vfw/utils/Calendar.h"

namespace vfw::utils {

class TimeZoneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    m_savedTz = tz ? std::optional<std::string>(tz) : std::nullopt;
    m_savedSource = rt::Date::setTimeSource(nullptr);
    deviceZone("UTC");
  }
  void TearDown() override {
    if (m_savedTz)
      setenv("TZ", m_savedTz->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
    rt::Date::setTimeSource(m_savedSource);
    Calendar::GLOBAL_TIMEOFFSET = -1;
  }
  static void deviceZone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }
  static void clockAt(double ms) {
    rt::Date::setTimeSource([ms] { return ms; });
  }

 private:
  std::optional<std::string> m_savedTz;
  rt::Date::TimeSource m_savedSource;
};

}  // namespace vfw::utils
