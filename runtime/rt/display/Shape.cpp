#include "rt/display/Shape.h"

#include "rt/core/ClassBuilder.h"

namespace rt {

Shape::Shape() : m_graphics(make<Graphics>()) {}
Shape::~Shape() = default;

Rectangle Shape::contentBounds(bool withStrokes) const {
  return withStrokes ? m_graphics->getBounds() : m_graphics->getRect();
}

bool Shape::hitTestContent(const Point& local, bool shapeFlag) const {
  if (!shapeFlag) return contentBounds(true).containsPoint(local);
  return m_graphics->hitTest(local.x, local.y, true);
}

namespace {
const ClassRegistration registration =
    describe<Shape>().base<DisplayObject>().kind(ClassKind::Shape).runtimeClass();
}

}  // namespace rt
