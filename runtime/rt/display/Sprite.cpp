/*
 * Adds a drawing of its own to a container. The content bounds and hit test here cover that
 * drawing alone, through m_bounds, and the class registration exposes the two button settings as
 * properties.
 */
#include "rt/display/Sprite.h"

#include "rt/core/ClassBuilder.h"

namespace rt {

Sprite::Sprite() : m_graphics(make<Graphics>()) {}
Sprite::~Sprite() = default;

Rectangle Sprite::contentBounds(bool withStrokes) const {
  return m_bounds.of(*m_graphics, withStrokes);
}

bool Sprite::hitTestContent(const Point& local, bool shapeFlag) const {
  return m_bounds.hits(*m_graphics, local, shapeFlag);
}

// Calls watchBounds() on the drawing first, then leaves the result to the container's version.
HitBox Sprite::reachInOwnSpace() const {
  m_graphics->watchBounds();
  return DisplayObjectContainer::reachInOwnSpace();
}

namespace {
const ClassRegistration registration =
    describe<Sprite>()
        .base<DisplayObjectContainer>()
        .kind(ClassKind::Sprite)
        .runtimeClass()
        .property("buttonMode", &Sprite::buttonMode, &Sprite::setButtonMode)
        .property("useHandCursor", &Sprite::useHandCursor, &Sprite::setUseHandCursor);
}

}  // namespace rt
