/*
 * Keeps pixels premultiplied in a cairo image surface and converts them to and from plain ARGB as
 * they enter and leave. Code that touches pixel memory directly follows one order: check() for a
 * live surface, flush so that pending cairo drawing reaches memory, read or write through row(),
 * then mark the surface dirty after a write so that cairo drops cached copies. Writes to an
 * existing buffer also go through touched(), which makes the next version() take a new stamp. Each
 * buffer holds one reference to its surface, given up in dispose().
 */
#include "rt/gfx/BitmapData.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "rt/core/ChangeStamp.h"
#include "rt/core/ClassBuilder.h"
#include "rt/core/Error.h"
#include "rt/gfx/PixelOps.h"

namespace rt {

namespace {

const ClassRegistration registration =
    describe<BitmapData>()
        .kind(ClassKind::BitmapData)
        .runtimeClass()
        .property("width", &BitmapData::width, nullptr)
        .property("height", &BitmapData::height, nullptr)
        .property("transparent", &BitmapData::transparent, nullptr);

// The caller owns the returned surface. The size is checked before cairo is asked for memory.
cairo_surface_t* createSurface(int width, int height, bool transparent) {
  if (width < 1 || height < 1 || width > BITMAP_MAX_SIDE || height > BITMAP_MAX_SIDE)
    throw ArgumentError("Invalid BitmapData size " + std::to_string(width) + " x " +
                        std::to_string(height));
  cairo_surface_t* s = cairo_image_surface_create(
      transparent ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height);
  // Cairo reports failure through an error surface rather than a null pointer, so the status has
  // to be asked for.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    throw ArgumentError("Cannot allocate a BitmapData of " + std::to_string(width) + " x " +
                        std::to_string(height));
  }
  return s;
}

// The stored form of an API pixel.
uint32_t stored(uint32_t argb, bool transparent) {
  // For 0x80FF0000 a transparent buffer stores 0x80800000, while an opaque one stores 0xFFFF0000
  // with the colour unscaled.
  return transparent ? premultiply(argb) : (argb | 0xFF000000u);
}

}  // namespace

BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fillColor)
    : BitmapData(createSurface(width, height, transparent), transparent) {
  // The colour is converted once, then filled row by row because the stride, not the width, sets
  // where the next row starts.
  uint32_t p = stored(fillColor, transparent);
  for (int y = 0; y < m_height; ++y) std::fill_n(row(y), m_width, p);
  cairo_surface_mark_dirty(m_surface);
}

// Takes over the caller's reference without adding one. The size is read back from the surface, so
// the two cannot disagree.
BitmapData::BitmapData(cairo_surface_t* adopted, bool transparent)
    : m_surface(adopted),
      m_width(cairo_image_surface_get_width(adopted)),
      m_height(cairo_image_surface_get_height(adopted)),
      m_transparent(transparent) {}

BitmapData::~BitmapData() {
  dispose();
}

Ref<BitmapData> BitmapData::fromImage(const Image& image) {
  // Every pixel is written below, so the surface is not filled first; the opaque loop has no
  // branch, so that it runs as wide copies.
  auto bmd = Ref<BitmapData>::adopt(new BitmapData(
      createSurface(image.width, image.height, image.transparent), image.transparent));
  // The image's rows are packed without gaps, while the surface's follow its stride, so both
  // pointers are worked out afresh for each row.
  for (int y = 0; y < image.height; ++y) {
    uint32_t* dst = bmd->row(y);
    const uint32_t* src = image.argb.data() + static_cast<size_t>(y) * image.width;
    if (image.transparent)
      for (int x = 0; x < image.width; ++x) dst[x] = premultiply(src[x]);
    else
      for (int x = 0; x < image.width; ++x) dst[x] = src[x] | 0xFF000000u;
  }
  cairo_surface_mark_dirty(bmd->m_surface);
  return bmd;
}

