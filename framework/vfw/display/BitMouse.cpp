/*
 * Supplies the two steps of BitMouse that do not depend on its base class: the pixel test and the
 * throttling of pointer moves.
 */
#include "vfw/display/BitMouse.h"

#include <algorithm>
#include <cmath>

#include "vfw/VfwSetting.h"

namespace vfw::display {

bool bitmapPixelHit(const rt::Bitmap* bitmap, double stageX, double stageY, unsigned minAlpha) {
  const rt::BitmapData* pixels = bitmap ? bitmap->bitmapData() : nullptr;
  if (!pixels || pixels->isDisposed()) return false;
  const rt::Point local = bitmap->globalToLocal({stageX, stageY});
  if (!std::isfinite(local.x) || !std::isfinite(local.y)) return false;
  // Floor sends -0.5 to -1, which the range check rejects; a plain cast would give 0 and hit the
  // first column.
  const double x = std::floor(local.x), y = std::floor(local.y);
  if (x < 0 || y < 0 || x >= pixels->width() || y >= pixels->height()) return false;
  return (pixels->getPixel32(static_cast<int>(x), static_cast<int>(y)) >> 24) > minAlpha;
}

bool countPointerMove(int& moveBuff) {
  // An accuracy below 1 would test no move at all; it is read as 1.
  const int accuracy = std::max(1, VfwSetting::bitMouseAccuracy);
  // With an accuracy of 3 the counter runs 0, 1, 2, 3 and back to 0, and the move that finds 0 is
  // tested.
  if (moveBuff == 0) {
    moveBuff = 1;
    return true;
  }
  if (moveBuff >= accuracy)
    moveBuff = 0;
  else
    ++moveBuff;
  return false;
}

}  // namespace vfw::display
