// A pointer event: where it happened on the stage and in the target's coordinates, the object
// the pointer came from or went to (over, out, roll over, roll out), and the button state.
#pragma once

#include "rt/core/Event.h"
#include "rt/geom/Point.h"

namespace rt {

class InteractiveObject;

class MouseEvent : public Event {
 public:
  static constexpr const char* CLICK = "click";
  static constexpr const char* DOUBLE_CLICK = "doubleClick";
  static constexpr const char* MOUSE_DOWN = "mouseDown";
  static constexpr const char* MOUSE_UP = "mouseUp";
  static constexpr const char* MOUSE_MOVE = "mouseMove";
  static constexpr const char* MOUSE_OVER = "mouseOver";
  static constexpr const char* MOUSE_OUT = "mouseOut";
  static constexpr const char* MOUSE_WHEEL = "mouseWheel";
  static constexpr const char* ROLL_OVER = "rollOver";
  static constexpr const char* ROLL_OUT = "rollOut";

  MouseEvent(std::string type, bool bubbles = true, const Point& stagePoint = {},
             const Point& localPoint = {}, InteractiveObject* relatedObject = nullptr,
             bool buttonDown = false, int delta = 0);

  double stageX() const { return m_stage.x; }
  double stageY() const { return m_stage.y; }
  // The position in the target's coordinates.
  double localX() const { return m_local.x; }
  double localY() const { return m_local.y; }
  InteractiveObject* relatedObject() const { return m_related.get(); }
  bool buttonDown() const { return m_buttonDown; }
  int delta() const { return m_delta; }

  Ref<Event> clone() const override;
  std::string toString() const override;

 private:
  Point m_stage;
  Point m_local;
  Weak<InteractiveObject> m_related;
  bool m_buttonDown;
  int m_delta;
};

}  // namespace rt