Ref<BitmapData> BitmapData::fromImage(Image&& image) {
  if (image.width < 1 || image.height < 1 || image.width > BITMAP_MAX_SIDE ||
      image.height > BITMAP_MAX_SIDE ||
      image.argb.size() != static_cast<size_t>(image.width) * image.height)
    return fromImage(static_cast<const Image&>(image));  // refused there with its error
  // An opaque image keeps whatever alpha bytes it came with: cairo ignores that byte in RGB24, and
  // the pixel readers here put 0xFF in its place.
  if (image.transparent)
    for (uint32_t& p : image.argb) p = premultiply(p);
  // The buffer belongs to the surface from here on: it goes when the last holder of the surface
  // lets go of it, whoever that is.
  static cairo_user_data_key_t pixelsKey;
  // Moving the vector to the heap keeps its pixel memory at one address for as long as the surface
  // needs it.
  auto* pixels = new std::vector<uint32_t>(std::move(image.argb));
  cairo_surface_t* s = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(pixels->data()),
      image.transparent ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, image.width, image.height,
      image.width * 4);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_set_user_data(s, &pixelsKey, pixels, [](void* p) {
        delete static_cast<std::vector<uint32_t>*>(p);
      }) != CAIRO_STATUS_SUCCESS) {
    // The vector was not attached to the surface on this path, so cairo will not free it. The
    // surface goes first because it may still point into the vector.
    cairo_surface_destroy(s);
    delete pixels;
    throw ArgumentError("Cannot allocate a BitmapData of " + std::to_string(image.width) + " x " +
                        std::to_string(image.height));
  }
  return Ref<BitmapData>::adopt(new BitmapData(s, image.transparent));
}

// A round trip through a transparent buffer loses colour at low alpha: at alpha 1 a premultiplied
// channel can only be 0 or 1.
Image BitmapData::toImage() const {
  check();
  cairo_surface_flush(m_surface);
  Image image{m_width, m_height, {}, m_transparent};
  image.argb.resize(static_cast<size_t>(m_width) * m_height);
  for (int y = 0; y < m_height; ++y) {
    const uint32_t* src = row(y);
    uint32_t* dst = image.argb.data() + static_cast<size_t>(y) * m_width;
    for (int x = 0; x < m_width; ++x)
      dst[x] = m_transparent ? unpremultiply(src[x]) : (src[x] | 0xFF000000u);
  }
  return image;
}

// The size fields keep their values after dispose(), so without this call the getters would go on
// answering for a buffer that has no pixels.
void BitmapData::check() const {
  if (!m_surface) throw ArgumentError("Invalid BitmapData: it has been disposed");
}

// Checks neither the surface nor y; callers do both. The stride counts bytes, so it is added
// before the cast to pixels. The pointer is writable even from a const buffer.
uint32_t* BitmapData::row(int y) const {
  return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(m_surface) +
                                     static_cast<size_t>(y) *
                                         cairo_image_surface_get_stride(m_surface));
}

int BitmapData::width() const {
  check();
  return m_width;
}

int BitmapData::height() const {
  check();
  return m_height;
}

bool BitmapData::transparent() const {
  check();
  return m_transparent;
}

Rectangle BitmapData::rect() const {
  check();
  return {0, 0, double(m_width), double(m_height)};
}

uint32_t BitmapData::getPixel32(int x, int y) const {
  check();
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
  cairo_surface_flush(m_surface);
  uint32_t p = row(y)[x];
  return m_transparent ? unpremultiply(p) : (p | 0xFF000000u);
}

uint32_t BitmapData::getPixel(int x, int y) const {
  return getPixel32(x, y) & 0xFFFFFF;
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
  check();
  // A write outside the buffer returns before touched(), so the version does not move.
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
  cairo_surface_flush(m_surface);
  row(y)[x] = stored(argb, m_transparent);
  touched();
  cairo_surface_mark_dirty_rectangle(m_surface, x, y, 1, 1);
}

// The colour is premultiplied with the alpha already there, so on a pixel of alpha 0 it is lost:
// setting 0xFF0000 stores 0, and getPixel then gives 0.
void BitmapData::setPixel(int x, int y, uint32_t rgb) {
  uint32_t alpha = getPixel32(x, y) & 0xFF000000u;
  setPixel32(x, y, alpha | (rgb & 0xFFFFFF));
}

