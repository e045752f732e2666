// The skin of the waiting panel ("skin.WaitingPanelUI"): a small card with the spinner
// "mc_loading" above the rich-text content "text_content"; the card starts at the origin.
#pragma once

#include "rt/display/MovieClip.h"

namespace skin {

class WaitingPanelUI : public rt::MovieClip {
 public:
  static constexpr double WIDTH = 420;
  static constexpr double HEIGHT = 220;
  WaitingPanelUI();
};

}  // namespace skin
