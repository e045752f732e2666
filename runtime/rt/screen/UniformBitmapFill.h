// Drawing a small one-colour pixel buffer stretched over a large area (the pop-up stack's dimming
// mask is a 50 × 50 black image scaled to the stage) as a filled box of device pixels instead of
// sampling the image. Pixman fills a solid colour many times faster than it samples a scaled image
// through an alpha mask, and the fill is used only where it gives exactly the same pixels.
#pragma once

#include <cairo.h>

#include "rt/gfx/BitmapData.h"

namespace rt {

// Draws `data` under the context's current matrix with nearest-pixel sampling at `alpha` (1 or
// more: opaque) as a fill, when every pixel of the buffer holds the same value and the fill gives
// the pixels that painting the image would. Returns false, having drawn nothing, otherwise: a
// buffer of several colours or of more than 64 × 64 pixels, a rotated or skewed matrix, or an edge
// of the image so close to a pixel centre that the image's sampling might fall on either side.
bool fillUniformBitmap(cairo_t* cr, const BitmapData& data, double alpha);

}  // namespace rt
