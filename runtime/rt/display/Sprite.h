// A container with a vector drawing of its own under its children, a button mode and a hand cursor.
#pragma once

#include "rt/display/DisplayObjectContainer.h"
#include "rt/display/GraphicsBounds.h"
#include "rt/gfx/Graphics.h"

namespace rt {

class Sprite : public DisplayObjectContainer {
 public:
  Sprite();
  ~Sprite() override;

  // The drawing under the children.
  Graphics& graphics() const { return *m_graphics; }

  // Whether the sprite acts as a button (shows the hand cursor when useHandCursor is on).
  bool buttonMode() const { return m_buttonMode; }
  void setButtonMode(bool v) { m_buttonMode = v; }
  bool useHandCursor() const { return m_useHandCursor; }
  void setUseHandCursor(bool v) { m_useHandCursor = v; }
  // Whether the pointer over this sprite shows the hand cursor.
  bool showsHandCursor() const { return m_buttonMode && m_useHandCursor; }

  Rectangle contentBounds(bool withStrokes) const override;
  bool hitTestContent(const Point& local, bool shapeFlag) const override;
  uint64_t drawKey() const override { return mixKey(childrenStamp(), m_graphics->drawStamp()); }

 protected:
  HitBox reachInOwnSpace() const override;

 private:
  Ref<Graphics> m_graphics;
  GraphicsBounds m_bounds;
  bool m_buttonMode = false;
  bool m_useHandCursor = true;
};

}  // namespace rt
