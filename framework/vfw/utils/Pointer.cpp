/*
 * Computes single steps along a straight line and collects marker children of a container by name
 * prefix. Display2Point feeds a display object's position through Point2Point and writes the
 * result back, so repeated calls walk it to the target.
 */
#include "vfw/utils/Pointer.h"

#include <cmath>
#include <vector>

namespace vfw::utils {

rt::Point Pointer::Point2Point(const rt::Point& point, const rt::Point& targetPoint,
                               double length) {
  double d = rt::Point::distance(point, targetPoint);
  // This also catches two equal points, so the division below never has a zero distance.
  if (d <= std::abs(length)) return targetPoint;
  // From (0,0) to (30,40) the distance is 50; a length of 10 gives k = 0.2 and the point (6,8).
  double k = length / d;
  return {point.x + k * (targetPoint.x - point.x), point.y + k * (targetPoint.y - point.y)};
}

void Pointer::Display2Point(rt::DisplayObject& dis, const rt::Point& targetPoint, double length) {
  rt::Point next = Point2Point({dis.x(), dis.y()}, targetPoint, length);
  dis.setX(next.x);
  dis.setY(next.y);
}

std::map<std::string, rt::Point> Pointer::pickUpPoint(rt::DisplayObjectContainer& target,
                                                      std::string_view preName, bool remove) {
  std::map<std::string, rt::Point> points;
  std::vector<rt::Ref<rt::DisplayObject>> matched;
  for (const rt::Ref<rt::DisplayObject>& child : target.children()) {
    if (!child->name().starts_with(preName)) continue;
    // When two children share a name, the later one's position stays in the map, yet both are
    // removed.
    points[child->name()] = {child->x(), child->y()};
    matched.push_back(child);
  }
  // Removal waits until the walk is over, because it changes the child list being iterated. The
  // references in matched keep the children alive meanwhile, and the parent test skips one that
  // has already left the container.
  if (remove)
    for (const rt::Ref<rt::DisplayObject>& child : matched)
      if (child->parent() == &target) target.removeChild(*child);
  return points;
}

}  // namespace vfw::utils
