#include "rt/gfx/BitmapFilter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace rt {

namespace {

// One pass of a box blur along a line of `n` pixels, `step` apart, every channel at once: each
// pixel becomes the mean of the 2 * radius + 1 pixels centred on it. Samples beyond the ends
// repeat the end pixels, so an edge neither darkens nor lightens.
void boxLine(uint32_t* line, int n, int step, int radius, std::vector<uint32_t>& scratch) {
  int before = radius, after = radius;
  scratch.resize(n);
  for (int i = 0; i < n; ++i) scratch[i] = line[static_cast<ptrdiff_t>(i) * step];
  auto at = [&](int i) { return scratch[std::clamp(i, 0, n - 1)]; };
  uint32_t width = before + after + 1;
  uint32_t sum[4] = {0, 0, 0, 0};
  auto addPixel = [&](uint32_t p, int sign) {
    for (int c = 0; c < 4; ++c) sum[c] += sign * static_cast<int>((p >> (8 * c)) & 0xFF);
  };
  for (int i = -before; i <= after; ++i) addPixel(at(i), 1);
  for (int i = 0; i < n; ++i) {
    uint32_t out = 0;
    for (int c = 0; c < 4; ++c) out |= ((sum[c] + width / 2) / width) << (8 * c);
    line[static_cast<ptrdiff_t>(i) * step] = out;
    addPixel(at(i + after + 1), 1);
    addPixel(at(i - before), -1);
  }
}

}  // namespace

void blurSurface(cairo_surface_t* surface, double blurX, double blurY, int quality) {
  int bx = static_cast<int>(std::lround(std::clamp(blurX, 0.0, 255.0)));
  int by = static_cast<int>(std::lround(std::clamp(blurY, 0.0, 255.0)));
  quality = std::clamp(quality, 0, 15);
  if (quality == 0 || (bx < 2 && by < 2)) return;
  cairo_surface_flush(surface);
  int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  int stride = cairo_image_surface_get_stride(surface) / 4;
  auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
  std::vector<uint32_t> scratch;
  for (int pass = 0; pass < quality; ++pass) {
    if (bx >= 2)
      for (int y = 0; y < h; ++y)
        boxLine(data + static_cast<ptrdiff_t>(y) * stride, w, 1, bx / 2, scratch);
    if (by >= 2)
      for (int x = 0; x < w; ++x) boxLine(data + x, h, stride, by / 2, scratch);
  }
  cairo_surface_mark_dirty(surface);
}

Point blurMargin(double blurX, double blurY, int quality) {
  int passes = std::clamp(quality, 0, 15);
  return {std::ceil(std::clamp(blurX, 0.0, 255.0) / 2) * passes,
          std::ceil(std::clamp(blurY, 0.0, 255.0) / 2) * passes};
}

}  // namespace rt
