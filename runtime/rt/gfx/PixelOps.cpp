/*
 * Converts pixels between plain and premultiplied ARGB and runs colour transforms over whole cairo
 * surfaces. Transforms act on plain colour, so a pixel is unpremultiplied, transformed and
 * premultiplied again, unless alpha scaling alone is asked for. The copying form paints the source
 * into a new surface and transforms that one in place.
 */
#include "rt/gfx/PixelOps.h"

#include <algorithm>
#include <cmath>

namespace rt {

uint32_t premultiply(uint32_t argb) {
  uint32_t a = argb >> 24;
  if (a == 0xFF) return argb;
  if (a == 0) return 0;
  auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
  return a << 24 | mul((argb >> 16) & 0xFF) << 16 | mul((argb >> 8) & 0xFF) << 8 | mul(argb & 0xFF);
}

uint32_t unpremultiply(uint32_t pm) {
  uint32_t a = pm >> 24;
  if (a == 0xFF) return pm;
  if (a == 0) return 0;
  // The cap keeps a channel larger than alpha from spilling into its neighbour. The round trip
  // loses detail: 200 at alpha 128 premultiplies to 100 and comes back as 199.
  auto div = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
  return a << 24 | div((pm >> 16) & 0xFF) << 16 | div((pm >> 8) & 0xFF) << 8 | div(pm & 0xFF);
}

void applyColorTransform(cairo_surface_t* surface, const ColorTransform& t) {
  if (t.isIdentity()) return;
  cairo_surface_flush(surface);
  int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  int stride = cairo_image_surface_get_stride(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  bool alphaOnly = t.redMultiplier == 1 && t.greenMultiplier == 1 && t.blueMultiplier == 1 &&
                   t.redOffset == 0 && t.greenOffset == 0 && t.blueOffset == 0 &&
                   t.alphaOffset == 0;
  // 256 means unchanged. Staying at or below it lets two channels share one multiplication without
  // overlap, as 255 * 256 still fits in 16 bits.
  uint32_t alphaScale = static_cast<uint32_t>(std::clamp(t.alphaMultiplier, 0.0, 1.0) * 256 + 0.5);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      uint32_t p = row[x];
      if (alphaOnly) {
        // Scaling a premultiplied pixel by the alpha factor scales all four channels alike.
        uint32_t rb = ((p & 0x00FF00FF) * alphaScale >> 8) & 0x00FF00FF;
        uint32_t ag = (((p >> 8) & 0x00FF00FF) * alphaScale) & 0xFF00FF00;
        row[x] = ag | rb;
      } else if (p != 0 || t.alphaOffset > 0) {
        // A pixel of 0 is skipped when no alpha offset could make it visible.
        row[x] = premultiply(t.apply(unpremultiply(p)));
      }
    }
  }
  cairo_surface_mark_dirty(surface);
}

// The caller owns the new surface and must destroy it.
cairo_surface_t* colorTransformedCopy(cairo_surface_t* source, const ColorTransform& transform) {
  int w = cairo_image_surface_get_width(source), h = cairo_image_surface_get_height(source);
  cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(copy);
  cairo_set_source_surface(cr, source, 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  applyColorTransform(copy, transform);
  return copy;
}

}  // namespace rt
