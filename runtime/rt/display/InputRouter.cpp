/*
 * Finds the object under a point by searching the display tree from the top down, then sends it
 * the events that the input calls for. Pointer and touch methods first bring the track's "over"
 * object up to date through trackTo, which sends the out and over events, and then send their own
 * event. The primary touch is passed on to the pointer methods after its touch events. Listeners
 * run in between, so targets are held by strong references during a call and by weak ones between
 * calls.
 */
#include "rt/display/InputRouter.h"

#include <vector>

#include "rt/core/KeyboardEvent.h"
#include "rt/core/Utf8.h"
#include "rt/display/MouseEvent.h"
#include "rt/display/Sprite.h"
#include "rt/display/Stage.h"
#include "rt/display/TextField.h"
#include "rt/display/TouchEvent.h"

namespace rt {

namespace {

// What a subtree answers to a point: nothing, its content (for the nearest container to claim),
// or an interactive target.
struct Hit {
  // A hit without a target means that content was struck which cannot take input itself, and the
  // caller decides who claims it.
  bool hit = false;
  InteractiveObject* target = nullptr;
};

bool contentHit(const DisplayObject& o, const Point& local) {
  // Bitmaps take pointer input on their whole box; vector drawings on their filled shape.
  return o.hitTestContent(local, !o.takesPointerOnBox());
}

// The point comes in the parent's coordinates and is mapped into the object's own before its
// children are asked, so each level undoes one matrix.
Hit hitAt(DisplayObject& o, const Point& parentPoint) {
  if (!o.visible()) return {};
  Point local = o.matrix().inverted().transformPoint(parentPoint);
  InteractiveObject* interactive = o.asInteractive();
  // Null when the object is not interactive or has its mouse input off; the cases below then let
  // the hit through.
  auto* claim = [&]() -> InteractiveObject* {
    return interactive && interactive->mouseEnabled() ? interactive : nullptr;
  }();
  if (DisplayObjectContainer* container = o.asContainer()) {
    const auto& children = container->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      // Away from its reach nothing in the child's subtree can be hit: pass it over unvisited.
      if (!(*it)->hitReach().contains(local)) continue;
      Hit h = hitAt(**it, local);
      if (!h.hit) continue;
      // The first child hit settles the matter for the whole container, whichever descendant was
      // struck. The container's own content is not tested after that.
      if (!container->mouseChildren()) {
        if (claim) return {true, claim};
        return {};  // neither the container nor its children take input: look below
      }
      if (h.target) return h;
      // With no claim possible, the search goes on with the siblings below the shape.
      if (!(*it)->asInteractive()) {
        if (claim) return {true, claim};  // a shape or bitmap counts for its container
        continue;
      }
      // An interactive child that takes no input itself: what lies below may be hit.
    }
  }
  // The object's own content lies beneath its children, so it is tested once none of them has
  // settled the hit.
  if (contentHit(o, local)) {
    if (!interactive) return {true, nullptr};
    if (claim) return {true, claim};
  }
  return {};
}

// The object and its ancestors, innermost first.
std::vector<Ref<InteractiveObject>> chain(InteractiveObject* o) {
  // Strong references keep the objects alive while listeners run between the sends of moveOver.
  // Ancestors that are not interactive are left out.
  std::vector<Ref<InteractiveObject>> c;
  for (DisplayObject* p = o; p; p = p->parent())
    if (auto* i = dynamic_cast<InteractiveObject*>(p)) c.push_back(rt::ref(i));
  return c;
}

bool inChain(const std::vector<Ref<InteractiveObject>>& c, const InteractiveObject* o) {
  for (const auto& r : c)
    if (r.get() == o) return true;
  return false;
}

constexpr InputRouter::Names kMouseNames{MouseEvent::MOUSE_OUT, MouseEvent::ROLL_OUT,
                                         MouseEvent::ROLL_OVER, MouseEvent::MOUSE_OVER};
constexpr InputRouter::Names kTouchNames{TouchEvent::TOUCH_OUT, TouchEvent::TOUCH_ROLL_OUT,
                                         TouchEvent::TOUCH_ROLL_OVER, TouchEvent::TOUCH_OVER};

}  // namespace

