/*
 * Computes positions and ranges of positions, and moves display objects into them. Ranges start in
 * coveringRange, one axis at a time; getInStageRectangle joins the two axes, and its variants then
 * adjust the result for fix records, box offset and slack. setInStageRectangleByDisplay puts such
 * a range in order and clamps to it, while setInRect clamps to a range the caller supplies. The
 * only state read from outside is the stage size and the main fix record.
 */
#include "common/utils/Locator.h"

#include <cmath>
#include <limits>
#include <typeinfo>
#include <vector>

#include "common/driver/StageDriver.h"
#include "common/utils/StageLocator.h"
#include "rt/core/ArraySort.h"
#include "rt/core/Class.h"

namespace common::utils {

using common::driver::StageDriver;
using rt::DisplayObject;
using rt::Rectangle;

namespace {

// The record a range uses: the given one when it carries a correction, else the main one.
const VeFixVo& recordFor(const VeFixVo* fixVo) {
  // Null is allowed. The result refers to the caller's record or the shared one, so it must not
  // outlive either.
  return fixVo && fixVo->hasFix ? *fixVo : StageLocator::mainFixVo();
}

// The range of positions on one axis at which an object of `size` covers a stage of `stageSize`.
void coveringRange(double size, double stageSize, double position, double& start, double& extent) {
  // A 1000-wide object on an 800-wide stage gives start -200 and extent 200, so x may run from
  // -200 to 0. An object of exactly the stage's size takes the other branch and gets a single
  // position.
  if (size > stageSize) {
    start = stageSize - size;
    extent = size - stageSize;
  } else {
    start = position;
    extent = 0;
  }
}

// One axis of getInStageRectangleByDisplay: `boxStart` is where the box starts relative to the
// origin, `near` and `far` the record's offsets of the near (left, top) and far (right, bottom)
// edges.
void displayRange(double& start, double& extent, double boxStart, double near, double far,
                  double space, bool spaceWhenInner, double position) {
  // A non-zero extent is coveringRange's sign that the object is larger than the stage on this
  // axis.
  if (extent != 0) {
    // Turns positions of the box into positions of the origin. With boxStart -50, a range of -200
    // to 0 becomes -150 to 50; at -150 the box still starts at -200.
    start -= boxStart;
    extent += 2 * near;
    start += far;
    if (space != 0) {
      start -= space;
      extent += 2 * space;
    }
  } else {
    // Replaces the start that coveringRange filled in, which was the box offset and not the
    // object's position.
    start = position;
    if (spaceWhenInner) {
      start -= space;
      // At position 100 with space 10 the range is 90 to 110.
      extent = 2 * space;
    }
  }
}

// Clamps a coordinate into [low, high], the lower bound tested first.
double clamped(double v, double low, double high) {
  // Needs low <= high to be meaningful; a NaN coordinate fails both tests and comes back
  // unchanged.
  if (v < low) return low;
  if (v > high) return high;
  return v;
}

}  // namespace

void Locator::setLeft(DisplayObject& obj, const DisplayObject& target, bool center) {
  obj.setX(target.x() - obj.width());
  // Centring lines up the midpoints: a target at y 50 with height 40 and an object 20 high give 50
  // + 20 - 10 = 60.
  obj.setY(center ? target.y() + target.height() / 2 - obj.height() / 2 : target.y());
}

void Locator::setRight(DisplayObject& obj, const DisplayObject& target, bool center) {
  obj.setX(target.x() + target.width());
  obj.setY(center ? target.y() + target.height() / 2 - obj.height() / 2 : target.y());
}

void Locator::setUp(DisplayObject& obj, const DisplayObject& target, bool center) {
  obj.setX(center ? target.x() + target.width() / 2 - obj.width() / 2 : target.x());
  obj.setY(target.y() - obj.height());
}

void Locator::setDown(DisplayObject& obj, const DisplayObject& target, bool center) {
  obj.setX(center ? target.x() + target.width() / 2 - obj.width() / 2 : target.x());
  obj.setY(target.y() + target.height());
}

void Locator::setCenter(DisplayObject& obj, const DisplayObject& target) {
  obj.setX(target.x() + target.width() / 2 - obj.width() / 2);
  obj.setY(target.y() + target.height() / 2 - obj.height() / 2);
}

void Locator::layerSort(rt::DisplayObjectContainer& obj, std::string_view paramName, bool desc) {
  const auto& children = obj.children();
  std::vector<double> keys;
  keys.reserve(children.size());
  // Children are mostly of one C++ type: look the class and its property up when the type changes,
  // not once per child.
  const std::type_info* lastType = nullptr;
  const rt::Field* field = nullptr;
  for (const rt::Ref<DisplayObject>& child : children) {
    const DisplayObject& object = *child;
    const std::type_info& type = typeid(object);
    // Comparing addresses is enough here: a mismatch for the same type would only repeat the
    // lookup.
    if (&type != lastType) {
      lastType = &type;
      field = child->rtClass().field(paramName);
    }
    // One key is pushed for each child, even without the property, so that key indices keep
    // matching child indices.
    keys.push_back(field ? field->get(*child).toNumber()
                         : std::numeric_limits<double>::quiet_NaN());
  }
  // Reordering waits until the keys are complete, because the loop walks the container's own child
  // list.
  obj.reorderChildren(rt::numericOrder(keys, desc));
}

double Locator::getLength(double x1, double y1, double x2, double y2) {
  return std::sqrt(getPow(x1, y1, x2, y2));
}

double Locator::getLength3D(double x1, double y1, double z1, double x2, double y2, double z2) {
  return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2) + (z1 - z2) * (z1 - z2));
}

