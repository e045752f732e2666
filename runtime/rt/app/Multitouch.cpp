/*
 * Keeps one process-wide input mode, starting as "gesture", which the setter replaces only after
 * checking the text against the three known modes.
 */
#include "rt/app/Multitouch.h"

#include "rt/core/Error.h"

namespace rt {

namespace {
std::string& mode() {
  static std::string m = Multitouch::GESTURE;
  return m;
}
}  // namespace

const std::string& Multitouch::inputMode() {
  return mode();
}

void Multitouch::setInputMode(std::string_view m) {
  if (m != NONE && m != TOUCH_POINT && m != GESTURE)
    throw ArgumentError("Unknown multi-touch input mode: " + std::string(m));
  mode() = std::string(m);
}

}  // namespace rt
