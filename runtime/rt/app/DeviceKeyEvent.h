// A key press or release delivered to the application object: the key code (see Keyboard) and the
// character it types, if any. Key presses are cancelable, so that a listener can keep a key's
// default action (the back key closes the application) from happening.
#pragma once

#include <cstdint>

#include "rt/core/Event.h"

namespace rt {

class DeviceKeyEvent : public Event {
 public:
  static constexpr const char* KEY_DOWN = "keyDown";
  static constexpr const char* KEY_UP = "keyUp";

  DeviceKeyEvent(std::string type, uint32_t keyCode, uint32_t charCode = 0, bool cancelable = false)
      : Event(std::move(type), false, cancelable), m_keyCode(keyCode), m_charCode(charCode) {}

  uint32_t keyCode() const { return m_keyCode; }
  uint32_t charCode() const { return m_charCode; }

  Ref<Event> clone() const override { return make<DeviceKeyEvent>(type(), m_keyCode, m_charCode, cancelable()); }
  std::string toString() const override;

 private:
  uint32_t m_keyCode;
  uint32_t m_charCode;
};

}  // namespace rt