double Locator::getPow(double x1, double y1, double x2, double y2) {
  // Comparing this with a squared limit spares the root: offsets of 3 and 4 give 25, to be tested
  // against 5 * 5.
  return (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
}

double Locator::getDistancePow(const DisplayObject& obj1, const DisplayObject& obj2) {
  return getPow(obj1.x(), obj1.y(), obj2.x(), obj2.y());
}

double Locator::getDistance(const DisplayObject& obj1, const DisplayObject& obj2) {
  return std::sqrt(getDistancePow(obj1, obj2));
}

Rectangle Locator::getInStageRectangle(double w, double h, double x, double y) {
  Rectangle r;
  coveringRange(w, StageDriver::stageWidth(), x, r.x, r.width);
  coveringRange(h, StageDriver::stageHeight(), y, r.y, r.height);
  return r;
}

Rectangle Locator::getInStageRectangleWithFix(double w, double h, double x, double y,
                                              const VeFixVo* fixVo) {
  const VeFixVo& vo = recordFor(fixVo);
  Rectangle r = getInStageRectangle(w, h, x, y);
  // With fix[1] = 20 and fix[3] = -20, a range of -200 to 0 becomes -180 to -20, which keeps a
  // 1000-wide object over -20 to 820 on an 800-wide stage.
  r.width += 2 * vo.fix[3];
  r.height += 2 * vo.fix[0];
  r.x += vo.fix[1];
  r.y += vo.fix[2];
  return r;
}

Rectangle Locator::getInStageRectangleByDisplay(const DisplayObject& display, double spaceX,
                                                double spaceY, bool spaceWhenInner,
                                                const VeFixVo* fixVo) {
  const VeFixVo& vo = recordFor(fixVo);
  // Where the visible box starts relative to the origin, in the parent's coordinates like the
  // sizes (the box in the object's own coordinates would be unscaled).
  Rectangle box = boxInParent(display);
  // An object 100 wide whose origin is at its centre has boxX -50.
  const double boxX = box.x - display.x(), boxY = box.y - display.y();
  // The offsets passed as positions matter only where the object fits, and displayRange overwrites
  // them there.
  Rectangle r = getInStageRectangle(display.width(), display.height(), boxX, boxY);
  displayRange(r.x, r.width, boxX, vo.fix[3], vo.fix[1], spaceX, spaceWhenInner, display.x());
  displayRange(r.y, r.height, boxY, vo.fix[0], vo.fix[2], spaceY, spaceWhenInner, display.y());
  return r;
}

Rectangle Locator::getInDisplayRectangleByDisplayInDisplay(const DisplayObject& display,
                                                           const DisplayObject& rectDisplay,
                                                           double space) {
  const double dw = display.width(), dh = display.height();
  const double rw = rectDisplay.width(), rh = rectDisplay.height();
  // A 50-wide display in a 200-wide one may move from 0 to 150; a 300-wide one from -100 to 0.
  // Slack of 10 turns the first range into -10 to 160.
  const double x = dw >= rw ? rw - dw : 0, y = dh >= rh ? rh - dh : 0;
  return {x - space, y - space, std::abs(dw - rw) + 2 * space, std::abs(dh - rh) + 2 * space};
}

void Locator::fixDragRecWithBorder(Rectangle& rec, double scaleY, double topSpace,
                                   double bottomSpace) {
  // Dividing by the scale, which must not be zero, converts the borders to the range's units. With
  // scale 2, top 10 and bottom 20, y drops by 10 and the height grows by 15, so the lower end
  // gains 5.
  rec.y -= bottomSpace / scaleY;
  rec.height += (bottomSpace + topSpace) / scaleY;
}

void Locator::setInRect(DisplayObject& dis, const Rectangle& rect) {
  // Expects a range without negative sizes, as nothing is normalised here.
  if (dis.x() < rect.left())
    dis.setX(rect.left());
  else if (dis.x() > rect.right())
    dis.setX(rect.right());
  if (dis.y() < rect.top())
    dis.setY(rect.top());
  else if (dis.y() > rect.bottom())
    dis.setY(rect.bottom());
}

void Locator::setInStageRectangleByDisplay(DisplayObject& display, const DisplayObject* according) {
  // Where `according` fits the stage its range is its own present position, so the display is
  // moved there; without `according`, a fitting display stays put.
  Rectangle r = getInStageRectangleByDisplay(according ? *according : display);
  if (r.width < 0) {
    // Swaps the ends so that clamped gets its lower bound first: x 10 with width -30 becomes x -20
    // with width 30. The start has to move before the width changes sign.
    r.x += r.width;
    r.width = -r.width;
  }
  if (r.height < 0) {
    r.y += r.height;
    r.height = -r.height;
  }
  display.setX(clamped(display.x(), r.x, r.right()));
  display.setY(clamped(display.y(), r.y, r.bottom()));
}

Rectangle Locator::boxInParent(const DisplayObject& display) {
  // Applying the object's own matrix to its bounds takes them into the parent's coordinates.
  Rectangle box = display.boundsUnder(display.matrix(), true);
  // Returning the position makes the box offset zero in getInStageRectangleByDisplay.
  if (box.isEmpty()) return {display.x(), display.y(), 0, 0};
  return box;
}

}  // namespace common::utils