namespace {

// The whole pixels of a rectangle that lie inside a w x h buffer.
struct PixelSpan {
  // The end coordinates are exclusive, so x1 - x0 is the width.
  int x0, y0, x1, y1;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// Rounds the edges, not the size, so rectangles that share an edge neither overlap nor leave a
// gap. With x 0.4 and width 1.2 the edges 0.4 and 1.6 give columns 0 and 1. A negative size gives
// an empty span.
PixelSpan clipped(const Rectangle& r, int w, int h) {
  auto at = [](double v, int limit) {
    // Clamping happens before the cast, since converting a double outside the range of int is
    // undefined.
    return static_cast<int>(std::clamp(std::round(v), 0.0, static_cast<double>(limit)));
  };
  // NaN would pass through the clamp into the cast. Infinite values are refused too, so an
  // infinite rectangle selects nothing rather than the whole buffer.
  if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) ||
      !std::isfinite(r.height))
    return {0, 0, 0, 0};
  return {at(r.x, w), at(r.y, h), at(r.right(), w), at(r.bottom(), h)};
}

}  // namespace

// Replaces pixels without blending, so a colour with alpha 0 clears a transparent buffer.
void BitmapData::fillRect(const Rectangle& rect, uint32_t argb) {
  check();
  PixelSpan s = clipped(rect, m_width, m_height);
  if (s.empty()) return;
  cairo_surface_flush(m_surface);
  uint32_t p = stored(argb, m_transparent);
  for (int y = s.y0; y < s.y1; ++y) std::fill(row(y) + s.x0, row(y) + s.x1, p);
  touched();
  cairo_surface_mark_dirty_rectangle(m_surface, s.x0, s.y0, s.x1 - s.x0, s.y1 - s.y0);
}

