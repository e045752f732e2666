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

 private:
  mutable Rectangle m_withStrokes;
  mutable Rectangle m_withoutStrokes;
  mutable uint64_t m_version = 0;
  mutable bool m_valid = false;
};

}  // namespace rt
