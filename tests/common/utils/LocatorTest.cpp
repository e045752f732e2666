// Geometry between display objects: placement beside a target, depth sorting, distances, and the
// ranges of positions with their clamping, on a 720 × 1280 stage.
#include "common/utils/Locator.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "PhoneStage.h"
#include "rt/display/Sprite.h"

namespace common::utils {
namespace {

using rt::Rectangle;

class LocatorTest : public testing::PhoneStage {};

TEST_F(LocatorTest, PlacesBesideAndOverATarget) {
  auto target = box(0, 0, 100, 50);
  target->setX(200);
  target->setY(300);
  using Place = void (*)(rt::DisplayObject&, const rt::DisplayObject&, bool);
  struct Case {
    const char* what;
    Place place;
    bool center;
    double x, y;
  } cases[] = {
      {"left", Locator::setLeft, false, 180, 300},   {"left", Locator::setLeft, true, 180, 320},
      {"right", Locator::setRight, false, 300, 300}, {"right", Locator::setRight, true, 300, 320},
      {"up", Locator::setUp, false, 200, 290},       {"up", Locator::setUp, true, 240, 290},
      {"down", Locator::setDown, false, 200, 350},   {"down", Locator::setDown, true, 240, 350},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + (c.center ? " centred" : ""));
    auto obj = box(0, 0, 20, 10);
    c.place(*obj, *target, c.center);
    EXPECT_EQ(obj->x(), c.x);
    EXPECT_EQ(obj->y(), c.y);
  }
  auto obj = box(0, 0, 20, 10);
  Locator::setCenter(*obj, *target);
  EXPECT_EQ(obj->x(), 240);
  EXPECT_EQ(obj->y(), 320);

  // The documented case: a 20 × 10 object to the right of a 100 × 50 target at (0, 0), centred.
  auto a = box(0, 0, 20, 10), b = box(0, 0, 100, 50);
  Locator::setRight(*a, *b, true);
  EXPECT_EQ(a->x(), 100);
  EXPECT_EQ(a->y(), 20);
}

TEST_F(LocatorTest, LayerSortOrdersChildrenByAPropertyWithNaNLast) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    std::vector<double> ys;
    bool desc;
    std::vector<int> indices;  // the index each child ends at, in the order they were added
  } cases[] = {
      {{30, 10, 20}, false, {2, 0, 1}},
      {{30, 10, 20}, true, {0, 2, 1}},
      {{30, nan, 10}, false, {1, 2, 0}},
      {{30, nan, 10}, true, {1, 0, 2}},
  };
  for (const Case& c : cases) {
    auto container = rt::make<rt::Sprite>();
    std::vector<rt::Ref<rt::Shape>> kids;
    for (double y : c.ys) {
      kids.push_back(box(0, 0, 1, 1));
      kids.back()->setY(y);
      container->addChild(kids.back());
    }
    Locator::layerSort(*container, "y", c.desc);
    std::vector<int> indices;
    for (const auto& kid : kids) indices.push_back(container->getChildIndex(*kid));
    EXPECT_EQ(indices, c.indices) << (c.desc ? "descending" : "ascending");
  }
  // By another property, and by one that no child has (nothing moves).
  auto container = rt::make<rt::Sprite>();
  auto wide = box(0, 0, 50, 1), narrow = box(0, 0, 5, 1);
  container->addChild(wide);
  container->addChild(narrow);
  Locator::layerSort(*container, "width");
  EXPECT_EQ(container->getChildIndex(*narrow), 0);
  Locator::layerSort(*container, "noSuchProperty");
  EXPECT_EQ(container->getChildIndex(*narrow), 0);
}

TEST_F(LocatorTest, Distances) {
  EXPECT_EQ(Locator::getLength(0, 0, 3, 4), 5);
  EXPECT_EQ(Locator::getPow(1, 1, 4, 5), 25);
  EXPECT_EQ(Locator::getLength3D(0, 0, 0, 1, 2, 2), 3);
  auto a = box(0, 0, 1, 1), b = box(0, 0, 1, 1);
  b->setX(6);
  b->setY(8);
  EXPECT_EQ(Locator::getDistancePow(*a, *b), 100);
  EXPECT_EQ(Locator::getDistance(*a, *b), 10);
}

