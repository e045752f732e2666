/*
 * Copies a panel event from its type and two flags alone, gives its text form, and registers the
 * class without a factory.
 */
#include "common/event/PanelEvent.h"

#include "rt/core/ClassBuilder.h"

namespace common::event {

rt::Ref<rt::Event> PanelEvent::clone() const {
  return rt::make<PanelEvent>(type(), bubbles(), cancelable());
}

std::string PanelEvent::toString() const {
  return formatToString("PanelEvent");
}

namespace {
const rt::ClassRegistration registration = rt::describe<PanelEvent>().base<rt::Event>().noFactory();
}

}  // namespace common::event
