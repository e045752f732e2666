/*
 * Stores a frame's pixels with whole-number offsets and hands both to a bitmap in a single call.
 */
#include "vfw/display/struct/BitFrame.h"

#include "rt/core/ClassBuilder.h"
#include "rt/display/Bitmap.h"

namespace vfw::display::struct_ {

namespace {
int32_t cutTowardZero(double v) {
  // 2.7 gives 2 and -2.7 gives -2, where rounding down would give -3.
  return rt::Value(v).toInt32();
}
}  // namespace

BitFrame::BitFrame(rt::Ref<rt::BitmapData> bitmapData, double floatX, double floatY)
    : _floatX(cutTowardZero(floatX)),
      _floatY(cutTowardZero(floatY)),
      _bitmapData(std::move(bitmapData)) {}

void BitFrame::setFloatX(double v) {
  _floatX = cutTowardZero(v);
}

void BitFrame::setFloatY(double v) {
  _floatY = cutTowardZero(v);
}

void BitFrame::showOn(rt::Bitmap& bitmap, bool smoothing) const {
  bitmap.showPixels(_bitmapData, _floatX, _floatY, smoothing);
}

void BitFrame::dispose() {
  // The pixels are released before the reference is dropped; a repeated call finds null and does
  // nothing. The offsets, label and action stay as they were.
  if (_bitmapData) _bitmapData->dispose();
  _bitmapData = nullptr;
}

namespace {
const rt::ClassRegistration frameRegistration =
    rt::describe<IFrame>("vfw.display.struct::IFrame").kind(rt::ClassKind::Interface);
const rt::ClassRegistration registration =
    rt::describe<BitFrame>("vfw.display.struct::BitFrame").base<IFrame>();
}  // namespace

}  // namespace vfw::display::struct_
