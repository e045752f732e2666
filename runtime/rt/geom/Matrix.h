// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
#pragma once

#include <cmath>

#include "rt/geom/Point.h"
#include "rt/geom/Rectangle.h"

namespace rt {

struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Rotation by an angle in radians.
  static Matrix rotation(double radians) {
    double cs = std::cos(radians), sn = std::sin(radians);
    return {cs, sn, -sn, cs, 0, 0};
  }

  Point transformPoint(const Point& p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
  }
  // Transforms a vector (no translation).
  Point deltaTransformPoint(const Point& p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
  // The bounds of a transformed rectangle.
  Rectangle transformRect(const Rectangle& r) const;

  // This transform followed by `then`.
  Matrix concat(const Matrix& then) const {
    return {a * then.a + b * then.c,
            a * then.b + b * then.d,
            c * then.a + d * then.c,
            c * then.b + d * then.d,
            tx * then.a + ty * then.c + then.tx,
            tx * then.b + ty * then.d + then.ty};
  }
  // The inverse; the identity when the matrix cannot be inverted.
  Matrix inverted() const;
  bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
  bool operator==(const Matrix&) const = default;
};

inline Rectangle Matrix::transformRect(const Rectangle& r) const {
  Point p[4] = {transformPoint({r.x, r.y}), transformPoint({r.right(), r.y}),
                transformPoint({r.x, r.bottom()}), transformPoint({r.right(), r.bottom()})};
  double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
  for (const Point& q : p) {
    l = std::fmin(l, q.x);
    t = std::fmin(t, q.y);
    rr = std::fmax(rr, q.x);
    bb = std::fmax(bb, q.y);
  }
  return {l, t, rr - l, bb - t};
}

inline Matrix Matrix::inverted() const {
  double det = a * d - b * c;
  if (det == 0 || !std::isfinite(det)) return {};
  return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

}  // namespace rt
