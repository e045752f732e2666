// Pixel work on premultiplied ARGB32 cairo image surfaces that several drawing paths share.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "rt/geom/ColorTransform.h"

namespace rt {

// Applies a colour transform to every pixel of the surface, in place (the transform acts on the
// unpremultiplied colour, as for a single pixel).
void applyColorTransform(cairo_surface_t* surface, const ColorTransform& transform);
// A new ARGB32 surface holding the source's pixels with the colour transform applied.
cairo_surface_t* colorTransformedCopy(cairo_surface_t* source, const ColorTransform& transform);

// Premultiplies an unpremultiplied ARGB pixel, and back.
uint32_t premultiply(uint32_t argb);
uint32_t unpremultiply(uint32_t premultiplied);

// x·m/255 rounded to the nearest, for 8-bit x and m, as pixman scales one channel by another.
inline uint32_t mulDiv255(uint32_t x, uint32_t m) {
  const uint32_t t = x * m + 0x80;
  return (t + (t >> 8)) >> 8;
}

}  // namespace rt
