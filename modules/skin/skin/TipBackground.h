// The tips' stretchable background ("skin.TipBackground"): a small dark plate with a gilded edge
// whose nine-slice centre rectangle leaves 16-pixel borders, so it stretches to any tip's size.
#pragma once

#include "rt/display/MovieClip.h"

namespace skin {

class TipBackground : public rt::MovieClip {
 public:
  static constexpr double SIZE = 48;
  static constexpr double BORDER = 16;
  TipBackground();
};

}  // namespace skin
