/*
 * Reads the device clock. Seconds come from the milliseconds by integer division: 1999 ms gives 1.
 */
#include "vfw/utils/Seconder.h"

#include <cmath>

#include "rt/core/Date.h"

namespace vfw::utils {

int64_t Seconder::getSysTimeStampMS() {
  return static_cast<int64_t>(std::floor(rt::Date::now()));
}

int32_t Seconder::getSysTimestamp() {
  return static_cast<int32_t>(getSysTimeStampMS() / 1000);
}

}  // namespace vfw::utils
