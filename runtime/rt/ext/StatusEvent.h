// The status event a native extension sends: a level (what happened) and a code (its details).
#pragma once

#include "rt/core/Event.h"

namespace rt {

class StatusEvent : public Event {
 public:
  static constexpr const char* STATUS = "status";

  StatusEvent(std::string type, std::string code, std::string level)
      : Event(std::move(type)), m_code(std::move(code)), m_level(std::move(level)) {}
  const std::string& code() const { return m_code; }
  const std::string& level() const { return m_level; }

  Ref<Event> clone() const override { return make<StatusEvent>(type(), m_code, m_level); }
  std::string toString() const override {
    return formatToString("StatusEvent", "code=\"" + m_code + "\" level=\"" + m_level + "\"");
  }

 private:
  std::string m_code;
  std::string m_level;
};

}  // namespace rt
