/*
 * Gives key events a text form with the character code and key code, and registers the class with
 * Event as base.
 */
#include "rt/app/DeviceKeyEvent.h"

#include "rt/core/ClassBuilder.h"

namespace rt {

std::string DeviceKeyEvent::toString() const {
  return formatToString("DeviceKeyEvent",
                        "charCode=" + std::to_string(m_charCode) + " keyCode=" + std::to_string(m_keyCode));
}

namespace {
const ClassRegistration registration = describe<DeviceKeyEvent>().base<Event>().runtimeClass().noFactory();
}

}  // namespace rt
