#include "rt/screen/UniformBitmapFill.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "rt/gfx/PixelOps.h"
#include "rt/screen/SolidBlend.h"

namespace rt {

namespace {

// The one premultiplied ARGB value every pixel of the buffer holds (an opaque buffer's unused
// alpha byte read as 0xFF), or nothing. Larger buffers are not worth the scan.
std::optional<uint32_t> uniformPixel(const BitmapData& data) {
  constexpr int kMaxPixels = 64 * 64;
  const int w = data.width(), h = data.height();
  if (w <= 0 || h <= 0 || w * h > kMaxPixels) return std::nullopt;
  cairo_surface_t* surface = data.surface();
  cairo_surface_flush(surface);
  const unsigned char* bytes = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const uint32_t opaque = data.transparent() ? 0 : 0xFF000000u;
  const uint32_t first = *reinterpret_cast<const uint32_t*>(bytes) | opaque;
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(bytes + y * stride);
    for (int x = 0; x < w; ++x)
      if ((row[x] | opaque) != first) return std::nullopt;
  }
  return first;
}

// The device pixels [first, last) one axis of the image covers: those whose centres sample inside
// it. Nearest sampling steps through the source in 16.16 fixed point (cairo rounds the inverse
// scale to it), so the sampled position drifts by the step's rounding times the steps taken, at
// most the whole span (cairo keeps the centre of the drawn area exact, so about half of that in
// practice). A centre within that drift of an edge could fall on either side: then nothing is
// returned.
struct Span {
  int first, last;
};
std::optional<Span> coveredPixels(double origin, double scale, int size) {
  constexpr double kFixedOne = 65536, kLimit = 1 << 14;
  const double scaleMagnitude = std::abs(scale);
  if (!(scaleMagnitude >= 1.0 / 256 && scaleMagnitude <= 4096)) return std::nullopt;
  const double lo = std::min(origin, origin + scale * size);
  const double hi = std::max(origin, origin + scale * size);
  if (!(lo > -kLimit && hi < kLimit)) return std::nullopt;
  const double step = kFixedOne / scaleMagnitude;
  const double stepError = std::abs(std::round(step) - step) / kFixedOne;
  // The drift over the span plus the rounding of the start and of the half-pixel bias, in source
  // pixels, then in device pixels, with room for the rounding of the edges themselves.
  const double sourceError = stepError * (hi - lo + 2) + 2 / kFixedOne;
  const double margin = sourceError * scaleMagnitude + 1.0 / 1024;
  for (double edge : {lo, hi}) {
    const double fromCentre = std::abs(edge - 0.5 - std::round(edge - 0.5));
    if (fromCentre <= margin) return std::nullopt;
  }
  return Span{static_cast<int>(std::ceil(lo - 0.5)), static_cast<int>(std::floor(hi - 0.5)) + 1};
}

// The context's clip as boxes of whole device pixels (the target's bounds when nothing is
// clipped), or nothing for a clip with partly covered pixels: that blends its coverage in another
// order than the painted image would.
std::optional<std::vector<cairo_rectangle_int_t>> wholePixelClip(cairo_t* cr) {
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
  cairo_restore(cr);
  std::optional<std::vector<cairo_rectangle_int_t>> boxes;
  if (list->status == CAIRO_STATUS_SUCCESS) boxes.emplace();
  for (int i = 0; boxes && i < list->num_rectangles; ++i) {
    const cairo_rectangle_t& r = list->rectangles[i];
    const cairo_rectangle_int_t box{static_cast<int>(r.x), static_cast<int>(r.y),
                                    static_cast<int>(r.width), static_cast<int>(r.height)};
    if (box.x == r.x && box.y == r.y && box.width == r.width && box.height == r.height)
      boxes->push_back(box);
    else
      boxes.reset();
  }
  cairo_rectangle_list_destroy(list);
  return boxes;
}

// Blends the translucent colour over the box within the clip's boxes straight into the target's
// pixels; false, having drawn nothing, where that cannot be done (then cairo fills).
bool blendIntoTarget(cairo_t* cr, const cairo_rectangle_int_t& box,
                     const std::vector<cairo_rectangle_int_t>& clip, uint32_t argb) {
  cairo_surface_t* target = cairo_get_group_target(cr);
  double dx = 0, dy = 0;
  cairo_surface_get_device_offset(target, &dx, &dy);
  if (dx != 0 || dy != 0) return false;
  bool first = true;
  for (const cairo_rectangle_int_t& c : clip) {
    const int x0 = std::max(box.x, c.x), y0 = std::max(box.y, c.y);
    const int x1 = std::min(box.x + box.width, c.x + c.width);
    const int y1 = std::min(box.y + box.height, c.y + c.height);
    if (x1 <= x0 || y1 <= y0) continue;
    if (!blendSolidOver(target, {x0, y0, x1 - x0, y1 - y0}, argb) && first) return false;
    first = false;
  }
  return true;
}

}  // namespace

bool fillUniformBitmap(cairo_t* cr, const BitmapData& data, double alpha) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  if (m.xy != 0 || m.yx != 0) return false;
  const std::optional<Span> columns = coveredPixels(m.x0, m.xx, data.width());
  const std::optional<Span> rows = coveredPixels(m.y0, m.yy, data.height());
  if (!columns || !rows) return false;
  const std::optional<uint32_t> pixel = uniformPixel(data);
  if (!pixel) return false;
  const std::optional<std::vector<cairo_rectangle_int_t>> clip = wholePixelClip(cr);
  if (!clip) return false;

  // Painting the image multiplies each channel by the 8-bit alpha cairo makes of `alpha`; the
  // fill's colour is that product, given to cairo so that its own conversion yields it again.
  const uint32_t alpha8 = alpha >= 1 ? 255 : static_cast<uint16_t>(alpha * 65535.0 + 0.5) >> 8;
  const uint32_t a = mulDiv255(*pixel >> 24, alpha8);
  if (a == 0 || columns->last <= columns->first || rows->last <= rows->first) return true;
  const uint32_t r = mulDiv255((*pixel >> 16) & 0xFF, alpha8);
  const uint32_t g = mulDiv255((*pixel >> 8) & 0xFF, alpha8);
  const uint32_t b = mulDiv255(*pixel & 0xFF, alpha8);
  const cairo_rectangle_int_t box{columns->first, rows->first, columns->last - columns->first,
                                  rows->last - rows->first};
  if (a < 255 && blendIntoTarget(cr, box, *clip, a << 24 | r << 16 | g << 8 | b)) return true;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_rectangle(cr, box.x, box.y, box.width, box.height);
  cairo_set_source_rgba(cr, double(r) / a, double(g) / a, double(b) / a, a / 255.0);
  cairo_fill(cr);
  cairo_restore(cr);
  return true;
}

}  // namespace rt
