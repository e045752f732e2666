// A filter applied to the pixels of a display object after it is drawn (blur, glow). A filter
// works on a premultiplied ARGB32 cairo image surface that holds the drawn object with room
// around it for what the filter spreads (see margin()).
#pragma once

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "rt/core/Ref.h"
#include "rt/geom/Point.h"

namespace rt {

class BitmapFilter : public Object {
 public:
  // How far the filter spreads beyond the drawn pixels, in pixels, on each side of each axis.
  virtual Point margin() const = 0;
  // Filters the surface in place. `scale` is the drawing's scale from local to surface pixels
  // (blur distances are local sizes and grow with it).
  virtual void apply(cairo_surface_t* surface, double scale = 1) const = 0;
  // A copy with the same settings.
  virtual Ref<BitmapFilter> clone() const = 0;
  // A key of the settings (the settings are plain fields, changed in place): equal settings give
  // equal keys, so a change shows as a new key.
  virtual uint64_t settingsKey() const = 0;

 protected:
  BitmapFilter() = default;
};

// Blurs a premultiplied ARGB32 surface in place with `quality` passes of a box blur of the given
// sizes (a box of 2 * floor(size / 2) + 1 pixels, centred; a size below 2 leaves that axis alone).
// Three passes approximate a Gaussian.
// Mixes the bits of each setting into one key.
template <typename... Settings>
uint64_t keyOfSettings(const Settings&... settings) {
  uint64_t key = 0xCBF29CE484222325ull;
  auto add = [&key](const auto& setting) {
    uint64_t bits = 0;
    std::memcpy(&bits, &setting, std::min(sizeof setting, sizeof bits));
    key = (key ^ bits) * 0x100000001B3ull;
    key ^= key >> 29;
  };
  (add(settings), ...);
  return key;
}

void blurSurface(cairo_surface_t* surface, double blurX, double blurY, int quality);
// How far blurSurface spreads a pixel on each side of each axis.
Point blurMargin(double blurX, double blurY, int quality);

}  // namespace rt
