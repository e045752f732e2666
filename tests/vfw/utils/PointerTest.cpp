/*
 * Checks how Pointer moves a point or a display object a given length towards a target, and how it
 * collects the positions of marker children from a sprite. Steps that stop short are compared with
 * a small tolerance, while landing on the target must be exact, so callers can test for arrival by
 * equality. The marker test first reads without removing, then removes, so the second call still
 * finds the same children.
 */
#include "vfw/utils/Pointer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "rt/display/Sprite.h"

namespace vfw::utils {
namespace {

TEST(Pointer, Point2PointStepsTowardsTheTargetAndLandsExactlyOnItWithinReach) {
  const rt::Point start{0.1, 0.2};
  const rt::Point target{3.1, 4.2};  // 5 away
  struct Case {
    double length;
    rt::Point expected;
  };
  // The offset to the target is (3, 4), so a length of 2 scales it by 2 / 5 to (1.2, 1.6).
  const Case cases[] = {
      {2, {0.1 + 1.2, 0.2 + 1.6}},   // two fifths of the way
      {-2, {0.1 - 1.2, 0.2 - 1.6}},  // away from the target
      {0, start},                    // no step at all
  };
  for (const Case& c : cases) {
    rt::Point p = Pointer::Point2Point(start, target, c.length);
    EXPECT_NEAR(p.x, c.expected.x, 1e-12) << c.length;
    EXPECT_NEAR(p.y, c.expected.y, 1e-12) << c.length;
  }
  // Within reach (also backwards) the target itself comes back, not a point computed past it.
  for (double length : {5.0, 100.0, -100.0})
    EXPECT_EQ(Pointer::Point2Point(start, target, length), target) << length;
  EXPECT_EQ(Pointer::Point2Point(target, target, 0), target) << "no division by a zero distance";
}

TEST(Pointer, Display2PointMovesTheObject) {
  auto s = rt::make<rt::Sprite>();
  // The sprite starts at the origin, 50 away from the target; a step of 10 is one fifth of (30,
  // 40).
  Pointer::Display2Point(*s, {30, 40}, 10);
  EXPECT_NEAR(s->x(), 6, 1e-12);
  EXPECT_NEAR(s->y(), 8, 1e-12);
}

TEST(Pointer, PickUpPointCollectsMarkersByFullNameAndRemovesThemAfterTheWalk) {
  auto art = rt::make<rt::Sprite>();
  for (auto [name, x] :
       {std::pair{"point_a", 1.0}, std::pair{"title", 2.0}, std::pair{"point_b", 3.0}}) {
    auto child = rt::make<rt::Sprite>();
    child->setName(name);
    child->setX(x);
    child->setY(x * 10);
    art->addChild(child);
  }
  auto kept = Pointer::pickUpPoint(*art, "point_", false);
  EXPECT_EQ(kept.size(), 2u);
  EXPECT_EQ(art->numChildren(), 3);

  // By default the markers are removed. Doing so during the walk would shift later children to
  // lower indexes and could skip one, so "title" sits between the two markers here.
  auto points = Pointer::pickUpPoint(*art);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points.at("point_a"), (rt::Point{1, 10}));
  EXPECT_EQ(points.at("point_b"), (rt::Point{3, 30}));
  ASSERT_EQ(art->numChildren(), 1);
  EXPECT_EQ(art->getChildAt(0).name(), "title");
}

}  // namespace
}  // namespace vfw::utils
