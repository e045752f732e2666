/*
 * Hands the filter's settings to the shared box blur and registers them as fields by name.
 */
#include "rt/gfx/BlurFilter.h"

#include <cmath>

#include "rt/core/ClassBuilder.h"

namespace rt {

namespace {

const ClassRegistration registration = describe<BlurFilter>()
                                           .runtimeClass()
                                           .field("blurX", &BlurFilter::blurX)
                                           .field("blurY", &BlurFilter::blurY)
                                           .field("quality", &BlurFilter::quality);

}  // namespace

Point BlurFilter::margin() const {
  return blurMargin(blurX, blurY, quality);
}

// Scale changes the sizes, not the number of passes: blurX 4 at scale 2 gives a box of 9 pixels.
void BlurFilter::apply(cairo_surface_t* surface, double scale) const {
  blurSurface(surface, blurX * scale, blurY * scale, quality);
}

Ref<BitmapFilter> BlurFilter::clone() const {
  return make<BlurFilter>(blurX, blurY, quality);
}

}  // namespace rt
