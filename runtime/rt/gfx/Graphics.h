// The vector drawing of a shape or sprite: a list of drawing commands (fills, lines, paths,
// rectangles, rounded rectangles, circles, ellipses, bitmap fills) that is replayed into a cairo
// context, measured and hit-tested.
//
// Fills follow the usual model: beginFill / beginBitmapFill open a fill, path commands add to it,
// and the fill is closed (each sub-path closed back to its start) by endFill, by the next
// beginFill, or at the end of the list. Overlapping sub-paths of one fill use the even-odd rule.
// Lines are stroked with the line style that was current when each segment was added.
#pragma once

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "rt/core/Ref.h"
#include "rt/geom/ColorTransform.h"
#include "rt/geom/Matrix.h"
#include "rt/geom/Rectangle.h"
#include "rt/gfx/BitmapData.h"

namespace rt {

class Graphics : public Object {
 public:
  Graphics();
  ~Graphics() override;

  // Removes every command and resets the fill and the line style.
  void clear();
  // Opens a fill with a solid colour (0xRRGGBB) and an alpha from 0 to 1.
  void beginFill(uint32_t rgb, double alpha = 1);
  // Opens a fill with a bitmap placed by `matrix` (pattern space to local space), tiled when
  // repeat is set (else the edge pixels extend), filtered bilinearly when smooth is set.
  void beginBitmapFill(Ref<BitmapData> bitmap, const Matrix& matrix = {}, bool repeat = true,
                       bool smooth = false);
  // Closes the current fill.
  void endFill();
  // Sets the line style for the segments that follow; a thickness that is not a number (the
  // default) turns lines off. A thickness of 0 draws a hairline one pixel wide.
  void lineStyle(double thickness = NAN, uint32_t rgb = 0, double alpha = 1);

  void moveTo(double x, double y);
  void lineTo(double x, double y);
  // A quadratic curve through the control point (cx, cy) to the anchor (ax, ay).
  void curveTo(double cx, double cy, double ax, double ay);
  void drawRect(double x, double y, double width, double height);
  // A rectangle with elliptic corners ellipseWidth wide and ellipseHeight high (default: as wide).
  void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                     double ellipseHeight = NAN);
  void drawCircle(double x, double y, double radius);
  // The ellipse inside the rectangle (x, y, width, height).
  void drawEllipse(double x, double y, double width, double height);

  // True when nothing has been drawn since construction or clear().
  bool isEmpty() const;
  // The bounds of what is drawn, strokes included (half the line width beyond the path).
  Rectangle getBounds() const;
  // The bounds of what is drawn without strokes.
  Rectangle getRect() const;
  // True when the local point lies inside a fill (or, with strokes, on a line).
  bool hitTest(double x, double y, bool includeStrokes = false) const;

  // Replays the drawing into the context under its current transform, with the colour transform
  // applied to every colour and bitmap fill.
  void draw(cairo_t* cr, const ColorTransform& colorTransform = {}) const;

  // A new change stamp with every change, so that a cache of the drawing can tell it is stale.
  uint64_t version() const { return m_version; }
  // The newest stamp of the drawing and of the pixel buffers it fills with: it changes whenever
  // what the drawing shows may have changed. Once it has been read, the drawing's next change
  // moves the shared content epoch on (see ChangeStamp.h).
  uint64_t drawStamp() const;
  // Notes that the drawing's bounds are kept beside the display tree: its next change moves the
  // shared bounds epoch on (see ChangeStamp.h).
  void watchBounds() const { m_boundsWatched = true; }

 private:
  struct Drawing;
  // Takes a new stamp after a change.
  void changed();

  std::unique_ptr<Drawing> m_drawing;
  uint64_t m_version = 0;
  mutable bool m_watched = false;
  mutable bool m_boundsWatched = false;
};

}  // namespace rt
