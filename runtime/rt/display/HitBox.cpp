#include "rt/display/HitBox.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

// Beyond this condition number the margin below would swallow the box anyway.
constexpr double kMaxCondition = 1e4;
// The margin per unit of coordinate size and squared condition number: rounding in the inverse
// and in the point mapped through it stays below 1e-14 of that, so this leaves a wide safety gap.
constexpr double kMarginPerUnit = 1e-10;

bool finite(const HitBox& b) {
  return std::isfinite(b.left) && std::isfinite(b.top) && std::isfinite(b.right) &&
         std::isfinite(b.bottom);
}

}  // namespace

HitBox HitBox::of(const Rectangle& r) {
  if (r.isEmpty()) return empty();
  HitBox b{r.x, r.y, r.right(), r.bottom()};
  return finite(b) ? b : unbounded();
}

HitBox HitBox::under(const Matrix& m) const {
  if (isEmpty()) return *this;
  const double det = m.a * m.d - m.b * m.c;
  // Matrix::inverted gives the identity for these, so points reach the object unmapped. A
  // finite, non-zero determinant also means that a, b, c and d are finite.
  if (det == 0 || !std::isfinite(det)) return *this;
  const double norm = m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d;
  const double condition = norm / std::abs(det);
  if (!finite(*this) || !std::isfinite(m.tx) || !std::isfinite(m.ty) ||
      !(condition <= kMaxCondition))
    return unbounded();
  HitBox out;
  double size = std::max({std::abs(left), std::abs(top), std::abs(right), std::abs(bottom)});
  size = 1 + std::abs(m.tx) + std::abs(m.ty) + std::sqrt(norm) * size;
  for (const Point& corner :
       {Point{left, top}, Point{right, top}, Point{left, bottom}, Point{right, bottom}}) {
    const Point p = m.transformPoint(corner);
    out.unite({p.x, p.y, p.x, p.y});
    size = std::max(size, 1 + std::max(std::abs(p.x), std::abs(p.y)));
  }
  const double margin = kMarginPerUnit * condition * condition * size;
  out = {out.left - margin, out.top - margin, out.right + margin, out.bottom + margin};
  return finite(out) ? out : unbounded();
}

}  // namespace rt
