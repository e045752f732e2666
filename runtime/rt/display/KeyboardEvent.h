// A key event: the key code, the character it types (0 for none) and the modifier keys.
#pragma once

#include <cstdint>

#include "rt/core/Event.h"

namespace rt {

class KeyboardEvent : public Event {
 public:
  static constexpr const char* KEY_DOWN = "keyDown";
  static constexpr const char* KEY_UP = "keyUp";

  KeyboardEvent(std::string type, uint32_t keyCode = 0, uint32_t charCode = 0, bool ctrlKey = false,
                bool shiftKey = false, bool altKey = false);

  uint32_t keyCode() const { return m_keyCode; }
  uint32_t charCode() const { return m_charCode; }
  bool ctrlKey() const { return m_ctrl; }
  bool shiftKey() const { return m_shift; }
  bool altKey() const { return m_alt; }

  Ref<Event> clone() const override;
  std::string toString() const override;

 private:
  uint32_t m_keyCode;
  uint32_t m_charCode;
  bool m_ctrl;
  bool m_shift;
  bool m_alt;
};

}  // namespace rt
