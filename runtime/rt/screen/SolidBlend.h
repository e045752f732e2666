// Compositing one translucent colour over a box of an image surface, as the pop-up stack's
// dimming mask does over a whole frame, faster than pixman's SSE2 code for it.
#pragma once

#include <cairo.h>

#include <cstdint>

namespace rt {

// Composites the premultiplied ARGB colour over the box of the image surface (in its pixels,
// within its bounds) exactly as pixman's OVER does: each byte d becomes c + d·(255 − a)/255,
// rounded as pixman rounds. Uses AVX2, two to three times as fast as pixman over a full frame;
// returns false, having drawn nothing, where the processor lacks it or the surface is not an ARGB32
// or RGB24 image: the caller then draws through cairo.
bool blendSolidOver(cairo_surface_t* surface, const cairo_rectangle_int_t& box, uint32_t argb);

}  // namespace rt
