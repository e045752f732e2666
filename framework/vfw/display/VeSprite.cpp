/*
 * Keeps each listener in two places, the record book and the base sprite's own registration, and
 * changes both together so that listeners can later be dropped without the caller naming them. A
 * drag lives between startMoveDrag, which fixes the offset and the box, and endDrag, which takes
 * the handler off the stage; in between, pointer moves on that stage reposition the sprite.
 * dispose tears down both before it leaves the parent.
 */
#include "vfw/display/VeSprite.h"

#include <utility>
#include <vector>

#include "rt/core/ClassBuilder.h"
#include "vfw/utils/Pointer.h"

namespace vfw::display {

namespace {

// A listener bound to a display object's member, held weakly; any other listener unchanged.
rt::Fn withoutOwnership(rt::Fn listener) {
  if (dynamic_cast<rt::DisplayObject*>(listener.owner())) return listener.weakened();
  return listener;
}

// Flips a negative extent so that the box covers the same area with a positive one.
void normalise(double& origin, double& extent) {
  // An origin of 100 with an extent of -40 becomes 60 with 40.
  if (extent < 0) {
    origin += extent;
    extent = -extent;
  }
}

}  // namespace

VeSprite::VeSprite() = default;
VeSprite::~VeSprite() = default;

void VeSprite::addEventListener(std::string_view type, rt::Fn listener, bool useCapture,
                                int priority, bool useWeakReference) {
  if (!listener) return;
  listener = withoutOwnership(std::move(listener));
  _events.add(type, listener);
  rt::Sprite::addEventListener(type, std::move(listener), useCapture, priority, useWeakReference);
}

void VeSprite::removeEventListener(std::string_view type, const rt::Fn& listener, bool useCapture) {
  _events.remove(type, listener);
  rt::Sprite::removeEventListener(type, listener, useCapture);
}

void VeSprite::removeAllEventListener() {
  // The walk goes over the records taken out: removal changes the book, and an overriding
  // removeEventListener may too.
  _events.drain([this](std::string_view type, const rt::Fn& listener) {
    // Records carry no phase, so the listener has to be taken off in both.
    removeEventListener(type, listener, false);
    removeEventListener(type, listener, true);
  });
}

void VeSprite::removeEventType(std::string_view type) {
  for (const rt::Fn& listener : _events.listenersOf(type))
    removeEventListener(type, listener, false);
}

bool VeSprite::hasRecord(std::string_view type, const rt::Fn& listener) const {
  return _events.contains(type, listener);
}

size_t VeSprite::recordCount() const {
  return _events.size();
}

void VeSprite::move(double dx, double dy) {
  moveTo(x() + dx, y() + dy);
}

void VeSprite::moveTo(double x, double y) {
  setX(x);
  setY(y);
}

void VeSprite::moveToGlobal(double x, double y) {
  rt::Point p{x, y};
  if (stage() && parent()) p = parent()->globalToLocal(p);
  moveTo(p.x, p.y);
}

void VeSprite::moveToTarget(const rt::DisplayObject& target, double dis, double floatX,
                            double floatY) {
  utils::Pointer::Display2Point(*this, {target.x() + floatX, target.y() + floatY}, dis);
}

void VeSprite::startMoveDrag(bool lockCenter, rt::Rectangle* bounds, int lockDragX, int lockDragY) {
  if (bounds) {
    normalise(bounds->x, bounds->width);
    normalise(bounds->y, bounds->height);
  }
  rt::Stage* onStage = stage();
  if (!onStage) return;
  if (lockCenter) {
    dragX = dragY = 0;
  } else if (lockDragX == 0 && lockDragY == 0) {
    // With the sprite at x 50 and the pointer at 30 the offset is 20, so moving the pointer to 80
    // puts the sprite at 100 instead of making it jump to the pointer.
    dragX = x() - parent()->mouseX();
    dragY = y() - parent()->mouseY();
  } else {
    // One non-zero lock is enough to use both: (5, 0) gives the offset 5 and 0, not a measured y.
    dragX = lockDragX;
    dragY = lockDragY;
  }
  // A copy is kept, so later changes to the caller's rectangle have no effect; without bounds the
  // box of an earlier drag is cleared.
  dragBounds = bounds ? std::optional(*bounds) : std::nullopt;
  if (m_dragStage.get() != onStage) endDrag();
  onStage->addEventListener(rt::MouseEvent::MOUSE_MOVE, rt::Fn::weak(this, &VeSprite::onDragMove),
                            false, 0, true);
  m_dragStage = onStage;
}

void VeSprite::onDragMove(rt::MouseEvent& event) {
  // The handler sits on the stage, so it can still run after the sprite has left; without a parent
  // there is no space to convert the pointer into.
  if (!stage() || !parent()) return;
  rt::Point pointer = parent()->globalToLocal({event.stageX(), event.stageY()});
  double nx = pointer.x + dragX;
  double ny = pointer.y + dragY;
  if (dragBounds) {
    const rt::Rectangle& box = *dragBounds;
    // The limits hold the position, not the outline: with a box from 0 to 100, 130 becomes 100,
    // and the sprite's own width may reach past the edge.
    if (nx < box.x)
      nx = box.x;
    else if (nx > box.right())
      nx = box.right();
    if (ny < box.y)
      ny = box.y;
    else if (ny > box.bottom())
      ny = box.bottom();
  }
  moveTo(nx, ny);
}

void VeSprite::stopMoveDrag() {
  if (stage()) endDrag();
}

void VeSprite::endDrag() {
  if (rt::Ref<rt::Stage> dragStage = m_dragStage.lock())
    dragStage->removeEventListener(rt::MouseEvent::MOUSE_MOVE,
                                   rt::Fn::weak(this, &VeSprite::onDragMove));
  m_dragStage = nullptr;
}

void VeSprite::removeFromStage() {
  if (parent()) parent()->removeChild(*this);
}

void VeSprite::dispose() {
  rt::Ref<VeSprite> self = rt::ref(this);  // leaving the parent may drop the last reference
  removeAllEventListener();
  endDrag();  // also when the sprite left the stage it was dragging on
  removeFromStage();
  // A disposed VeSprite child removes itself from this container, so the children are first
  // gathered with references of their own; disposing them inside the walk would change the list
  // under it.
  std::vector<rt::Ref<rt::DisplayObject>> disposable;
  for (const rt::Ref<rt::DisplayObject>& child : children())
    if (dynamic_cast<interfaces::IDispose*>(child.get())) disposable.push_back(child);
  for (const rt::Ref<rt::DisplayObject>& child : disposable)
    dynamic_cast<interfaces::IDispose&>(*child).dispose();
}

void VeSprite::setScale(double num) {
  setScaleX(num);
  setScaleY(num);
}

namespace {
const rt::ClassRegistration registration = rt::describe<VeSprite>()
                                               .base<rt::Sprite>()
                                               .field("dragX", &VeSprite::dragX)
                                               .field("dragY", &VeSprite::dragY);
}

}  // namespace vfw::display
