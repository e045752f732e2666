// A plain pixel buffer: what the picture decoders produce and the PNG encoder takes.
#pragma once

#include <cstdint>
#include <vector>

namespace rt {

struct Image {
  int width = 0;
  int height = 0;
  // Row-major pixels, 0xAARRGGBB, not premultiplied; width * height entries.
  std::vector<uint32_t> argb;
  // True when the picture carries alpha (opaque pictures have 0xFF in every alpha byte).
  bool transparent = false;

  uint32_t pixel(int x, int y) const { return argb[static_cast<size_t>(y) * width + x]; }
};

}  // namespace rt
