// The status code of an HTTP response, sent once its headers have arrived (before the body).
#pragma once

#include "rt/core/Event.h"

namespace rt {

class HTTPStatusEvent : public Event {
 public:
  static constexpr const char* HTTP_STATUS = "httpStatus";

  HTTPStatusEvent(std::string type, int status) : Event(std::move(type)), m_status(status) {}

  int status() const { return m_status; }

  Ref<Event> clone() const override { return make<HTTPStatusEvent>(type(), m_status); }
  std::string toString() const override {
    return formatToString("HTTPStatusEvent", "status=" + std::to_string(m_status));
  }

 private:
  int m_status;
};

}  // namespace rt
