// The view of one bitmap frame that the bitmap clips use: its pixels, where they are placed in the
// owner's coordinates, an optional label and an optional function carried with the frame (playback
// does not run it).
//
// The package folder is "struct", a C++ keyword, so the namespace is struct_ and the classes are
// registered under "vfw.display.struct".
#pragma once

#include <optional>
#include <string>

#include "rt/core/Fn.h"
#include "rt/core/Object.h"
#include "rt/gfx/BitmapData.h"

namespace rt {
class Bitmap;
}

namespace vfw::display::struct_ {

class IFrame : public rt::Object {
 public:
  // Offset at which the frame's bitmap is placed, in the owner's coordinates.
  virtual int floatX() const = 0;
  virtual int floatY() const = 0;
  // The frame label, or none.
  virtual const std::optional<std::string>& label() const = 0;
  virtual void setLabel(std::optional<std::string> label) = 0;
  // The function carried with the frame; empty when none.
  virtual const rt::Fn& action() const = 0;
  // The frame's pixels; null when it has none.
  virtual const rt::Ref<rt::BitmapData>& bitmapData() const = 0;
  virtual void setBitmapData(rt::Ref<rt::BitmapData> data) = 0;
  // Shows the frame's pixels on `bitmap` at the frame's offset, with the given smoothing, as one
  // change of the bitmap (a clip's step: one call instead of one per accessor).
  virtual void showOn(rt::Bitmap& bitmap, bool smoothing) const = 0;
};

}  // namespace vfw::display::struct_
