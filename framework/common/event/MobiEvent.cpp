/*
 * Picks one of two literal event names by asking MobiTools::isMobi() on every call. Nothing is
 * cached here, and the literals need no freeing, so callers may keep the returned pointers.
 */
#include "common/event/MobiEvent.h"

#include "common/utils/MobiTools.h"

namespace common::event {

namespace {
// The runtime's touch and pointer event types.
const char* byDevice(const char* touch, const char* pointer) {
  return common::utils::MobiTools::isMobi() ? touch : pointer;
}
}  // namespace

const char* MobiEvent::CLICK() {
  return byDevice("touchTap", "click");
}
const char* MobiEvent::MOUSE_DOWN() {
  return byDevice("touchBegin", "mouseDown");
}
const char* MobiEvent::MOUSE_UP() {
  return byDevice("touchEnd", "mouseUp");
}
const char* MobiEvent::MOUSE_MOVE() {
  return byDevice("touchMove", "mouseMove");
}

}  // namespace common::event
