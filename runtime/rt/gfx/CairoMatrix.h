// Conversion of the runtime's affine matrix to cairo's.
#pragma once

#include <cairo.h>

#include "rt/geom/Matrix.h"

namespace rt {

inline cairo_matrix_t toCairoMatrix(const Matrix& m) {
  cairo_matrix_t c;
  cairo_matrix_init(&c, m.a, m.b, m.c, m.d, m.tx, m.ty);
  return c;
}

}  // namespace rt
