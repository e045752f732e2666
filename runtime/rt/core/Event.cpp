/*
 * Builds, copies and prints events, and resets the state that a dispatch leaves in them.
 */
#include "rt/core/Event.h"

#include "rt/core/ClassBuilder.h"

namespace rt {

Event::Event(std::string type, bool bubbles, bool cancelable)
    : m_type(std::move(type)), m_bubbles(bubbles), m_cancelable(cancelable) {}

Ref<Event> Event::clone() const {
  // The constructor takes just these three values, so the copy starts with default phase, targets
  // and flags.
  return make<Event>(m_type, m_bubbles, m_cancelable);
}

std::string Event::formatToString(const std::string& className, const std::string& extra) const {
  std::string s = "[" + className + " type=\"" + m_type +
                  "\" bubbles=" + (m_bubbles ? "true" : "false") +
                  " cancelable=" + (m_cancelable ? "true" : "false") +
                  " eventPhase=" + std::to_string(static_cast<int>(m_phase));
  // The extra text goes inside the closing bracket, after the numeric phase, which is 2 for
  // AtTarget.
  if (!extra.empty()) s += " " + extra;
  return s + "]";
}

void Event::beginDispatch(Object* target) {
  // Unlike clearDispatch, this leaves m_defaultPrevented as it was.
  m_stopped = m_stoppedImmediately = false;
  m_phase = Phase::None;
  m_currentTarget = nullptr;
  m_target = rt::ref(target);
}

void Event::clearDispatch() {
  m_stopped = m_stoppedImmediately = m_defaultPrevented = false;
  m_phase = Phase::None;
  m_currentTarget = nullptr;
  m_target = nullptr;
}

std::string Event::toString() const {
  return formatToString("Event");
}

namespace {
const ClassRegistration registration = describe<Event>().runtimeClass().noFactory();
}

}  // namespace rt
