// A brown rabbit hops under an evening sky; completion at frame 89, where it stops.
#pragma once

#include "rt/display/MovieClip.h"

namespace ui {

class GachaRabbit2 : public rt::MovieClip {
 public:
  static constexpr int FRAMES = 89;
  GachaRabbit2();
};

}  // namespace ui
