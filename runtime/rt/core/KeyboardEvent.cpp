/*
 * Builds, copies and prints key events: type and flags are handed to the Event base, the two codes
 * are kept here.
 */
#include "rt/core/KeyboardEvent.h"

#include "rt/core/ClassBuilder.h"

namespace rt {

KeyboardEvent::KeyboardEvent(std::string type, bool bubbles, bool cancelable, uint32_t keyCode,
                             uint32_t charCode)
    : Event(std::move(type), bubbles, cancelable), m_keyCode(keyCode), m_charCode(charCode) {}

// Rebuilt through the constructor, so only type, flags and codes carry over, and the copy is an
// object of its own.
Ref<Event> KeyboardEvent::clone() const {
  return make<KeyboardEvent>(type(), bubbles(), cancelable(), m_keyCode, m_charCode);
}

std::string KeyboardEvent::toString() const {
  return formatToString("KeyboardEvent", "keyCode=" + std::to_string(m_keyCode) +
                                             " charCode=" + std::to_string(m_charCode));
}

namespace {
const ClassRegistration registration =
    describe<KeyboardEvent>().base<Event>().runtimeClass().noFactory();
}

}  // namespace rt
