// The framework's event: a type and a free data value, with the framework's event types.
#pragma once

#include <string>

#include "rt/core/Event.h"
#include "rt/core/Value.h"

namespace vfw::event {

class VeEvent : public rt::Event {
 public:
  // The frame driver's long-gap broadcast and the wrapping broadcast of GlobalBroadcast.
  static constexpr const char* GLOBAL_EVENT = "globalEvent";
  static constexpr const char* DISPOSE = "dispose";
  // A bitmap clip reached its stop frame.
  static constexpr const char* STOP = "vestop";
  static constexpr const char* TIME_CHEAT = "timeCheat";
  static constexpr const char* ORL_EVENT = "OrlEvent";
  static constexpr const char* TRACE_EVENT = "traceEvent";

  explicit VeEvent(std::string type, rt::Value data = rt::Value(), bool bubbles = false,
                   bool cancelable = false)
      : rt::Event(std::move(type), bubbles, cancelable), _data(std::move(data)) {}

  // The event's data; undefined when none was given.
  const rt::Value& data() const { return _data; }
  void setData(rt::Value data) { _data = std::move(data); }

  rt::Ref<rt::Event> clone() const override;
  std::string toString() const override;

 private:
  rt::Value _data;
};

}  // namespace vfw::event
