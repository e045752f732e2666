// Colour transforms for tints and darkening, the shared identity transform, and copies of text
// formats.
#pragma once

#include <cstdint>

#include "rt/display/TextField.h"
#include "rt/geom/ColorTransform.h"
#include "rt/gfx/TextFormat.h"

namespace vfw::utils {

class Colorator {
 public:
  // Multipliers 1 and, as offsets, each 8-bit channel of the 24-bit colour times alpha (0..1),
  // cut to a whole number; the alpha channel is left alone.
  static rt::ColorTransform createColorTrans(uint32_t color, double alpha);
  // Multipliers 1 and the offset -alpha × 256, cut towards zero, on red, green and blue.
  static rt::ColorTransform createDarkTrans(double alpha);
  // The identity colour transform, shared.
  static const rt::ColorTransform& emptyColorTrans();
  // A new format with the target's size, colour, leading, letter spacing, font and alignment.
  static rt::TextFormat cloneTextFormat(const rt::TextField& target);
};

}  // namespace vfw::utils
