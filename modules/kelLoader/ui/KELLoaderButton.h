// The artwork of the loader screen's buttons: an animated clip with one frame per button state
// (labelled "normal", "hover", "down", "selected", "disabled", in that order), each frame drawing
// the button's rounded face in that state's colours under the label field "text_text".
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "rt/display/MovieClip.h"

namespace ui {

// The colours of a button's face and of the lip beneath it, for each state in frame order.
struct ButtonPalette {
  std::array<uint32_t, 5> face;
  std::array<uint32_t, 5> lip;
};

class KELLoaderButton : public rt::MovieClip {
 public:
  // The state names, which are also the labels of frames 1 to 5.
  static constexpr std::array<const char*, 5> STATES = {"normal", "hover", "down", "selected",
                                                        "disabled"};
  static constexpr double WIDTH = 220;
  static constexpr double HEIGHT = 78;

  // A button showing `label`, drawn in the palette's colours; it rests on its "normal" frame.
  KELLoaderButton(const std::string& label, const ButtonPalette& palette);
};

}  // namespace ui
