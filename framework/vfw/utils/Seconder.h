// Second constants and the device clock.
#pragma once

#include <cstdint>

namespace vfw::utils {

class Seconder {
 public:
  static constexpr int MIN = 60;
  static constexpr int QUART = 900;
  static constexpr int HALF = 1800;
  static constexpr int HOUR = 3600;
  static constexpr int HOUR_12 = 43200;
  static constexpr int DAY = 86400;

  // The device clock's current time in milliseconds since 1970-01-01 UTC.
  static int64_t getSysTimeStampMS();
  // The same time in whole seconds.
  static int32_t getSysTimestamp();
};

}  // namespace vfw::utils
