// The pointer and touch event classes.
#include "rt/core/ClassBuilder.h"
#include "rt/core/NumberText.h"
#include "rt/display/InteractiveObject.h"
#include "rt/display/MouseEvent.h"
#include "rt/display/TouchEvent.h"

namespace rt {

namespace {
// Shared by both toString methods, so mouse and touch events print their coordinates in the same
// form and order.
std::string position(const Point& stage, const Point& local) {
  return "stageX=" + numberToString(stage.x) + " stageY=" + numberToString(stage.y) +
         " localX=" + numberToString(local.x) + " localY=" + numberToString(local.y);
}
}  // namespace

// The third argument of the base is fixed at false, so callers cannot choose it and clone does not
// have to carry it over.
MouseEvent::MouseEvent(std::string type, bool bubbles, const Point& stagePoint,
                       const Point& localPoint, InteractiveObject* relatedObject, bool buttonDown,
                       int delta)
    : Event(std::move(type), bubbles, false),
      m_stage(stagePoint),
      m_local(localPoint),
      m_related(relatedObject),
      m_buttonDown(buttonDown),
      m_delta(delta) {}

// Rebuilds the event from its constructor arguments. A field added to the class must be passed
// here too, or copies lose it.
Ref<Event> MouseEvent::clone() const {
  return make<MouseEvent>(type(), bubbles(), m_stage, m_local, m_related.get(), m_buttonDown,
                          m_delta);
}

std::string MouseEvent::toString() const {
  return formatToString("MouseEvent", position(m_stage, m_local));
}

TouchEvent::TouchEvent(std::string type, bool bubbles, int touchPointID, bool isPrimaryTouchPoint,
                       const Point& stagePoint, const Point& localPoint,
                       InteractiveObject* relatedObject)
    : Event(std::move(type), bubbles, false),
      m_id(touchPointID),
      m_primary(isPrimaryTouchPoint),
      m_stage(stagePoint),
      m_local(localPoint),
      m_related(relatedObject) {}

// Carries the touch id and the primary flag as they were at creation; the flag is not worked out
// again.
Ref<Event> TouchEvent::clone() const {
  return make<TouchEvent>(type(), bubbles(), m_id, m_primary, m_stage, m_local, m_related.get());
}

// Puts the id before the coordinates, which tells apart fingers that are down together.
std::string TouchEvent::toString() const {
  return formatToString("TouchEvent",
                        "touchPointID=" + std::to_string(m_id) + " " + position(m_stage, m_local));
}

namespace {
// Initialising these two constants is what registers the classes, with Event as their base.
const ClassRegistration mouse = describe<MouseEvent>().base<Event>().runtimeClass().noFactory();
const ClassRegistration touch = describe<TouchEvent>().base<Event>().runtimeClass().noFactory();
}  // namespace

}  // namespace rt
