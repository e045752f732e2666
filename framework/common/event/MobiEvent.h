// Input event types chosen by device: touch events on a phone, pointer events elsewhere. The first
// use decides through MobiTools::isMobi().
#pragma once

namespace common::event {

class MobiEvent {
 public:
  // "touchTap" on a phone, "click" elsewhere.
  static const char* CLICK();
  // "touchBegin" on a phone, "mouseDown" elsewhere.
  static const char* MOUSE_DOWN();
  // "touchEnd" on a phone, "mouseUp" elsewhere.
  static const char* MOUSE_UP();
  // "touchMove" on a phone, "mouseMove" elsewhere.
  static const char* MOUSE_MOVE();
};

}  // namespace common::event
