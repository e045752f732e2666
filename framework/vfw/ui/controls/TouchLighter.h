// Brightens display objects while the pointer (or a finger) is over them or presses them: a hover
// tint and a stronger press tint, both keeping the object's opacity, cleared when the pointer
// leaves. An object whose `enabled` flag is off is not tinted, though its tint is still cleared.
#pragma once

#include "rt/core/Event.h"
#include "rt/core/Object.h"
#include "rt/display/DisplayObject.h"
#include "rt/geom/ColorTransform.h"

namespace vfw::ui::controls {

class TouchLighter : public rt::Object {
 public:
  // Tints adding white times the amounts (0.08 and 0.14 add 20 and 35 to every channel).
  explicit TouchLighter(double hoverAmount = 0.08, double pressAmount = 0.14);

  // The hover and the press tint.
  rt::ColorTransform color;
  rt::ColorTransform downcolor;

  // Attaches the handlers to the object, weakly: to touch events on a phone, else to pointer
  // events.
  void setDisplay(rt::DisplayObject& dis);
  // Removes them and gives the object the identity colour transform.
  void removeDisplay(rt::DisplayObject& dis);

 private:
  void hoverHandler(rt::Event& event);
  void downHandler(rt::Event& event);
  void clearHandler(rt::Event& event);
  void tint(rt::Event& event, const rt::ColorTransform& with);
  // The four (event type, handler) pairs for this device.
  struct Binding {
    const char* type;
    void (TouchLighter::*handler)(rt::Event&);
  };
  static const Binding* bindings();
};

}  // namespace vfw::ui::controls
