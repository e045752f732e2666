// Key codes that the runtime reports in key events.
#pragma once

#include <cstdint>

namespace rt {

struct Keyboard {
  static constexpr uint32_t BACKSPACE = 8;
  static constexpr uint32_t TAB = 9;
  static constexpr uint32_t ENTER = 13;
  static constexpr uint32_t ESCAPE = 27;
  static constexpr uint32_t SPACE = 32;
  static constexpr uint32_t HOME = 36;
  // Hardware keys of phones.
  static constexpr uint32_t BACK = 16777238;
  static constexpr uint32_t MENU = 16777234;
  static constexpr uint32_t SEARCH = 16777247;
};

}  // namespace rt
