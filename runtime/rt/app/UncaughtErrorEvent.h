// The event the application object sends for an error that escaped a callback of the runtime
// (a listener, timer, frame script, tween or I/O completion); the program carried on after it.
#pragma once

#include "rt/core/Error.h"
#include "rt/core/Event.h"

namespace rt {

class UncaughtErrorEvent : public Event {
 public:
  static constexpr const char* UNCAUGHT_ERROR = "uncaughtError";

  explicit UncaughtErrorEvent(Error error)
      : Event(UNCAUGHT_ERROR, false, true), m_error(std::move(error)) {}
  // The error that escaped.
  const Error& error() const { return m_error; }

  Ref<Event> clone() const override { return make<UncaughtErrorEvent>(m_error); }
  std::string toString() const override {
    return formatToString("UncaughtErrorEvent", "error=\"" + m_error.toString() + "\"");
  }

 private:
  Error m_error;
};

}  // namespace rt
