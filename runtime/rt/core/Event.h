// An event: its type, whether it bubbles and can be cancelled, its target and current target, the
// phase of its travel, and the stop and default-prevented flags that listeners set.
#pragma once

#include <cstdint>
#include <string>

#include "rt/core/Object.h"
#include "rt/core/Ref.h"

namespace rt {

class Event : public Object {
 public:
  enum class Phase : uint8_t { None = 0, Capturing = 1, AtTarget = 2, Bubbling = 3 };

  static constexpr const char* ACTIVATE = "activate";
  static constexpr const char* ADDED = "added";
  static constexpr const char* ADDED_TO_STAGE = "addedToStage";
  static constexpr const char* CANCEL = "cancel";
  static constexpr const char* CHANGE = "change";
  static constexpr const char* CLOSE = "close";
  static constexpr const char* COMPLETE = "complete";
  static constexpr const char* DEACTIVATE = "deactivate";
  static constexpr const char* ENTER_FRAME = "enterFrame";
  static constexpr const char* EXIT_FRAME = "exitFrame";
  static constexpr const char* FRAME_CONSTRUCTED = "frameConstructed";
  static constexpr const char* FULLSCREEN = "fullScreen";
  static constexpr const char* INIT = "init";
  static constexpr const char* OPEN = "open";
  static constexpr const char* REMOVED = "removed";
  static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
  static constexpr const char* RENDER = "render";
  static constexpr const char* RESIZE = "resize";
  static constexpr const char* SELECT = "select";
  static constexpr const char* UNLOAD = "unload";

  explicit Event(std::string type, bool bubbles = false, bool cancelable = false);

  const std::string& type() const { return m_type; }
  bool bubbles() const { return m_bubbles; }
  bool cancelable() const { return m_cancelable; }
  Object* target() const { return m_target.get(); }
  Object* currentTarget() const { return m_currentTarget.get(); }
  Phase eventPhase() const { return m_phase; }

  // Listeners on later objects of the event's path are not called; those of the current one are.
  void stopPropagation() { m_stopped = true; }
  // No further listener is called, not even on the current object.
  void stopImmediatePropagation() { m_stopped = m_stoppedImmediately = true; }
  // Cancels the default behaviour of a cancelable event.
  void preventDefault() {
    if (m_cancelable) m_defaultPrevented = true;
  }
  bool isDefaultPrevented() const { return m_defaultPrevented; }

  // A fresh copy (same type and flags, no target); subclasses with data override it.
  virtual Ref<Event> clone() const;
  // `[Event type="complete" bubbles=false cancelable=false eventPhase=2]`.
  std::string toString() const override;

  // Used by dispatchers while the event travels.
  bool propagationStopped() const { return m_stopped; }
  bool immediatePropagationStopped() const { return m_stoppedImmediately; }
  void setTarget(Object* target) { m_target = rt::ref(target); }
  void setCurrentTarget(Object* target) { m_currentTarget = rt::ref(target); }
  void setPhase(Phase phase) { m_phase = phase; }
  // Clears the stop flags before the next phase target's listeners (immediate stop only).
  void clearImmediateStop() { m_stoppedImmediately = false; }
  // Starts a new dispatch of this event from `target`, clearing what an earlier one left.
  void beginDispatch(Object* target);
  // Forgets everything a dispatch left (targets, phase, stop and default-prevented flags), so
  // that a sender may send this event again as new.
  void clearDispatch();

 protected:
  // The text form of a subclass: `[Name type="..." ... extra]`.
  std::string formatToString(const std::string& className, const std::string& extra = {}) const;

 private:
  std::string m_type;
  bool m_bubbles;
  bool m_cancelable;
  bool m_stopped = false;
  bool m_stoppedImmediately = false;
  bool m_defaultPrevented = false;
  Phase m_phase = Phase::None;
  Ref<Object> m_target;
  Ref<Object> m_currentTarget;
};

}  // namespace rt
