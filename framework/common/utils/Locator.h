// Geometry between display objects: placing one beside or over another, depth sorting a
// container's children by a property, distances, and the ranges of allowed positions for objects
// larger than the stage (panned maps and backgrounds) or moving inside another object, with the
// clamping that keeps them in range. The range operations take the visible area beyond the stage
// edges into account through the fix records of StageLocator.
//
// Positions and sizes are those of the objects in their parent's coordinates (sizes scaled); an
// object's position is taken as its top-left corner. A range is a rectangle of positions; it may
// have a negative width or height, which only setInStageRectangleByDisplay normalises.
#pragma once

#include <string_view>

#include "common/utils/VeFixVo.h"
#include "rt/display/DisplayObject.h"
#include "rt/display/DisplayObjectContainer.h"
#include "rt/geom/Point.h"
#include "rt/geom/Rectangle.h"

namespace common::utils {

class Locator {
 public:
  // The origin; converted from a target's coordinates it gives the target's origin elsewhere.
  static inline const rt::Point point{0, 0};

  // Beside the target (both in the same parent's coordinates), centred along the shared side
  // when asked.
  static void setLeft(rt::DisplayObject& obj, const rt::DisplayObject& target, bool center = false);
  static void setRight(rt::DisplayObject& obj, const rt::DisplayObject& target,
                       bool center = false);
  static void setUp(rt::DisplayObject& obj, const rt::DisplayObject& target, bool center = false);
  static void setDown(rt::DisplayObject& obj, const rt::DisplayObject& target, bool center = false);
  // Centred over the target.
  static void setCenter(rt::DisplayObject& obj, const rt::DisplayObject& target);

  // Orders the container's children by the numeric value of the named property (ascending, or
  // descending), in one pass; a child without the property, or with NaN, goes last (first when
  // descending). With the default, children lower on the screen are drawn in front.
  static void layerSort(rt::DisplayObjectContainer& obj, std::string_view paramName = "y",
                        bool desc = false);

  static double getLength(double x1, double y1, double x2, double y2);
  static double getLength3D(double x1, double y1, double z1, double x2, double y2, double z2);
  // The squared distance.
  static double getPow(double x1, double y1, double x2, double y2);
  // The squared distance and the distance between the objects' positions.
  static double getDistancePow(const rt::DisplayObject& obj1, const rt::DisplayObject& obj2);
  static double getDistance(const rt::DisplayObject& obj1, const rt::DisplayObject& obj2);

  // The positions at which an object of w × h covers the stage: a range from stage size − size
  // of width size − stage size on an axis where it is larger, else the single position given.
  static rt::Rectangle getInStageRectangle(double w, double h, double x, double y);
  // The same narrowed to the visible area of the record (the main one by default), on both axes
  // whether or not the object is larger.
  static rt::Rectangle getInStageRectangleWithFix(double w, double h, double x, double y,
                                                  const VeFixVo* fixVo = nullptr);
  // The range for a display object larger than the visible area, corrected for where its box
  // starts and widened by the slack; on an axis where it fits, its present position (± the slack
  // when spaceWhenInner).
  static rt::Rectangle getInStageRectangleByDisplay(const rt::DisplayObject& display,
                                                    double spaceX = 0, double spaceY = 0,
                                                    bool spaceWhenInner = false,
                                                    const VeFixVo* fixVo = nullptr);
  // The positions of `display` relative to `rectDisplay`: anywhere inside when smaller, anywhere
  // that keeps rectDisplay covered when larger, with `space` of slack on every side.
  static rt::Rectangle getInDisplayRectangleByDisplayInDisplay(const rt::DisplayObject& display,
                                                               const rt::DisplayObject& rectDisplay,
                                                               double space = 0);
  // Widens a drag range vertically for borders drawn at the vertical scale; in place.
  static void fixDragRecWithBorder(rt::Rectangle& rec, double scaleY = 1, double topSpace = 0,
                                   double bottomSpace = 0);
  // Clamps the position into the range.
  static void setInRect(rt::DisplayObject& dis, const rt::Rectangle& rect);
  // Clamps the display into the covering range of `according` (the display itself by default).
  static void setInStageRectangleByDisplay(rt::DisplayObject& display,
                                           const rt::DisplayObject* according = nullptr);

  // The object's visible box in its parent's coordinates (scaled and rotated as it is shown); an
  // empty object's box is a zero-size rectangle at its position.
  static rt::Rectangle boxInParent(const rt::DisplayObject& display);
};

}  // namespace common::utils