InteractiveObject& InputRouter::targetAt(double x, double y) const {
  Hit h = hitAt(m_stage, {x, y});
  return h.target ? *h.target : m_stage;
}

bool InputRouter::wantsHandCursor() const {
  // The lock gives null when nothing is under the pointer, and the cast and the test below carry
  // that through to false.
  Ref<InteractiveObject> over = m_pointer.over.lock();
  auto* sprite = dynamic_cast<Sprite*>(over.get());
  return sprite && sprite->showsHandCursor();
}

void InputRouter::send(InteractiveObject& target, const char* type, bool bubbles, const Point& p,
                       int touchId, InteractiveObject* related, int delta) {
  Point local = target.globalToLocal(p);
  // A negative id marks pointer input; the pointer methods pass -1.
  if (touchId < 0)
    target.dispatchEvent(make<MouseEvent>(type, bubbles, p, local, related, m_buttonDown, delta));
  else
    target.dispatchEvent(
        make<TouchEvent>(type, bubbles, touchId, touchId == m_primaryTouch, p, local, related));
}

void InputRouter::moveOver(Track& track, InteractiveObject* target, const Point& p,
                           const Names& names, int touchId) {
  Ref<InteractiveObject> old = track.over.lock();
  // Moving within the same object sends no out or over events.
  if (old.get() == target) return;
  // Stored before the events go out, so input that a listener feeds in already starts from the new
  // target.
  track.over = target;
  auto oldChain = chain(old.get());
  auto newChain = chain(target);
  if (old) {
    send(*old, names.out, true, p, touchId, target);
    // For siblings A and B in a parent P, the chains are A P stage and B P stage. A gets the
    // roll-out and B the roll-over; P and the stage are in both chains and get neither.
    for (const auto& o : oldChain)
      if (!inChain(newChain, o.get())) send(*o, names.rollOut, false, p, touchId, target);
  }
  // The target is null when a finger is lifted; the old object then gets its out events and
  // nothing is entered.
  if (target) {
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it)
      if (!inChain(oldChain, it->get())) send(**it, names.rollOver, false, p, touchId, old.get());
    send(*target, names.over, true, p, touchId, old.get());
  }
}

Ref<InteractiveObject> InputRouter::trackTo(Track& track, double x, double y, const Names& names,
                                            int touchId) {
  Ref<InteractiveObject> target = rt::ref(&targetAt(x, y));
  moveOver(track, target.get(), {x, y}, names, touchId);
  return target;
}

Ref<InteractiveObject> InputRouter::keyTarget() const {
  return m_stage.focus() ? rt::ref(m_stage.focus()) : rt::ref<InteractiveObject>(&m_stage);
}

void InputRouter::pointerMove(double x, double y) {
  m_stage.setPointerPosition(x, y);
  Ref<InteractiveObject> target = trackTo(m_pointer, x, y, kMouseNames, -1);
  send(*target, MouseEvent::MOUSE_MOVE, true, {x, y}, -1);
}

void InputRouter::pointerDown(double x, double y) {
  m_stage.setPointerPosition(x, y);
  Ref<InteractiveObject> target = trackTo(m_pointer, x, y, kMouseNames, -1);
  // Set after the tracking, so out and over events sent on the way still report the button as up,
  // while the mouse-down event reports it as down.
  m_buttonDown = true;
  m_pointer.press = target.get();
  // Pressing anything other than an editable field leaves the focus where it was.
  if (auto* field = dynamic_cast<TextField*>(target.get()); field && field->editable())
    m_stage.setFocus(field);
  send(*target, MouseEvent::MOUSE_DOWN, true, {x, y}, -1);
}

