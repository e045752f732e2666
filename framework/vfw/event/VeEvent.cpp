/*
 * Implements the copy and the text form of the framework's event, and registers its class without
 * a factory but with `data` readable and writable by name.
 */
#include "vfw/event/VeEvent.h"

#include "rt/core/ClassBuilder.h"

namespace vfw::event {

rt::Ref<rt::Event> VeEvent::clone() const {
  return rt::make<VeEvent>(type(), _data, bubbles(), cancelable());
}

std::string VeEvent::toString() const {
  return formatToString("VeEvent");
}

namespace {
const rt::ClassRegistration registration =
    rt::describe<VeEvent>().base<rt::Event>().noFactory().property("data", &VeEvent::data,
                                                                   &VeEvent::setData);
}

}  // namespace vfw::event
