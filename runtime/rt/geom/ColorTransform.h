// A colour transform: each channel is multiplied, then offset (offsets in 0-255 units).
#pragma once

#include <algorithm>
#include <cstdint>

namespace rt {

struct ColorTransform {
  double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
  double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

  // `inner` applied first, then this.
  ColorTransform concat(const ColorTransform& inner) const {
    return {redMultiplier * inner.redMultiplier,
            greenMultiplier * inner.greenMultiplier,
            blueMultiplier * inner.blueMultiplier,
            alphaMultiplier * inner.alphaMultiplier,
            redOffset + redMultiplier * inner.redOffset,
            greenOffset + greenMultiplier * inner.greenOffset,
            blueOffset + blueMultiplier * inner.blueOffset,
            alphaOffset + alphaMultiplier * inner.alphaOffset};
  }
  bool isIdentity() const {
    return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 &&
           alphaMultiplier == 1 && redOffset == 0 && greenOffset == 0 && blueOffset == 0 &&
           alphaOffset == 0;
  }
  // Sets the multipliers to 0 and the offsets to the colour's channels (a solid tint).
  void setColor(uint32_t rgb) {
    redMultiplier = greenMultiplier = blueMultiplier = 0;
    redOffset = (rgb >> 16) & 0xFF;
    greenOffset = (rgb >> 8) & 0xFF;
    blueOffset = rgb & 0xFF;
  }
  // Transforms an unpremultiplied ARGB pixel.
  uint32_t apply(uint32_t argb) const {
    auto ch = [](double v) {
      return static_cast<uint32_t>(std::clamp(v, 0.0, 255.0) + 0.5) & 0xFF;
    };
    uint32_t a = ch(((argb >> 24) & 0xFF) * alphaMultiplier + alphaOffset);
    uint32_t r = ch(((argb >> 16) & 0xFF) * redMultiplier + redOffset);
    uint32_t g = ch(((argb >> 8) & 0xFF) * greenMultiplier + greenOffset);
    uint32_t b = ch((argb & 0xFF) * blueMultiplier + blueOffset);
    return a << 24 | r << 16 | g << 8 | b;
  }
  bool operator==(const ColorTransform&) const = default;
};

}  // namespace rt
