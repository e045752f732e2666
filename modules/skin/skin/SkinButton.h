// The artwork of the skins' buttons: an animated clip with one frame per button state (labelled
// "normal", "hover", "down", "selected", "disabled", in that order), each drawing a rounded face
// with a darker lip in that state's colours, under the label field "text_text".
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "rt/display/MovieClip.h"

namespace skin {

// The colours of the face and of the lip beneath it, for each state in frame order.
struct ButtonPalette {
  std::array<uint32_t, 5> face;
  std::array<uint32_t, 5> lip;
};

constexpr ButtonPalette YES_COLORS = {{0xF0A030, 0xF7B750, 0xD98A1E, 0xE39A2E, 0xBDB6AC},
                                      {0xB86E12, 0xC27A1C, 0xA05E0C, 0xA86510, 0x8F8880}};
constexpr ButtonPalette NO_COLORS = {{0x5F8DB5, 0x74A1C8, 0x4E7BA2, 0x5682AA, 0xBDB6AC},
                                     {0x3E6689, 0x4A7398, 0x345977, 0x385E80, 0x8F8880}};

class SkinButton : public rt::MovieClip {
 public:
  static constexpr std::array<const char*, 5> STATES = {"normal", "hover", "down", "selected",
                                                        "disabled"};
  static constexpr double WIDTH = 200;
  static constexpr double HEIGHT = 72;

  // A button named `name` at (x, y) showing `label`, resting on its "normal" frame.
  SkinButton(const std::string& name, const std::string& label, const ButtonPalette& palette,
             double x, double y);
};

}  // namespace skin