TEST_F(LocatorTest, StageRangesWithAndWithoutTheVisibleArea) {
  EXPECT_EQ(Locator::getInStageRectangle(1000, 500, 5, 7), (Rectangle{-280, 7, 280, 0}));
  EXPECT_EQ(Locator::getInStageRectangle(700, 1300, 5, 7), (Rectangle{5, -20, 0, 20}));

  screen(1200, 1600);  // main record fix [0, 120, 0, -120]
  StageLocator::autoFix();
  // A fitting object gets a negative width around a shifted x: the adjustment always applies.
  EXPECT_EQ(Locator::getInStageRectangleWithFix(500, 500, 5, 7), (Rectangle{125, 7, -240, 0}));
  EXPECT_EQ(Locator::getInStageRectangleWithFix(1200, 500, 5, 7), (Rectangle{-360, 7, 240, 0}));

  auto map = box(0, 0, 1200, 100);
  map->setY(33);
  Rectangle r = Locator::getInStageRectangleByDisplay(*map);
  EXPECT_EQ(r.x, -360);
  EXPECT_EQ(r.width, 240);
  EXPECT_EQ(r.y, 33);  // it fits vertically: its own position
  EXPECT_EQ(r.height, 0);
  EXPECT_EQ(Locator::getInStageRectangleByDisplay(*map, 15), (Rectangle{-375, 33, 270, 0}));

  auto small = box(0, 0, 100, 100);
  small->setX(40);
  small->setY(50);
  EXPECT_EQ(Locator::getInStageRectangleByDisplay(*small, 15, 5, true),
            (Rectangle{25, 45, 30, 10}));
  EXPECT_EQ(Locator::getInStageRectangleByDisplay(*small, 15, 5), (Rectangle{40, 50, 0, 0}));
}

TEST_F(LocatorTest, DisplayRangesUseTheBoxInTheParentsCoordinates) {
  screen(1440, 2560);  // no correction
  StageLocator::autoFix();
  // 600 wide drawn from x = 5, shown at scale 2: its box starts 10 right of its origin and is
  // 1200 wide, so the origin may go from 720 - 1200 - 10 to -10.
  auto map = rt::make<rt::Sprite>();
  map->addChild(box(5, 0, 600, 100));
  map->setScaleX(2);
  Rectangle r = Locator::getInStageRectangleByDisplay(*map);
  EXPECT_EQ(r.x, -490);
  EXPECT_EQ(r.width, 480);
}

TEST_F(LocatorTest, RangesInsideAnotherDisplay) {
  auto frame = box(0, 0, 200, 100);
  EXPECT_EQ(Locator::getInDisplayRectangleByDisplayInDisplay(*box(0, 0, 50, 50), *frame),
            (Rectangle{0, 0, 150, 50}));
  EXPECT_EQ(Locator::getInDisplayRectangleByDisplayInDisplay(*box(0, 0, 300, 100), *frame),
            (Rectangle{-100, 0, 100, 0}));
  EXPECT_EQ(Locator::getInDisplayRectangleByDisplayInDisplay(*box(0, 0, 50, 50), *frame, 5),
            (Rectangle{-5, -5, 160, 60}));

  Rectangle rec{0, 10, 100, 50};
  Locator::fixDragRecWithBorder(rec, 2, 4, 6);
  EXPECT_EQ(rec, (Rectangle{0, 7, 100, 55}));
}

TEST_F(LocatorTest, ClampingIntoRanges) {
  const Rectangle range{-280, 0, 280, 100};
  struct Case {
    double x, y, toX, toY;
  } cases[] = {{50, 50, 0, 50}, {-400, -5, -280, 0}, {-100, 200, -100, 100}};
  for (const Case& c : cases) {
    auto d = box(0, 0, 10, 10);
    d->setX(c.x);
    d->setY(c.y);
    Locator::setInRect(*d, range);
    EXPECT_EQ(d->x(), c.toX);
    EXPECT_EQ(d->y(), c.toY);
  }

  screen(1440, 2560);  // no correction
  StageLocator::autoFix();
  for (auto [from, to] : {std::pair{50.0, 0.0}, {-400.0, -280.0}, {-100.0, -100.0}}) {
    auto map = box(0, 0, 1000, 1280);
    map->setX(from);
    Locator::setInStageRectangleByDisplay(*map);
    EXPECT_EQ(map->x(), to) << from;
  }
  // Clamped by another object's range, normalised when it comes out negative.
  screen(1200, 1600);
  StageLocator::autoFixed = false;
  StageLocator::autoFix();  // fix [0, 120, 0, -120]
  // 800 wide: the range from 40 has the width 80 - 240 = -160, i.e. [-120, 40].
  auto cover = box(0, 0, 800, 100);
  auto marker = box(0, 0, 1, 1);
  marker->setX(300);
  Locator::setInStageRectangleByDisplay(*marker, cover.get());
  EXPECT_EQ(marker->x(), 40);
  marker->setX(-300);
  Locator::setInStageRectangleByDisplay(*marker, cover.get());
  EXPECT_EQ(marker->x(), -120);
}

}  // namespace
}  // namespace common::utils
