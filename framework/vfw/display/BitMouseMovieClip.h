// A bitmap clip that takes pointer input only over its visible pixels (see BitMouse.h).
#pragma once

#include "vfw/display/BitMouse.h"
#include "vfw/display/BitMovieClip.h"

namespace vfw::display {

class BitMouseMovieClip : public BitMouse<BitMovieClip> {
 public:
  explicit BitMouseMovieClip(rt::Ref<struct_::FrameCollector> collector, unsigned fps = 0)
      : BitMouse(std::move(collector), fps) {}
};

}  // namespace vfw::display
