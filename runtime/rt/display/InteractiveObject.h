// A display object that can be the target of pointer, touch and key input.
#pragma once

#include "rt/display/DisplayObject.h"

namespace rt {

class InteractiveObject : public DisplayObject {
 public:
  InteractiveObject* asInteractive() override { return this; }
  // Whether pointer and touch input may target this object (its children decide for themselves).
  bool mouseEnabled() const { return m_mouseEnabled; }
  void setMouseEnabled(bool v) { m_mouseEnabled = v; }
  // Whether wheel input reaches the object.
  bool mouseWheelEnabled() const { return m_mouseWheelEnabled; }
  void setMouseWheelEnabled(bool v) { m_mouseWheelEnabled = v; }
  // Whether double clicks are reported.
  bool doubleClickEnabled() const { return m_doubleClickEnabled; }
  void setDoubleClickEnabled(bool v) { m_doubleClickEnabled = v; }
  // Whether the object takes part in keyboard focus travel.
  bool tabEnabled() const { return m_tabEnabled; }
  void setTabEnabled(bool v) { m_tabEnabled = v; }

 private:
  bool m_mouseEnabled = true;
  bool m_mouseWheelEnabled = true;
  bool m_doubleClickEnabled = false;
  bool m_tabEnabled = false;
};

}  // namespace rt
