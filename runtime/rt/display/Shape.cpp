/*
 * Gives a vector drawing its place as a display object: bounds and hit tests go through m_bounds,
 * which is handed the drawing on each call.
 */
#include "rt/display/Shape.h"

#include "rt/core/ClassBuilder.h"

namespace rt {

Shape::Shape() : m_graphics(make<Graphics>()) {}
Shape::~Shape() = default;

Rectangle Shape::contentBounds(bool withStrokes) const {
  return m_bounds.of(*m_graphics, withStrokes);
}

bool Shape::hitTestContent(const Point& local, bool shapeFlag) const {
  return m_bounds.hits(*m_graphics, local, shapeFlag);
}

// Calls watchBounds() on the drawing before the base class works out the reach.
HitBox Shape::reachInOwnSpace() const {
  m_graphics->watchBounds();
  return DisplayObject::reachInOwnSpace();
}

namespace {
const ClassRegistration registration =
    describe<Shape>().base<DisplayObject>().kind(ClassKind::Shape).runtimeClass();
}

}  // namespace rt
