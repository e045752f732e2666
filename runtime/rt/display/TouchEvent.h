// A touch event: which touch point, whether it is the primary one, and where it happened.
#pragma once

#include "rt/core/Event.h"
#include "rt/geom/Point.h"

namespace rt {

class InteractiveObject;

class TouchEvent : public Event {
 public:
  static constexpr const char* TOUCH_BEGIN = "touchBegin";
  static constexpr const char* TOUCH_END = "touchEnd";
  static constexpr const char* TOUCH_MOVE = "touchMove";
  static constexpr const char* TOUCH_TAP = "touchTap";
  static constexpr const char* TOUCH_OVER = "touchOver";
  static constexpr const char* TOUCH_OUT = "touchOut";
  static constexpr const char* TOUCH_ROLL_OVER = "touchRollOver";
  static constexpr const char* TOUCH_ROLL_OUT = "touchRollOut";

  TouchEvent(std::string type, bool bubbles = true, int touchPointID = 0,
             bool isPrimaryTouchPoint = true, const Point& stagePoint = {},
             const Point& localPoint = {}, InteractiveObject* relatedObject = nullptr);

  int touchPointID() const { return m_id; }
  bool isPrimaryTouchPoint() const { return m_primary; }
  double stageX() const { return m_stage.x; }
  double stageY() const { return m_stage.y; }
  double localX() const { return m_local.x; }
  double localY() const { return m_local.y; }
  InteractiveObject* relatedObject() const { return m_related.get(); }

  Ref<Event> clone() const override;
  std::string toString() const override;

 private:
  int m_id;
  bool m_primary;
  Point m_stage;
  Point m_local;
  Weak<InteractiveObject> m_related;
};

}  // namespace rt
