// A display object made of a vector drawing, with no children and no input of its own.
#pragma once

#include "rt/display/DisplayObject.h"
#include "rt/display/GraphicsBounds.h"
#include "rt/gfx/Graphics.h"

namespace rt {

class Shape : public DisplayObject {
 public:
  Shape();
  ~Shape() override;

  // The drawing.
  Graphics& graphics() const { return *m_graphics; }

  Rectangle contentBounds(bool withStrokes) const override;
  bool hitTestContent(const Point& local, bool shapeFlag) const override;
  uint64_t drawKey() const override { return m_graphics->drawStamp(); }

 protected:
  HitBox reachInOwnSpace() const override;

 private:
  Ref<Graphics> m_graphics;
  GraphicsBounds m_bounds;
};

}  // namespace rt
