#include "rt/display/Shape.h"

#include "rt/core/ClassBuilder.h"

namespace rt {

Shape::Shape() : m_graphics(make<Graphics>()) {}
Shape::~Shape() = default;

Rectangle Shape::contentBounds(bool withStrokes) const {
  return m_bounds.of(*m_graphics, withStrokes);
}

bool Shape::hitTestContent(const Point& local, bool shapeFlag) const {
  // The bounds are a cheap first test that most points fail.
  if (!contentBounds(true).containsPoint(local)) return false;
  return !shapeFlag || m_graphics->hitTest(local.x, local.y, true);
}

namespace {
const ClassRegistration registration =
    describe<Shape>().base<DisplayObject>().kind(ClassKind::Shape).runtimeClass();
}

}  // namespace rt
