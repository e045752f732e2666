/*
 * Gives a pixel buffer its size, hit test and change key, treating a missing or disposed buffer as
 * having no content.
 */
#include "rt/display/Bitmap.h"

#include <cmath>

#include "rt/core/ClassBuilder.h"

namespace rt {

Bitmap::Bitmap(Ref<BitmapData> bitmapData, PixelSnapping snapping, bool smoothing)
    : m_bitmapData(std::move(bitmapData)), m_pixelSnapping(snapping), m_smoothing(smoothing) {}
Bitmap::~Bitmap() = default;

Rectangle Bitmap::contentBounds(bool) const {
  if (!m_bitmapData || m_bitmapData->isDisposed()) return {};
  return {0, 0, static_cast<double>(m_bitmapData->width()),
          static_cast<double>(m_bitmapData->height())};
}

bool Bitmap::hitTestContent(const Point& local, bool shapeFlag) const {
  // This has to come first: the lines below dereference m_bitmapData, and a null buffer has empty
  // bounds.
  if (!contentBounds(false).containsPoint(local)) return false;
  if (!shapeFlag || !m_bitmapData->transparent()) return true;
  // Local units are pixels, so an x of 2.7 falls in column 2.
  int px = static_cast<int>(std::floor(local.x)), py = static_cast<int>(std::floor(local.y));
  return (m_bitmapData->getPixel32(px, py) >> 24) != 0;
}

uint64_t Bitmap::drawKey() const {
  uint64_t key = mixKey(reinterpret_cast<uintptr_t>(m_bitmapData.get()),
                        m_bitmapData ? m_bitmapData->version() : 0);
  // Doubling the snapping leaves the low bit for smoothing, so each pair has its own number: Auto
  // with smoothing gives 5.
  return mixKey(key, static_cast<uint64_t>(m_pixelSnapping) * 2 + m_smoothing);
}

namespace {
const ClassRegistration registration =
    describe<Bitmap>()
        .base<DisplayObject>()
        .kind(ClassKind::Bitmap)
        .runtimeClass()
        .property("smoothing", &Bitmap::smoothing, &Bitmap::setSmoothing);
}

}  // namespace rt
