#include "rt/display/Sprite.h"

#include "rt/core/ClassBuilder.h"

namespace rt {

Sprite::Sprite() : m_graphics(make<Graphics>()) {}
Sprite::~Sprite() = default;

Rectangle Sprite::contentBounds(bool withStrokes) const {
  return m_bounds.of(*m_graphics, withStrokes);
}

bool Sprite::hitTestContent(const Point& local, bool shapeFlag) const {
  // The bounds are a cheap first test that most points fail.
  if (!contentBounds(true).containsPoint(local)) return false;
  return !shapeFlag || m_graphics->hitTest(local.x, local.y, true);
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
