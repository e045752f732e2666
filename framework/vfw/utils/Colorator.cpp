/*
 * Builds additive colour transforms, shares one identity transform and copies selected text format
 * settings.
 */
#include "vfw/utils/Colorator.h"

#include <cmath>

namespace vfw::utils {

rt::ColorTransform Colorator::createColorTrans(uint32_t color, double alpha) {
  // Colour 0xFF8000 at alpha 0.5 gives red 127 (from 127.5), green 64 and blue 0.
  auto channel = [&](int shift) { return std::trunc(((color >> shift) & 0xFF) * alpha); };
  rt::ColorTransform ct;
  ct.redOffset = channel(16);
  ct.greenOffset = channel(8);
  ct.blueOffset = channel(0);
  return ct;
}

rt::ColorTransform Colorator::createDarkTrans(double alpha) {
  // An alpha of 0.3 gives -76.8, cut to -76.
  const double offset = std::trunc(-alpha * 256);
  rt::ColorTransform ct;
  ct.redOffset = ct.greenOffset = ct.blueOffset = offset;
  return ct;
}

const rt::ColorTransform& Colorator::emptyColorTrans() {
  static const rt::ColorTransform identity;
  return identity;
}

rt::TextFormat Colorator::cloneTextFormat(const rt::TextField& target) {
  const rt::TextFormat source = target.getTextFormat();
  // Starts from a default format, so settings not assigned below keep their defaults instead of
  // the field's values.
  rt::TextFormat copy;
  copy.size = source.size;
  copy.color = source.color;
  copy.leading = source.leading;
  copy.letterSpacing = source.letterSpacing;
  copy.font = source.font;
  copy.align = source.align;
  return copy;
}

}  // namespace vfw::utils
