/*
 * Tints display objects in answer to pointer or touch events. setDisplay attaches four handlers
 * from a device table; over and release lead to the hover tint, press to the stronger one, out to
 * the clearing. The lighter keeps no list of its objects: each handler takes the object from the
 * event, so one lighter can serve many.
 */
#include "vfw/ui/controls/TouchLighter.h"

#include "common/utils/MobiTools.h"
#include "rt/core/ClassBuilder.h"
#include "rt/display/MouseEvent.h"
#include "rt/display/TouchEvent.h"
#include "vfw/utils/Colorator.h"

namespace vfw::ui::controls {

namespace {

// The object the handler is attached to, not a child under the pointer. The unchecked cast holds
// because setDisplay attaches only to display objects.
rt::DisplayObject& displayOf(const rt::Event& event) {
  return *static_cast<rt::DisplayObject*>(event.currentTarget());
}

// False only for an object whose class declares an `enabled` flag that is off.
bool enabledOrUnflagged(const rt::DisplayObject& dis) {
  // typeid of the reference gives the object's actual class, so a flag declared by a subclass is
  // found.
  const rt::Field* field = rt::classOfType(typeid(dis)).field("enabled");
  return !field || field->get(dis).toBoolean();
}

}  // namespace

TouchLighter::TouchLighter(double hoverAmount, double pressAmount)
    : color(utils::Colorator::createColorTrans(0xFFFFFF, hoverAmount)),
      downcolor(utils::Colorator::createColorTrans(0xFFFFFF, pressAmount)) {}

// Release maps to the hover tint because the pointer is then still over the object. Both tables
// need four rows, the count that the loops in setDisplay and removeDisplay run to.
const TouchLighter::Binding* TouchLighter::bindings() {
  static const Binding touch[4] = {{rt::TouchEvent::TOUCH_OVER, &TouchLighter::hoverHandler},
                                   {rt::TouchEvent::TOUCH_BEGIN, &TouchLighter::downHandler},
                                   {rt::TouchEvent::TOUCH_END, &TouchLighter::hoverHandler},
                                   {rt::TouchEvent::TOUCH_OUT, &TouchLighter::clearHandler}};
  static const Binding mouse[4] = {{rt::MouseEvent::MOUSE_OVER, &TouchLighter::hoverHandler},
                                   {rt::MouseEvent::MOUSE_DOWN, &TouchLighter::downHandler},
                                   {rt::MouseEvent::MOUSE_UP, &TouchLighter::hoverHandler},
                                   {rt::MouseEvent::MOUSE_OUT, &TouchLighter::clearHandler}};
  return common::utils::MobiTools::isMobi() ? touch : mouse;
}

void TouchLighter::setDisplay(rt::DisplayObject& dis) {
  const Binding* b = bindings();
  for (int i = 0; i < 4; ++i)
    dis.addEventListener(b[i].type, rt::Fn::weak(this, b[i].handler), false, 0, true);
}

void TouchLighter::removeDisplay(rt::DisplayObject& dis) {
  // Picks the table anew, so isMobi has to answer as it did in setDisplay for the event types to
  // match.
  const Binding* b = bindings();
  for (int i = 0; i < 4; ++i) dis.removeEventListener(b[i].type, rt::Fn::weak(this, b[i].handler));
  dis.setColorTransform(utils::Colorator::emptyColorTrans());
}

void TouchLighter::hoverHandler(rt::Event& event) {
  tint(event, color);
}

void TouchLighter::downHandler(rt::Event& event) {
  tint(event, downcolor);
}

void TouchLighter::tint(rt::Event& event, const rt::ColorTransform& with) {
  rt::DisplayObject& dis = displayOf(event);
  if (!enabledOrUnflagged(dis)) return;
  // Works on a copy, since the stored tint is shared by all objects; an object at alpha 0.5 gets
  // the tint with an alpha multiplier of 0.5.
  rt::ColorTransform ct = with;
  ct.alphaMultiplier = dis.alpha();
  dis.setColorTransform(ct);
}

void TouchLighter::clearHandler(rt::Event& event) {
  rt::DisplayObject& dis = displayOf(event);
  // Read before the transform is replaced, because that brings its own alpha multiplier, and
  // written back afterwards.
  const double alpha = dis.alpha();
  dis.setColorTransform(utils::Colorator::emptyColorTrans());
  dis.setAlpha(alpha);
}

namespace {
const rt::ClassRegistration registration = rt::describe<TouchLighter>();
}  // namespace

}  // namespace vfw::ui::controls
