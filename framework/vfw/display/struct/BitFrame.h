// One captured frame: pixels with the integer offset at which they belong, a label and an action.
#pragma once

#include "vfw/display/struct/IFrame.h"
#include "vfw/interfaces/IDispose.h"

namespace vfw::display::struct_ {

class BitFrame : public IFrame, public interfaces::IDispose {
 public:
  // Offsets given as real numbers are cut toward zero.
  explicit BitFrame(rt::Ref<rt::BitmapData> bitmapData = nullptr, double floatX = 0,
                    double floatY = 0);

  int floatX() const override { return _floatX; }
  void setFloatX(double v);
  int floatY() const override { return _floatY; }
  void setFloatY(double v);
  const std::optional<std::string>& label() const override { return _label; }
  void setLabel(std::optional<std::string> label) override { _label = std::move(label); }
  const rt::Fn& action() const override { return _action; }
  void setAction(rt::Fn action) { _action = std::move(action); }
  const rt::Ref<rt::BitmapData>& bitmapData() const override { return _bitmapData; }
  void setBitmapData(rt::Ref<rt::BitmapData> data) override { _bitmapData = std::move(data); }
  void showOn(rt::Bitmap& bitmap, bool smoothing) const override;

  // Releases the pixels (for every holder of the buffer) and forgets them.
  void dispose() override;

 private:
  int32_t _floatX = 0;
  int32_t _floatY = 0;
  std::optional<std::string> _label;
  rt::Fn _action;
  rt::Ref<rt::BitmapData> _bitmapData;
};

}  // namespace vfw::display::struct_
