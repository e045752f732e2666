// The egg background: a glowing egg that cracks open over a dark hole ("mc_hole") with a
// twinkling star ("mc_star"); it plays by itself and stops at frame 46 with completion.
#pragma once

#include "rt/display/MovieClip.h"

namespace ui {

class EggBg : public rt::MovieClip {
 public:
  static constexpr int FRAMES = 46;
  rt::Ref<rt::MovieClip> mc_hole;
  rt::Ref<rt::MovieClip> mc_star;
  EggBg();
};

}  // namespace ui
