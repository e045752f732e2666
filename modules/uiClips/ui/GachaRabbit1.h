// A white rabbit hops under a blue sky; completion at frame 90, where it stops.
#pragma once

#include "rt/display/MovieClip.h"

namespace ui {

class GachaRabbit1 : public rt::MovieClip {
 public:
  static constexpr int FRAMES = 90;
  GachaRabbit1();
};

}  // namespace ui
