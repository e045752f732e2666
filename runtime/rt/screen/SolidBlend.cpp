/*
 * Blends one premultiplied colour into 32-bit pixels in place. The entry point decides whether the
 * processor and surface suit the fast path, cuts the box to the surface, and hands over one row at
 * a time; a row goes through 16-bit lanes in groups of eight, and a scalar tail applies the same
 * rounding to what is left. A false result comes before any pixel is touched.
 */
#include "rt/screen/SolidBlend.h"

#include <algorithm>

#include "rt/gfx/PixelOps.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define RT_SOLID_BLEND_AVX2 1
#endif

namespace rt {

#ifdef RT_SOLID_BLEND_AVX2
namespace {

// One byte as pixman's OVER leaves it: c + d·ia/255 rounded, saturated.
inline uint8_t overByte(uint32_t d, uint32_t c, uint32_t ia) {
  return static_cast<uint8_t>(std::min<uint32_t>(255, c + mulDiv255(d, ia)));
}

inline uint32_t overPixel(uint32_t d, uint32_t argb, uint32_t ia) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8)
    out |= uint32_t(overByte((d >> shift) & 0xFF, (argb >> shift) & 0xFF, ia)) << shift;
  return out;
}

// d·ia/255 rounded in each 16-bit lane, as overByte does: (t·257) >> 16 equals (t + t/256)/256
// for every t = d·ia + 128 here, and takes one multiply for two shifts and an add.
__attribute__((target("avx2"))) inline __m256i scaleLanes(__m256i lanes, __m256i ia) {
  // The largest sum, 255·255 + 128 = 65153, fits an unsigned 16-bit lane, so the low half of the
  // product loses nothing.
  const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(lanes, ia), _mm256_set1_epi16(0x80));
  // For d = 200 and ia = 127, t is 25528 and 25528·257 >> 16 gives 100, the rounded 99.6.
  return _mm256_mulhi_epu16(t, _mm256_set1_epi16(0x0101));
}

// Eight pixels at a time in 16-bit lanes, the rest one by one.
__attribute__((target("avx2"))) void overRow(uint32_t* row, int count, uint32_t argb, uint32_t ia) {
  const __m256i alpha = _mm256_set1_epi16(static_cast<short>(ia));
  const __m256i colour = _mm256_set1_epi32(static_cast<int>(argb));
  const __m256i zero = _mm256_setzero_si256();
  int x = 0;
  for (; x + 8 <= count; x += 8) {
    auto* at = reinterpret_cast<__m256i*>(row + x);
    const __m256i d = _mm256_loadu_si256(at);
    const __m256i lo = scaleLanes(_mm256_unpacklo_epi8(d, zero), alpha);
    const __m256i hi = scaleLanes(_mm256_unpackhi_epi8(d, zero), alpha);
    // Unpacking and packing both work within 128-bit halves, so the pixels return to their order
    // without a permute; the saturating add matches the scalar min with 255.
    _mm256_storeu_si256(at, _mm256_adds_epu8(_mm256_packus_epi16(lo, hi), colour));
  }
  for (; x < count; ++x) row[x] = overPixel(row[x], argb, ia);
}

}  // namespace
#endif

bool blendSolidOver(cairo_surface_t* surface, const cairo_rectangle_int_t& box, uint32_t argb) {
#ifdef RT_SOLID_BLEND_AVX2
  static const bool hasAvx2 = __builtin_cpu_supports("avx2");
  if (!hasAvx2 || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return false;
  const cairo_format_t format = cairo_image_surface_get_format(surface);
  if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return false;
  const int x0 = std::max(box.x, 0), y0 = std::max(box.y, 0);
  const int x1 = std::min(box.x + box.width, cairo_image_surface_get_width(surface));
  const int y1 = std::min(box.y + box.height, cairo_image_surface_get_height(surface));
  // An empty intersection counts as done, so the caller does not fall back to cairo.
  if (x1 <= x0 || y1 <= y0) return true;
  // Cairo must finish pending drawing before its pixels are accessed directly, and be told
  // afterwards what changed.
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const uint32_t ia = 255 - (argb >> 24);
  for (int y = y0; y < y1; ++y)
    overRow(reinterpret_cast<uint32_t*>(data + y * stride) + x0, x1 - x0, argb, ia);
  cairo_surface_mark_dirty_rectangle(surface, x0, y0, x1 - x0, y1 - y0);
  return true;
#else
  (void)surface;
  (void)box;
  (void)argb;
  return false;
#endif
}

}  // namespace rt
