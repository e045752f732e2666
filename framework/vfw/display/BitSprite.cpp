/*
 * Shows a sprite's rotation through pre-rendered frames. Opening the mode fetches or captures the
 * shared frames, works out the degrees per step, shows the step for the current rotation and
 * zeroes the real one. From then on setRotation() goes to setRotationCache(), which picks a frame
 * for the bitmap, while rotation() answers from the stored number.
 */
#include "vfw/display/BitSprite.h"

#include <cmath>

#include "rt/core/ClassBuilder.h"
#include "vfw/display/BitFactory.h"
#include "vfw/display/FrameCatcher.h"

namespace vfw::display {

BitSprite::BitSprite(rt::Ref<rt::Bitmap> shown)
    : bitmap(shown ? std::move(shown) : rt::make<rt::Bitmap>()) {
  addChild(bitmap);
}

void BitSprite::openRotationCacheMode(const std::string& cacheName, int num) {
  rotationCacheName = cacheName + "_rtc";
  if (!BitFactory::hasBitFrameCollector(rotationCacheName))
    BitFactory::mappingFrameCollector(rotationCacheName,
                                      FrameCatcher::catchRotationCache(this, num));
  rotationCollector = BitFactory::collectorData[rotationCacheName];
  // The step width comes from the frames found, not from num, since a set cached earlier under
  // this name may have another length; 18 frames give 20 degrees.
  rotationStep = 360.0 / rotationCollector->length();
  rotationFlag = -1;  // whatever was shown before, the matching step is shown now
  // Read before the next line zeroes the real rotation, or the stored rotation would start at 0.
  setRotationCache(rt::DisplayObject::rotation());
  rt::DisplayObject::setRotation(0);
  rotationCacheMode = true;
}

void BitSprite::closeRotationCacheMode(bool disposeCollector) {
  if (rotationCacheMode && disposeCollector) BitFactory::removeFrameCollector(rotationCacheName);
  rotationCacheMode = false;
  rotationCollector = nullptr;
}

double BitSprite::rotation() const {
  return rotationCacheMode ? std::fmod(_rotationCache, 360) : rt::DisplayObject::rotation();
}

void BitSprite::setRotation(double degrees) {
  if (rotationCacheMode)
    setRotationCache(degrees);
  else
    rt::DisplayObject::setRotation(degrees);
}

void BitSprite::setRotationCache(double degrees) {
  _rotationCache = degrees;
  const int steps = rotationCollector ? rotationCollector->length() : 0;
  if (steps == 0 || !bitmap) return;
  // Negative rotations wrap upwards: with 18 frames, -30 becomes 330, and 330 / 20 = 16.5 picks
  // index 16. NaN and infinity count as 0.
  const double turned = std::isfinite(degrees) ? std::fmod(std::fmod(degrees, 360) + 360, 360) : 0;
  // The step at or below the rotation; rounding can give `steps` just below 360.
  const int index = std::min(static_cast<int>(std::floor(turned / rotationStep)), steps - 1);
  if (index == rotationFlag) return;
  rotationFlag = index;
  const struct_::IFrame* frame = rotationCollector->get(index);
  bitmap->setBitmapData(frame ? frame->bitmapData() : nullptr);
  if (frame) {
    // Frames are cropped one by one, so each brings its own offset.
    bitmap->setX(frame->floatX());
    bitmap->setY(frame->floatY());
  }
}

namespace {
const rt::ClassRegistration registration =
    rt::describe<BitSprite>()
        .base<VeSprite>()
        .field("rotationCacheMode", &BitSprite::rotationCacheMode)
        .field("rotationCacheName", &BitSprite::rotationCacheName)
        .field("rotationStep", &BitSprite::rotationStep)
        .field("rotationFlag", &BitSprite::rotationFlag);
}  // namespace

}  // namespace vfw::display
