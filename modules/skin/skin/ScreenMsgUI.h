// The skin of screen messages ("skin.ScreenMsgUI"): a translucent dark plate with a thin gilded
// edge holding the one-line rich-text content "text_content" in light text, centred; the plate
// starts at the origin.
#pragma once

#include "rt/display/MovieClip.h"

namespace skin {

class ScreenMsgUI : public rt::MovieClip {
 public:
  static constexpr double WIDTH = 560;
  static constexpr double HEIGHT = 64;
  ScreenMsgUI();
};

}  // namespace skin
