// When the renderer draws nothing of an object: the rules it and the damage tracker share.
#pragma once

#include <cmath>

#include "rt/geom/ColorTransform.h"
#include "rt/geom/Matrix.h"

namespace rt {

// A colour transform that leaves every pixel fully transparent.
inline bool invisible(const ColorTransform& ct) {
  return ct.alphaMultiplier <= 0 && ct.alphaOffset <= 0;
}

// A transform cairo can draw under: finite and invertible. A singular one (a zero scale) or one
// with NaN would leave the cairo context in an error state and lose the rest of the frame.
inline bool drawable(const Matrix& m) {
  double det = m.a * m.d - m.b * m.c;
  return det != 0 && std::isfinite(det) && std::isfinite(m.tx) && std::isfinite(m.ty);
}

}  // namespace rt
