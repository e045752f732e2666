// A bitmap sprite that takes pointer input only over its visible pixels (see BitMouse.h).
#pragma once

#include "vfw/display/BitMouse.h"
#include "vfw/display/BitSprite.h"

namespace vfw::display {

class BitMouseSprite : public BitMouse<BitSprite> {
 public:
  explicit BitMouseSprite(rt::Ref<rt::Bitmap> bitmap = nullptr) : BitMouse(std::move(bitmap)) {}
};

}  // namespace vfw::display
