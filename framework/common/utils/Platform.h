// The platform codes.
#pragma once

namespace common::utils {

// Platform texts shared by detection and comparison: getProtable yields PC, ANDORID or IOS, and
// isMobi tests for the last two.
struct Platform {
  static constexpr const char* WEB = "web";
  static constexpr const char* PC = "pc";
  static constexpr const char* MOBI = "mobi";
  static constexpr const char* ANDORID = "android";
  static constexpr const char* IOS = "ios";
};

}  // namespace common::utils
