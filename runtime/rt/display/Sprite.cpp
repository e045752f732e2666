#include "rt/display/Sprite.h"

#include "rt/core/ClassBuilder.h"

namespace rt {

Sprite::Sprite() : m_graphics(make<Graphics>()) {}
Sprite::~Sprite() = default;

Rectangle Sprite::contentBounds(bool withStrokes) const {
  return withStrokes ? m_graphics->getBounds() : m_graphics->getRect();
}

bool Sprite::hitTestContent(const Point& local, bool shapeFlag) const {
  if (!shapeFlag) return contentBounds(true).containsPoint(local);
  return m_graphics->hitTest(local.x, local.y, true);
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
