// The events of rt::Timer.
#pragma once

#include "rt/core/Event.h"

namespace rt {

class TimerEvent : public Event {
 public:
  static constexpr const char* TIMER = "timer";
  static constexpr const char* TIMER_COMPLETE = "timerComplete";

  explicit TimerEvent(std::string type, bool bubbles = false, bool cancelable = false)
      : Event(std::move(type), bubbles, cancelable) {}
  // Builds the copy from the type and the two flags alone, so a field added to this class must be
  // passed on here as well.
  Ref<Event> clone() const override { return make<TimerEvent>(type(), bubbles(), cancelable()); }
  std::string toString() const override { return formatToString("TimerEvent"); }
};

}  // namespace rt
