// The build's platform and channel, set by the entry class and read by the update flow and the
// main module.
#pragma once

#include <string>

namespace kelloader::center {

struct KelCenter {
  static constexpr const char* PLATFORM_PC = "PC";
  static constexpr const char* PLATFORM_IOS = "IOS";
  static constexpr const char* PLATFORM_ANDROID = "ANDROID";
  static constexpr const char* CHANNEL_DYD = "DYD";
  static constexpr const char* CHANNEL_BLBL = "BLBL";
  static constexpr const char* CHANNEL_MEIZU = "MEIZU";
  static constexpr const char* CHANNEL_TEST = "TEST";

  // Unset (empty) until the entry class sets them.
  static inline std::string platform;
  static inline std::string channel;
};

}  // namespace kelloader::center
