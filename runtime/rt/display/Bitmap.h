// A display object showing a pixel buffer at its own origin, one pixel per unit.
#pragma once

#include "rt/display/DisplayObject.h"
#include "rt/gfx/BitmapData.h"

namespace rt {

// How a bitmap's position is rounded when drawn.
enum class PixelSnapping { Never, Always, Auto };

class Bitmap : public DisplayObject {
 public:
  explicit Bitmap(Ref<BitmapData> bitmapData = nullptr,
                  PixelSnapping snapping = PixelSnapping::Auto, bool smoothing = false);
  ~Bitmap() override;

  // The pixels shown; null shows nothing.
  BitmapData* bitmapData() const { return m_bitmapData.get(); }
  const Ref<BitmapData>& bitmapDataRef() const { return m_bitmapData; }
  void setBitmapData(Ref<BitmapData> data) {
    m_bitmapData = std::move(data);
    invalidatePaint();
  }
  // Shows other pixels at another position with another smoothing, as one change.
  void showPixels(const Ref<BitmapData>& data, double x, double y, bool smoothing) {
    m_bitmapData = data;
    m_smoothing = smoothing;
    moveTo(x, y);
  }
  // Bilinear filtering when the bitmap is scaled or rotated.
  bool smoothing() const { return m_smoothing; }
  void setSmoothing(bool v) {
    m_smoothing = v;
    invalidatePaint();
  }
  PixelSnapping pixelSnapping() const { return m_pixelSnapping; }
  void setPixelSnapping(PixelSnapping v) {
    m_pixelSnapping = v;
    invalidatePaint();
  }

  Rectangle contentBounds(bool withStrokes) const override;
  bool takesPointerOnBox() const override { return true; }
  // With shapeFlag, only pixels whose alpha is not 0 count.
  bool hitTestContent(const Point& local, bool shapeFlag) const override;
  uint64_t drawKey() const override;

 private:
  Ref<BitmapData> m_bitmapData;
  PixelSnapping m_pixelSnapping;
  bool m_smoothing;
};

}  // namespace rt
