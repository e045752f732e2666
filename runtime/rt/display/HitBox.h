// A closed box that holds every point at which pointer input could hit a subtree, used by the hit
// test to pass over subtrees away from the point. It may be empty (nothing can be hit) or reach
// to infinity (the hit test must always look), and it may be larger than the drawn bounds: it
// only has to be large enough.
#pragma once

#include <algorithm>
#include <limits>

#include "rt/geom/Matrix.h"
#include "rt/geom/Point.h"
#include "rt/geom/Rectangle.h"

namespace rt {

struct HitBox {
  static constexpr double kInf = std::numeric_limits<double>::infinity();

  double left = kInf;
  double top = kInf;
  double right = -kInf;
  double bottom = -kInf;

  static HitBox empty() { return {}; }
  static HitBox unbounded() { return {-kInf, -kInf, kInf, kInf}; }
  // The box of a content rectangle as hit tests read it (x <= px < right): empty for an empty
  // rectangle, which no point hits, unbounded for one with coordinates that are not finite.
  static HitBox of(const Rectangle& r);

  bool isEmpty() const { return !(left <= right && top <= bottom); }
  // A point that is not a number lies in no box; hit tests never hit one either.
  bool contains(const Point& p) const {
    return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
  }
  void unite(const HitBox& o) {
    left = std::min(left, o.left);
    top = std::min(top, o.top);
    right = std::max(right, o.right);
    bottom = std::max(bottom, o.bottom);
  }
  // The box in the parent's coordinates of an object placed by `m`: it holds every parent point
  // that the hit test, which maps points through m.inverted(), takes into this box. Rounding is
  // covered by a margin; a transform too ill-conditioned for that margin gives an unbounded box.
  HitBox under(const Matrix& m) const;
};

}  // namespace rt
