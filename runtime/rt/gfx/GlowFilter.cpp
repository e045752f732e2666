/*
 * Draws a coloured glow from a blurred copy of the object's alpha. apply() builds that copy in a
 * temporary surface, blurs it with blurSurface, then combines it with each original pixel in one
 * of four ways chosen by inner and knockout. The surface is overwritten only in this last step, so
 * the shape is taken from the untouched object.
 */
#include "rt/gfx/GlowFilter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "rt/core/ClassBuilder.h"

namespace rt {

namespace {

const ClassRegistration registration = describe<GlowFilter>()
                                           .runtimeClass()
                                           .field("color", &GlowFilter::color)
                                           .field("alpha", &GlowFilter::alpha)
                                           .field("blurX", &GlowFilter::blurX)
                                           .field("blurY", &GlowFilter::blurY)
                                           .field("strength", &GlowFilter::strength)
                                           .field("quality", &GlowFilter::quality)
                                           .field("inner", &GlowFilter::inner)
                                           .field("knockout", &GlowFilter::knockout);

uint32_t* pixels(cairo_surface_t* s, int y) {
  return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) +
                                     static_cast<size_t>(y) * cairo_image_surface_get_stride(s));
}

}  // namespace

Point GlowFilter::margin() const {
  // An inner glow adds nothing outside the object, so it needs no extra room.
  if (inner) return {0, 0};
  // Quality is raised to at least 1 here and in apply(), so both count the same passes.
  return blurMargin(blurX, blurY, std::max(quality, 1));
}

void GlowFilter::apply(cairo_surface_t* surface, double scale) const {
  cairo_surface_flush(surface);
  int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  // The glow's shape: the object's alpha (or, inside, the alpha of what lies outside it), blurred.
  cairo_surface_t* shape = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  for (int y = 0; y < h; ++y) {
    const uint32_t* src = pixels(surface, y);
    uint32_t* dst = pixels(shape, y);
    for (int x = 0; x < w; ++x) {
      uint32_t a = src[x] >> 24;
      // Only the alpha byte carries the shape; the colour channels stay 0.
      dst[x] = (inner ? 255 - a : a) << 24;
    }
  }
  cairo_surface_mark_dirty(shape);
  blurSurface(shape, blurX * scale, blurY * scale, std::max(quality, 1));

  double r = ((color >> 16) & 0xFF) / 255.0, g = ((color >> 8) & 0xFF) / 255.0,
         b = (color & 0xFF) / 255.0;
  double opacity = std::clamp(alpha, 0.0, 1.0);
  double gain = std::clamp(strength, 0.0, 255.0);
  for (int y = 0; y < h; ++y) {
    uint32_t* px = pixels(surface, y);
    const uint32_t* sh = pixels(shape, y);
    for (int x = 0; x < w; ++x) {
      double sa = (px[x] >> 24) / 255.0;
      // Strength is capped at full before opacity applies: a shape alpha of 0.25 with strength 2
      // and alpha 0.6 gives 0.3, and no strength can lift the glow above 0.6.
      double glow = std::min(1.0, (sh[x] >> 24) / 255.0 * gain) * opacity;
      if (inner) glow *= sa;  // an inner glow stays inside the object
      // These channels are already multiplied by the object's alpha, whereas r, g and b are not,
      // so only the latter are scaled by the glow.
      double sr = ((px[x] >> 16) & 0xFF) / 255.0, sg = ((px[x] >> 8) & 0xFF) / 255.0,
             sb = (px[x] & 0xFF) / 255.0;
      double oa, orr, og, ob;
      if (inner && knockout) {
        oa = glow, orr = r * glow, og = g * glow, ob = b * glow;
      } else if (inner) {  // the glow over the object, within its alpha
        oa = sa, orr = r * glow + sr * (1 - glow), og = g * glow + sg * (1 - glow),
        ob = b * glow + sb * (1 - glow);
      } else if (knockout) {  // the glow only where the object is not
        double k = glow * (1 - sa);
        oa = k, orr = r * k, og = g * k, ob = b * k;
      } else {  // the object over its glow
        // With object alpha 0.5 and glow 0.5, the glow fills half of what the object leaves open:
        // 0.5 + 0.5 * 0.5 = 0.75.
        oa = sa + glow * (1 - sa), orr = sr + r * glow * (1 - sa), og = sg + g * glow * (1 - sa),
        ob = sb + b * glow * (1 - sa);
      }
      // Adding 0.5 makes the cast round to the nearest step, so 0.5 becomes 128.
      auto q = [](double v) { return static_cast<uint32_t>(std::clamp(v, 0.0, 1.0) * 255 + 0.5); };
      px[x] = q(oa) << 24 | q(orr) << 16 | q(og) << 8 | q(ob);
    }
  }
  cairo_surface_destroy(shape);
  cairo_surface_mark_dirty(surface);
}

Ref<BitmapFilter> GlowFilter::clone() const {
  return make<GlowFilter>(color, alpha, blurX, blurY, strength, quality, inner, knockout);
}

}  // namespace rt
