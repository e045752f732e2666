// A pixel buffer: the pixels a bitmap shows, the target that display objects are drawn into, and
// the frames of bitmap animation.
//
// The API speaks unpremultiplied ARGB (0xAARRGGBB); the pixels are stored premultiplied in a cairo
// image surface (ARGB32, or RGB24 when the buffer is opaque), so that drawing from and into a
// buffer needs no conversion. After dispose() the buffer has no pixels and every access raises an
// ArgumentError; drawing a disposed buffer draws nothing.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>

#include "rt/codec/Image.h"
#include "rt/core/ChangeStamp.h"
#include "rt/core/Ref.h"
#include "rt/geom/Point.h"
#include "rt/geom/Rectangle.h"

namespace rt {

// The largest side of a pixel buffer, in pixels.
constexpr int BITMAP_MAX_SIDE = 8192;

class BitmapData : public Object {
 public:
  // A buffer of width x height pixels (each 1 to BITMAP_MAX_SIDE, else ArgumentError), every pixel
  // set to fillColor (its alpha ignored when the buffer is opaque).
  BitmapData(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);
  ~BitmapData() override;

  // A buffer holding a decoded picture's pixels.
  static Ref<BitmapData> fromImage(const Image& image);
  // The same, taking the image's pixel buffer as its own memory instead of copying it.
  static Ref<BitmapData> fromImage(Image&& image);
  // The pixels as a plain unpremultiplied buffer (for the PNG encoder).
  Image toImage() const;

  int width() const;
  int height() const;
  bool transparent() const;
  // (0, 0, width, height).
  Rectangle rect() const;

  // The pixel's colour without alpha (0xRRGGBB); 0 outside the buffer.
  uint32_t getPixel(int x, int y) const;
  // The pixel as unpremultiplied ARGB; 0 outside the buffer.
  uint32_t getPixel32(int x, int y) const;
  // Sets the colour and keeps the pixel's alpha; ignored outside the buffer.
  void setPixel(int x, int y, uint32_t rgb);
  // Sets the pixel (alpha forced to 0xFF in an opaque buffer); ignored outside the buffer.
  void setPixel32(int x, int y, uint32_t argb);

  // Sets every pixel of the rectangle (clipped to the buffer, edges rounded) to the colour.
  void fillRect(const Rectangle& rect, uint32_t argb);
  // Copies the source's pixels in sourceRect to destPoint, replacing (or, with mergeAlpha,
  // compositing over) what is there. The source may be this buffer.
  void copyPixels(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                  bool mergeAlpha = false);

  // The smallest rectangle holding every pixel for which (pixel & mask) == color (findColor) or
  // != color (not findColor); pixels are compared as unpremultiplied ARGB. Empty when none match.
  Rectangle getColorBoundsRect(uint32_t mask, uint32_t color, bool findColor = true) const;
  // The smallest rectangle holding every pixel whose alpha is not 0 (the same rectangle as
  // getColorBoundsRect(0xFF000000, 0, false), found without unpremultiplying).
  Rectangle visibleBounds() const;
  // True when both buffers have the same size and the same pixels.
  bool pixelsEqual(const BitmapData& other) const;

  // A new buffer with the same size, transparency and pixels.
  Ref<BitmapData> clone() const;
  // Releases the pixels.
  void dispose();
  bool isDisposed() const { return m_surface == nullptr; }

  // The cairo surface holding the pixels; null once disposed. Reached through a non-const buffer
  // it counts as written (the buffer's version moves on), so take it afresh for each drawing
  // into it; readers go through a const buffer. Whoever draws into it with cairo calls
  // cairo_surface_flush before reading pixels again.
  cairo_surface_t* surface() const { return m_surface; }
  cairo_surface_t* surface() {
    touched();
    return m_surface;
  }
  // A change stamp that moves on whenever the pixels may have changed (see ChangeStamp.h). Once
  // it has been read, the next write moves the shared content epoch on.
  uint64_t version() const;

 private:
  explicit BitmapData(cairo_surface_t* adopted, bool transparent);
  void check() const;
  uint32_t* row(int y) const;
  // Notes a write of the pixels.
  void touched() const {
    m_changed = true;
    if (m_watched) {
      m_watched = false;
      sharedContentEpoch().markChanged();
    }
  }

  cairo_surface_t* m_surface = nullptr;
  int m_width = 0;
  int m_height = 0;
  bool m_transparent = true;
  // Set by every write; the next version() takes a new stamp (writes are cheaper than stamps).
  mutable bool m_changed = true;
  mutable bool m_watched = false;
  mutable uint64_t m_version = 0;
};

}  // namespace rt