void BitmapData::copyPixels(const BitmapData& source, const Rectangle& sourceRect,
                            const Point& destPoint, bool mergeAlpha) {
  check();
  source.check();
  PixelSpan s = clipped(sourceRect, source.m_width, source.m_height);
  if (s.empty()) return;
  // The source rectangle's clipped part lands where it would have without clipping.
  double dx = std::round(destPoint.x) + (s.x0 - std::round(sourceRect.x));
  // With sourceRect.y at -3 and destPoint.y at 10, s.y0 is 0 and the rows start at 10 + 3 = 13.
  double dy = std::round(destPoint.y) + (s.y0 - std::round(sourceRect.y));
  touched();
  cairo_t* cr = cairo_create(m_surface);
  // The clip confines the paint: with the SOURCE operator, cairo would otherwise also clear the
  // pixels that the source surface does not cover.
  cairo_rectangle(cr, dx, dy, s.x1 - s.x0, s.y1 - s.y0);
  cairo_clip(cr);
  if (&source == this) {
    // Cairo cannot read and write one surface at once: copy the source part first.
    cairo_push_group(cr);
    cairo_set_source_surface(cr, m_surface, dx - s.x0, dy - s.y0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_pop_group_to_source(cr);
  } else {
    // The offset puts source column s.x0 at dx: for s.x0 = 5 and dx = 20 the surface is shifted by
    // 15.
    cairo_set_source_surface(cr, source.m_surface, dx - s.x0, dy - s.y0);
  }
  cairo_set_operator(cr, mergeAlpha ? CAIRO_OPERATOR_OVER : CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(m_surface);
  if (!m_transparent) {
    // An opaque buffer keeps opaque pixels whatever the source's alpha was.
    PixelSpan d = clipped({dx, dy, double(s.x1 - s.x0), double(s.y1 - s.y0)}, m_width, m_height);
    // Clipped again, this time to the destination, because the copied part may hang over this
    // buffer's edges.
    for (int y = d.y0; y < d.y1; ++y)
      for (int x = d.x0; x < d.x1; ++x) row(y)[x] |= 0xFF000000u;
    cairo_surface_mark_dirty(m_surface);
  }
}

Rectangle BitmapData::getColorBoundsRect(uint32_t mask, uint32_t color, bool findColor) const {
  check();
  cairo_surface_flush(m_surface);
  // The bounds start inside out, so the first match sets them all, and x1 stays -1 when nothing
  // matches.
  int x0 = m_width, y0 = m_height, x1 = -1, y1 = -1;
  // Bits of the colour outside the mask are dropped, as they could never match a masked pixel.
  uint32_t want = color & mask;
  for (int y = 0; y < m_height; ++y) {
    const uint32_t* r = row(y);
    for (int x = 0; x < m_width; ++x) {
      uint32_t p = m_transparent ? unpremultiply(r[x]) : (r[x] | 0xFF000000u);
      if (((p & mask) == want) != findColor) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      // Rows are visited in ascending order, so the latest match is the lowest.
      y1 = y;
    }
  }
  if (x1 < 0) return {};
  // The bounds are inclusive, hence the + 1: a single match at (3, 5) gives (3, 5, 1, 1).
  return {double(x0), double(y0), double(x1 - x0 + 1), double(y1 - y0 + 1)};
}

Rectangle BitmapData::visibleBounds() const {
  check();
  if (!m_transparent) return rect();
  cairo_surface_flush(m_surface);
  // Premultiplied pixels keep their alpha as it is, so the alpha byte is read directly. Rows are
  // scanned from the top and the bottom for the first visible pixel, then each row in between
  // only from its ends inwards as far as the columns found so far.
  auto visible = [](uint32_t p) { return (p >> 24) != 0; };
  auto rowVisible = [&](int y) { return std::any_of(row(y), row(y) + m_width, visible); };
  int y0 = 0;
  while (y0 < m_height && !rowVisible(y0)) ++y0;
  if (y0 == m_height) return {};
  // This scan needs no lower limit, because row y0 is known to hold a visible pixel and stops it.
  int y1 = m_height - 1;
  while (!rowVisible(y1)) --y1;
  int x0 = m_width, x1 = -1;
  for (int y = y0; y <= y1; ++y) {
    const uint32_t* r = row(y);
    // Setting x0 also ends the loop, since the next x is no longer below it.
    for (int x = 0; x < x0; ++x)
      if (visible(r[x])) x0 = x;
    for (int x = m_width - 1; x > x1; --x)
      if (visible(r[x])) x1 = x;
  }
  return {double(x0), double(y0), double(x1 - x0 + 1), double(y1 - y0 + 1)};
}

bool BitmapData::pixelsEqual(const BitmapData& other) const {
  check();
  other.check();
  if (m_width != other.m_width || m_height != other.m_height) return false;
  cairo_surface_flush(m_surface);
  cairo_surface_flush(other.m_surface);
  const size_t rowBytes = static_cast<size_t>(m_width) * 4;
  for (int y = 0; y < m_height; ++y) {
    const uint32_t* a = row(y);
    const uint32_t* b = other.row(y);
    // Stored pixels are compared, so colours that premultiply to the same value count as equal.
    // Only the row's own pixels are compared, not any padding after them.
    if (m_transparent && other.m_transparent) {
      if (std::memcmp(a, b, rowBytes) != 0) return false;
      continue;
    }
    // An opaque buffer's alpha byte may hold anything and is read as 0xFF. It can equal a
    // transparent buffer whose alphas are all 0xFF.
    for (int x = 0; x < m_width; ++x) {
      uint32_t pa = m_transparent ? a[x] : (a[x] | 0xFF000000u);
      uint32_t pb = other.m_transparent ? b[x] : (b[x] | 0xFF000000u);
      if (pa != pb) return false;
    }
  }
  return true;
}

// Copies the stored form directly, so no precision is lost to conversion.
Ref<BitmapData> BitmapData::clone() const {
  check();
  cairo_surface_flush(m_surface);
  auto copy = Ref<BitmapData>::adopt(
      new BitmapData(createSurface(m_width, m_height, m_transparent), m_transparent));
  for (int y = 0; y < m_height; ++y)
    std::memcpy(copy->row(y), row(y), static_cast<size_t>(m_width) * 4);
  cairo_surface_mark_dirty(copy->m_surface);
  return copy;
}

// A second call does nothing, which lets the destructor call it after an explicit dispose(). Cairo
// frees the surface once other holders have dropped their references too.
void BitmapData::dispose() {
  if (!m_surface) return;
  cairo_surface_destroy(m_surface);
  m_surface = nullptr;
  touched();
}

// Stamps are taken lazily: after a read, three writes mark the shared epoch once, and the next
// read takes a single new stamp.
uint64_t BitmapData::version() const {
  m_watched = true;
  if (m_changed) {
    m_version = nextChangeStamp();
    m_changed = false;
  }
  return m_version;
}

}  // namespace rt
