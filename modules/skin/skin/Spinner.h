// A waiting spinner: twelve dots on a ring, one bright with a fading trail behind it, that moves
// one place per frame over the clip's twelve frames and loops. Centred on its origin.
#pragma once

#include <cstdint>

#include "rt/display/MovieClip.h"

namespace skin {

class Spinner : public rt::MovieClip {
 public:
  static constexpr int DOTS = 12;
  // A spinner named "mc_loading" centred at (x, y) with the ring's radius and the dots' colour.
  Spinner(double x, double y, double radius, uint32_t color);
};

}  // namespace skin
