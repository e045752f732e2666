// Stepwise movement towards a point, and the marker points ("point_" parts) of artwork.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "rt/display/DisplayObjectContainer.h"
#include "rt/geom/Point.h"

namespace vfw::utils {

class Pointer {
 public:
  // One step of `length` from `point` towards `targetPoint`: the target itself when it lies
  // within reach (no further than |length|), else the point at `length` on the line towards it
  // (a negative length steps away).
  static rt::Point Point2Point(const rt::Point& point, const rt::Point& targetPoint, double length);
  // Moves `dis` by one such step from its position.
  static void Display2Point(rt::DisplayObject& dis, const rt::Point& targetPoint, double length);
  // The direct children of `target` whose names begin with `preName`, by name, each as the point
  // of its position; with `remove` they are then taken out of the container.
  static std::map<std::string, rt::Point> pickUpPoint(rt::DisplayObjectContainer& target,
                                                      std::string_view preName = "point_",
                                                      bool remove = true);
};

}  // namespace vfw::utils
