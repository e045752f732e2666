// The game-style waiting panel's skin ("skin.VSGWaitingPanelUI"): a translucent dark plate with a
// gilded spinner "mc_loading" above the light rich-text content "text_content"; the plate starts
// at the origin.
#pragma once

#include "rt/display/MovieClip.h"

namespace skin {

class VSGWaitingPanelUI : public rt::MovieClip {
 public:
  static constexpr double WIDTH = 260;
  static constexpr double HEIGHT = 200;
  VSGWaitingPanelUI();
};

}  // namespace skin
