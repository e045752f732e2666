// A key press or release: the key code (see rt::Keyboard), the character it types (0 for none) and
// the usual event flags. The stage's key events bubble from the focused object; the application's
// key presses are cancelable, so that a listener can keep a key's default action (the back key
// closes the application) from happening.
#pragma once

#include <cstdint>

#include "rt/core/Event.h"

namespace rt {

class KeyboardEvent : public Event {
 public:
  static constexpr const char* KEY_DOWN = "keyDown";
  static constexpr const char* KEY_UP = "keyUp";

  KeyboardEvent(std::string type, bool bubbles, bool cancelable, uint32_t keyCode,
                uint32_t charCode = 0);

  // The code of the key (see rt::Keyboard).
  uint32_t keyCode() const { return m_keyCode; }
  // The character the key types, 0 for none.
  uint32_t charCode() const { return m_charCode; }

  // A fresh copy with the same type, flags and codes.
  Ref<Event> clone() const override;
  // `[KeyboardEvent type="keyDown" ... keyCode=65 charCode=97]`.
  std::string toString() const override;

 private:
  uint32_t m_keyCode;
  uint32_t m_charCode;
};

}  // namespace rt
