// The text tip's face ("skin.TextTipUI"): the light rich-text field "text_text", up to 320 pixels
// wide, that the tip sizes to its text.
#pragma once

#include "rt/display/MovieClip.h"

namespace skin {

class TextTipUI : public rt::MovieClip {
 public:
  static constexpr double WIDTH = 320;
  TextTipUI();
};

}  // namespace skin
