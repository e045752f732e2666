// The process-wide broadcast channel: one shared event dispatcher behind class-wide operations.
// Listeners are held weakly unless asked otherwise; the channel is not part of the display tree,
// so it has only the target phase.
#pragma once

#include <string_view>

#include "rt/core/EventDispatcher.h"

namespace vfw::utils::broadcast {

class GlobalBroadcast {
 public:
  // When true, every broadcast is preceded by a "globalEvent" VeEvent whose data is the event.
  static inline bool eventExtention = false;

  // The shared dispatcher, created on first use.
  static rt::EventDispatcher& dispatcher();

  // Registers `listener` for `type`; a weak registration stops silently once the owner is gone.
  static void addEventListener(std::string_view type, rt::Fn listener, bool useWeakReference = true,
                               bool useCapture = false, int priority = 0);
  // Removes a registration; the capture flag must match the one it was added with.
  static void removeEventListener(std::string_view type, const rt::Fn& listener,
                                  bool useCapture = false);
  // Broadcasts `event` (wrapped first when eventExtention is on); false when a listener cancelled
  // it.
  static bool dispatchEvent(rt::Ref<rt::Event> event);
  static bool hasEventListener(std::string_view type);
};

}  // namespace vfw::utils::broadcast
