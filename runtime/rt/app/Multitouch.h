// The multi-touch input mode: how touches reach the program. With "touchPoint" every finger is
// delivered as touch events; with "gesture" touches are combined into gesture events; with "none"
// touches arrive as pointer events only.
#pragma once

#include <string>
#include <string_view>

namespace rt {

class Multitouch {
 public:
  static constexpr const char* NONE = "none";
  static constexpr const char* TOUCH_POINT = "touchPoint";
  static constexpr const char* GESTURE = "gesture";

  // The current mode, "gesture" at start.
  static const std::string& inputMode();
  // Sets the mode; a text other than the three modes is an ArgumentError.
  static void setInputMode(std::string_view mode);
};

}  // namespace rt
