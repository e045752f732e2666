#include "rt/screen/UniformBitmapFill.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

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

// x·m/255 rounded, as pixman scales a source channel by an 8-bit mask.
uint32_t scaleChannel(uint32_t x, uint32_t m) {
  const uint32_t t = x * m + 0x80;
  return (t + (t >> 8)) >> 8;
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

// Whether the context's clip is a set of whole device pixels (or there is none). A clip with
// partly covered pixels blends its coverage in another order than the painted image would.
bool clipIsWholePixels(cairo_t* cr) {
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_rectangle_list_t* boxes = cairo_copy_clip_rectangle_list(cr);
  cairo_restore(cr);
  bool whole = boxes->status == CAIRO_STATUS_SUCCESS;
  for (int i = 0; whole && i < boxes->num_rectangles; ++i) {
    const cairo_rectangle_t& r = boxes->rectangles[i];
    whole = r.x == std::floor(r.x) && r.y == std::floor(r.y) && r.width == std::floor(r.width) &&
            r.height == std::floor(r.height);
  }
  cairo_rectangle_list_destroy(boxes);
  return whole;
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
  if (!pixel || !clipIsWholePixels(cr)) return false;

  // Painting the image multiplies each channel by the 8-bit alpha cairo makes of `alpha`; the
  // fill's colour is that product, given to cairo so that its own conversion yields it again.
  const uint32_t alpha8 = alpha >= 1 ? 255 : static_cast<uint16_t>(alpha * 65535.0 + 0.5) >> 8;
  const uint32_t a = scaleChannel(*pixel >> 24, alpha8);
  if (a == 0 || columns->last <= columns->first || rows->last <= rows->first) return true;
  auto unpremultiplied = [&](int shift) {
    return static_cast<double>(scaleChannel((*pixel >> shift) & 0xFF, alpha8)) / a;
  };
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_rectangle(cr, columns->first, rows->first, columns->last - columns->first,
                  rows->last - rows->first);
  cairo_set_source_rgba(cr, unpremultiplied(16), unpremultiplied(8), unpremultiplied(0), a / 255.0);
  cairo_fill(cr);
  cairo_restore(cr);
  return true;
}

}  // namespace rt
