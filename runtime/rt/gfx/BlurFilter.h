// A blur: each pixel becomes the average of a blurX x blurY box around it, repeated `quality`
// times (1 low, 2 medium, 3 high).
#pragma once

#include "rt/gfx/BitmapFilter.h"

namespace rt {

class BlurFilter : public BitmapFilter {
 public:
  BlurFilter() = default;
  BlurFilter(double blurX, double blurY, int quality = 1)
      : blurX(blurX), blurY(blurY), quality(quality) {}

  double blurX = 4;
  double blurY = 4;
  int quality = 1;

  Point margin() const override;
  void apply(cairo_surface_t* surface, double scale = 1) const override;
  Ref<BitmapFilter> clone() const override;
  uint64_t settingsKey() const override { return keyOfSettings(blurX, blurY, quality); }
};

}  // namespace rt
