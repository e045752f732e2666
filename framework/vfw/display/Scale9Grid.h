// A picture stretched by nine-slice rules: the corners keep their size, the edges stretch along
// one axis and the centre along both. Drawn smaller than its two borders on an axis, the corners
// of that axis shrink in proportion and the centre disappears.
//
// The nine cells are composed once per size into a face buffer with their edges on whole pixels,
// and the shape shows that buffer as one bitmap fill. A scaled or rotated grid is therefore drawn
// as one surface and never shows seams between its cells. Each cell samples only its own source
// pixels, so smoothing does not bleed one cell into the next.
#pragma once

#include <array>

#include "rt/display/Shape.h"
#include "rt/geom/Rectangle.h"
#include "rt/gfx/BitmapData.h"
#include "vfw/interfaces/IDispose.h"

namespace vfw::display {

class Scale9Grid : public rt::Shape, public interfaces::IDispose {
 public:
  // The centre rectangle is in source coordinates; nothing is drawn until a size is set.
  // ArgumentError without source pixels.
  Scale9Grid(rt::Ref<rt::BitmapData> srcBmd, const rt::Rectangle& scale9Grid, bool smooth = false);
  ~Scale9Grid() override;

  // Redraws at w × h when that differs from the drawn size. A size of 0 on either axis draws
  // nothing; RangeError for a size that is negative, not a number or beyond BITMAP_MAX_SIDE.
  void setSize(double w, double h);
  // The drawn size in the grid's own coordinates (the grid itself is not scaled by its users).
  double width() const override { return m_width; }
  double height() const override { return m_height; }
  // Redraws with the new value and the other current value, when it differs.
  void setWidth(double v) override;
  void setHeight(double v) override;

  // Drops the source and the rectangle and clears the drawing.
  void dispose() override;

  const rt::Ref<rt::BitmapData>& srcBmd() const { return _srcBmd; }
  const rt::Rectangle& scale9Grid() const { return _scale9Grid; }
  bool smooth() const { return _smooth; }

 private:
  // Edges of the three columns (or rows): source and target, in whole pixels.
  using Edges = std::array<int, 4>;
  void redraw();
  void composeFace(const Edges& srcX, const Edges& srcY, const Edges& dstX, const Edges& dstY);

  rt::Ref<rt::BitmapData> _srcBmd;
  rt::Rectangle _scale9Grid;
  bool _smooth = false;
  double m_width = 0;
  double m_height = 0;
  // The composed cells at the drawn size rounded to whole pixels.
  rt::Ref<rt::BitmapData> m_face;
};

}  // namespace vfw::display
