// The bounds of a vector drawing, kept until the drawing changes (hit tests ask for them often).
#pragma once

#include <cstdint>

#include "rt/gfx/Graphics.h"

namespace rt {

class GraphicsBounds {
 public:
  // The drawing's bounds with or without strokes.
  const Rectangle& of(const Graphics& g, bool withStrokes) const {
    if (!m_valid || m_version != g.version()) {
      m_withStrokes = g.getBounds();
      m_withoutStrokes = g.getRect();
      m_version = g.version();
      m_valid = true;
    }
    return withStrokes ? m_withStrokes : m_withoutStrokes;
  }

  // Whether the local point is on the drawing: inside its bounds with strokes and, with shapeFlag,
  // on a painted pixel of it.
  bool hits(const Graphics& g, const Point& local, bool shapeFlag) const {
    // The bounds are a cheap first test that most points fail.
    if (!of(g, true).containsPoint(local)) return false;
    return !shapeFlag || g.hitTest(local.x, local.y, true);
  }

 private:
  mutable Rectangle m_withStrokes;
  mutable Rectangle m_withoutStrokes;
  mutable uint64_t m_version = 0;
  mutable bool m_valid = false;
};

}  // namespace rt
