// Easing curves for tweens: each maps the elapsed fraction of a tween (0 to 1) to the fraction of
// the distance covered, with 0 at 0 and exactly 1 at 1.
#pragma once

namespace rt::easing {

using Curve = double (*)(double);

// Constant speed.
inline double linear(double t) {
  return t;
}

// Fast start, slowing to a stop: 1 - (1 - t)^3.
inline double cubicOut(double t) {
  double r = 1 - t;
  return 1 - r * r * r;
}

}  // namespace rt::easing
