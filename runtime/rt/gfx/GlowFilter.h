// A glow: the object's alpha, blurred, multiplied by `strength` and coloured, drawn behind the
// object (outer), or inside its edges (inner). With knockout the object itself is left out and
// only the glow remains.
#pragma once

#include <cstdint>

#include "rt/gfx/BitmapFilter.h"

namespace rt {

class GlowFilter : public BitmapFilter {
 public:
  GlowFilter() = default;
  GlowFilter(uint32_t color, double alpha = 1, double blurX = 6, double blurY = 6,
             double strength = 2, int quality = 1, bool inner = false, bool knockout = false)
      : color(color),
        alpha(alpha),
        blurX(blurX),
        blurY(blurY),
        strength(strength),
        quality(quality),
        inner(inner),
        knockout(knockout) {}

  uint32_t color = 0xFF0000;  // 0xRRGGBB
  double alpha = 1;
  double blurX = 6;
  double blurY = 6;
  double strength = 2;
  int quality = 1;
  bool inner = false;
  bool knockout = false;

  Point margin() const override;
  void apply(cairo_surface_t* surface, double scale = 1) const override;
  Ref<BitmapFilter> clone() const override;
  uint64_t settingsKey() const override {
    return keyOfSettings(color, alpha, blurX, blurY, strength, quality, inner, knockout);
  }
};

}  // namespace rt
