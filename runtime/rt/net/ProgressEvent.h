// Progress of a load: the bytes received so far and the total expected (0 when unknown).
#pragma once

#include <cstdint>

#include "rt/core/Event.h"

namespace rt {

// Carries the two byte counts of a load to its listeners as an event. Both are fixed at
// construction and have no setters, so a listener cannot alter what later ones read, and clone
// builds a new event from the same type and counts.
class ProgressEvent : public Event {
 public:
  static constexpr const char* PROGRESS = "progress";

  ProgressEvent(std::string type, uint64_t bytesLoaded, uint64_t bytesTotal)
      : Event(std::move(type)), m_bytesLoaded(bytesLoaded), m_bytesTotal(bytesTotal) {}

  uint64_t bytesLoaded() const { return m_bytesLoaded; }
  uint64_t bytesTotal() const { return m_bytesTotal; }

  Ref<Event> clone() const override {
    return make<ProgressEvent>(type(), m_bytesLoaded, m_bytesTotal);
  }
  std::string toString() const override {
    return formatToString("ProgressEvent", "bytesLoaded=" + std::to_string(m_bytesLoaded) +
                                               " bytesTotal=" + std::to_string(m_bytesTotal));
  }

 private:
  uint64_t m_bytesLoaded;
  uint64_t m_bytesTotal;
};

}  // namespace rt
