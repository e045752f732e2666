// An axis-aligned rectangle: top-left corner and size. A rectangle with a width or height of 0 or
// less is empty.
#pragma once

#include <algorithm>

#include "rt/geom/Point.h"

namespace rt {

struct Rectangle {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  double left() const { return x; }
  double top() const { return y; }
  double right() const { return x + width; }
  double bottom() const { return y + height; }
  bool isEmpty() const { return !(width > 0) || !(height > 0); }
  bool contains(double px, double py) const {
    return px >= x && px < right() && py >= y && py < bottom();
  }
  bool containsPoint(const Point& p) const { return contains(p.x, p.y); }
  bool containsRect(const Rectangle& r) const {
    return !r.isEmpty() && r.x >= x && r.y >= y && r.right() <= right() && r.bottom() <= bottom();
  }
  bool intersects(const Rectangle& r) const { return !intersection(r).isEmpty(); }

  // The overlap; empty (all zero) when there is none.
  Rectangle intersection(const Rectangle& r) const {
    double l = std::max(x, r.x), t = std::max(y, r.y);
    double rr = std::min(right(), r.right()), b = std::min(bottom(), r.bottom());
    if (rr <= l || b <= t) return {};
    return {l, t, rr - l, b - t};
  }
  // The smallest rectangle holding both; an empty side is ignored.
  Rectangle unite(const Rectangle& r) const {
    if (isEmpty()) return r;
    if (r.isEmpty()) return *this;
    double l = std::min(x, r.x), t = std::min(y, r.y);
    return {l, t, std::max(right(), r.right()) - l, std::max(bottom(), r.bottom()) - t};
  }
  void offset(double dx, double dy) {
    x += dx;
    y += dy;
  }
  void inflate(double dx, double dy) {
    x -= dx;
    y -= dy;
    width += 2 * dx;
    height += 2 * dy;
  }
  bool operator==(const Rectangle&) const = default;
};

}  // namespace rt
