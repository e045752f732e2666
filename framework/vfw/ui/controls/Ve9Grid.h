// A stretchable background made from artwork that carries a nine-slice centre rectangle: the
// artwork is captured once and shown as a Scale9Grid at the artwork's size. The component's size
// is the size of its centre; the borders (spaceW, spaceH) lie around it.
#pragma once

#include "rt/geom/Rectangle.h"
#include "vfw/display/Scale9Grid.h"
#include "vfw/ui/UIComponent.h"

namespace vfw::ui::controls {

class Ve9Grid : public UIComponent {
 public:
  using UIComponent::UIComponent;
  ~Ve9Grid() override;

  // The borders together: the artwork's width and height minus the centre's.
  double spaceW = 0;
  double spaceH = 0;

  // Captures the artwork and shows its grid in its place. ArgumentError for artwork without a
  // centre rectangle, RangeError for artwork of no size or beyond the largest pixel buffer.
  void setSkin(rt::Ref<rt::DisplayObject> skin) override;

  // The centre's size; writing draws the grid at the value plus the borders.
  double width() const override;
  void setWidth(double v) override;
  double height() const override;
  void setHeight(double v) override;

  // The drawing (null before a skin is bound) and the centre rectangle.
  const rt::Ref<display::Scale9Grid>& grid() const { return _grid; }
  const rt::Rectangle& rect() const { return _rect; }

 private:
  rt::Rectangle _rect;
  rt::Ref<display::Scale9Grid> _grid;
};

}  // namespace vfw::ui::controls
