// A display container showing one bitmap. In rotation cache mode its rotation is shown by swapping
// in pre-rotated frames (cached in BitFactory under "<name>_rtc", shared by every sprite opened
// with that name) instead of turning the bitmap.
#pragma once

#include <string>

#include "rt/display/Bitmap.h"
#include "vfw/display/VeSprite.h"
#include "vfw/display/struct/FrameCollector.h"

namespace vfw::display {

class BitSprite : public VeSprite {
 public:
  // The bitmap becomes the sprite's child (an empty one when none is given).
  explicit BitSprite(rt::Ref<rt::Bitmap> bitmap = nullptr);

  // Captures (or takes from the cache) `num` rotation steps of the sprite and shows its rotation
  // through them from now on; the real rotation becomes 0.
  virtual void openRotationCacheMode(const std::string& cacheName, int num = 18);
  // Leaves the mode; with disposeCollector the cached steps are removed and released for every
  // sprite sharing them. The real rotation stays 0.
  virtual void closeRotationCacheMode(bool disposeCollector = true);

  // Outside the mode the real rotation. In the mode: the logical rotation as written, read modulo
  // 360 with the sign of the written value; writing shows the cached step at or below it.
  double rotation() const override;
  void setRotation(double degrees) override;

  bool rotationCacheMode = false;
  rt::Ref<struct_::FrameCollector> rotationCollector;
  std::string rotationCacheName;
  double rotationStep = 0;
  // The index of the cached step shown.
  int rotationFlag = 0;

 protected:
  // The logical rotation in the mode, for subclasses.
  virtual double rotationCache() const { return _rotationCache; }
  virtual void setRotationCache(double degrees);

  double _rotationCache = 0;

 public:
  // The bitmap shown, the sprite's child. Declared last, so that it shares a cache line with the
  // fields of a bitmap clip that its frame step reads.
  rt::Ref<rt::Bitmap> bitmap;
};

}  // namespace vfw::display
