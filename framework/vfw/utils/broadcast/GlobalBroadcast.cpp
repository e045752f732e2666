/*
 * Forwards the static listener and broadcast calls to one dispatcher that all of them share.
 */
#include "vfw/utils/broadcast/GlobalBroadcast.h"

#include "vfw/event/VeEvent.h"

namespace vfw::utils::broadcast {

rt::EventDispatcher& GlobalBroadcast::dispatcher() {
  static const rt::Ref<rt::EventDispatcher> shared = rt::make<rt::EventDispatcher>();
  return *shared;
}

void GlobalBroadcast::addEventListener(std::string_view type, rt::Fn listener,
                                       bool useWeakReference, bool useCapture, int priority) {
  // The weak flag comes third here but last in the dispatcher's call; both flags are bool, so a
  // swap would compile unnoticed.
  dispatcher().addEventListener(type, std::move(listener), useCapture, priority, useWeakReference);
}

void GlobalBroadcast::removeEventListener(std::string_view type, const rt::Fn& listener,
                                          bool useCapture) {
  dispatcher().removeEventListener(type, listener, useCapture);
}

bool GlobalBroadcast::dispatchEvent(rt::Ref<rt::Event> event) {
  // The wrapper goes out first and its result is dropped, so only the dispatch of the event itself
  // decides the return value.
  if (eventExtention)
    dispatcher().dispatchEvent(
        rt::make<vfw::event::VeEvent>(vfw::event::VeEvent::GLOBAL_EVENT, rt::Value(event)));
  return dispatcher().dispatchEvent(std::move(event));
}

bool GlobalBroadcast::hasEventListener(std::string_view type) {
  return dispatcher().hasEventListener(type);
}

}  // namespace vfw::utils::broadcast