void InputRouter::pointerUp(double x, double y) {
  m_stage.setPointerPosition(x, y);
  Ref<InteractiveObject> target = trackTo(m_pointer, x, y, kMouseNames, -1);
  // Out and over events sent by the tracking above still report the button as down; mouse-up and
  // click report it as up.
  m_buttonDown = false;
  Ref<InteractiveObject> pressed = m_pointer.press.lock();
  // Cleared before the events, with the pressed object kept in a local for the comparison. A
  // release without a press finds null there and makes no click.
  m_pointer.press = nullptr;
  send(*target, MouseEvent::MOUSE_UP, true, {x, y}, -1);
  if (pressed == target) send(*target, MouseEvent::CLICK, true, {x, y}, -1);
}

void InputRouter::wheel(double x, double y, int delta) {
  Ref<InteractiveObject> target = rt::ref(&targetAt(x, y));
  if (target->mouseWheelEnabled())
    send(*target, MouseEvent::MOUSE_WHEEL, true, {x, y}, -1, nullptr, delta);
}

void InputRouter::touchBegin(int id, double x, double y) {
  // Primary status is not handed on: if fingers 4 and 7 are down and 4 lifts, 7 stays secondary,
  // and so does a new finger until all have lifted.
  if (m_touches.empty()) m_primaryTouch = id;
  Track& track = m_touches[id];
  Ref<InteractiveObject> target = trackTo(track, x, y, kTouchNames, id);
  track.press = target.get();
  send(*target, TouchEvent::TOUCH_BEGIN, true, {x, y}, id);
  if (id == m_primaryTouch) pointerDown(x, y);
}

void InputRouter::touchMove(int id, double x, double y) {
  auto it = m_touches.find(id);
  // Moves and ends of a touch that never began, or has already ended, are ignored.
  if (it == m_touches.end()) return;
  Ref<InteractiveObject> target = trackTo(it->second, x, y, kTouchNames, id);
  send(*target, TouchEvent::TOUCH_MOVE, true, {x, y}, id);
  if (id == m_primaryTouch) pointerMove(x, y);
}

void InputRouter::touchEnd(int id, double x, double y) {
  auto it = m_touches.find(id);
  if (it == m_touches.end()) return;
  Ref<InteractiveObject> target = trackTo(it->second, x, y, kTouchNames, id);
  Ref<InteractiveObject> pressed = it->second.press.lock();
  send(*target, TouchEvent::TOUCH_END, true, {x, y}, id);
  if (pressed == target) send(*target, TouchEvent::TOUCH_TAP, true, {x, y}, id);
  // The lifted point leaves what it was over.
  moveOver(m_touches[id], nullptr, {x, y}, kTouchNames, id);
  // Erased by id, not through the iterator, which a listener could have made stale by changing the
  // map.
  m_touches.erase(id);
  // Reset only now, so all touch events of this finger, the leaving ones included, still carry the
  // primary flag.
  if (id == m_primaryTouch) {
    m_primaryTouch = -1;
    pointerUp(x, y);
  }
}

void InputRouter::keyDown(uint32_t keyCode, uint32_t charCode) {
  // Chosen once, before listeners run: if one of them moves the focus, the character still goes to
  // the field that had it.
  Ref<InteractiveObject> target = keyTarget();
  bool proceed = target->dispatchEvent(
      make<KeyboardEvent>(KeyboardEvent::KEY_DOWN, true, false, keyCode, charCode));
  auto* field = dynamic_cast<TextField*>(target.get());
  if (!proceed || !field || !field->editable()) return;
  if (keyCode == 8) {
    field->eraseLast();
  } else if (charCode >= 32) {
    // Codes below 32 are control characters and are not typed, nor is the default 0. Others become
    // UTF-8: code 233 turns into two bytes.
    std::string typed;
    appendUtf8(typed, charCode);
    field->typeText(typed);
  }
}

void InputRouter::keyUp(uint32_t keyCode, uint32_t charCode) {
  // Looked up afresh, so a key-up can reach another object than its key-down when the focus moved
  // in between.
  Ref<InteractiveObject> target = keyTarget();
  target->dispatchEvent(make<KeyboardEvent>(KeyboardEvent::KEY_UP, true, false, keyCode, charCode));
}

}  // namespace rt
