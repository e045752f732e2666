// Where a tip is placed from its anchor (see TipDriver::tipIn for the offsets of each value).
#pragma once

#include <cstdint>

namespace common::driver {

struct TipDirectionType {
  // The driver's default direction.
  static constexpr int32_t NORMAL = 0;
  static constexpr int32_t UP = 1;
  static constexpr int32_t DOWN = 2;
  static constexpr int32_t LEFT = 3;
  static constexpr int32_t RIGHT = 4;
  static constexpr int32_t LEFT_UP_HALF = 5;
  static constexpr int32_t LEFT_UP = 6;
  // Equal to LEFT_UP: both place the tip up and to the left.
  static constexpr int32_t LEFT_DOWN = 6;
  static constexpr int32_t RIGHT_UP = 7;
  static constexpr int32_t RIGHT_DOWN = 8;
  // Above the anchor, each one 25 pixels higher than the one before.
  static constexpr int32_t MOBI_UP = 9;
  static constexpr int32_t MOBI_UP2 = 10;
  static constexpr int32_t MOBI_UP3 = 11;
  static constexpr int32_t MOBI_UP4 = 12;
  // Equal to MOBI_UP4.
  static constexpr int32_t MOBI_UP5 = 12;
};

}  // namespace common::driver
