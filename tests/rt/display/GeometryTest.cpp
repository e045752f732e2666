// Bounds, sizes, coordinate conversion and hit tests with exact numbers.
#include <gtest/gtest.h>

#include "rt/display/Bitmap.h"
#include "rt/display/Shape.h"
#include "rt/display/Sprite.h"

using namespace rt;

namespace {

// The offset goes into the drawing, and the shape's own position is left alone, so a test can move
// the shape separately with setX.
Ref<Shape> rectShape(double x, double y, double w, double h) {
  auto s = make<Shape>();
  s->graphics().beginFill(0xFF0000);
  s->graphics().drawRect(x, y, w, h);
  s->graphics().endFill();
  return s;
}

// On a failure the four actual values are printed, so the differing side can be read off directly.
void expectRect(const Rectangle& r, double x, double y, double w, double h) {
  EXPECT_EQ(r, (Rectangle{x, y, w, h})) << r.x << "," << r.y << "," << r.width << "," << r.height;
}

// A container at (100, 50), turned by 90 degrees and stretched twice along its own x axis,
// holding a 10 x 20 rectangle at (5, 0).
struct RotatedScene : ::testing::Test {
  // gtest builds a new fixture object for each test, so hiding the shape in one test does not
  // affect the others.
  Ref<Sprite> root = make<Sprite>();
  Ref<Sprite> box = make<Sprite>();
  Ref<Shape> shape = rectShape(0, 0, 10, 20);
  void SetUp() override {
    box->setX(100);
    box->setY(50);
    box->setRotation(90);
    box->setScaleX(2);
    shape->setX(5);
    box->addChild(shape);
    root->addChild(box);
  }
};

}  // namespace

TEST_F(RotatedScene, BoundsInEverySpace) {
  // A point (x, y) in the box lands at (100 - y, 50 + 2x) in the root. The shape covers x 5..15
  // and y 0..20 in the box, which becomes x 80..100 and y 60..80.
  expectRect(shape->getBounds(root.get()), 80, 60, 20, 20);
  expectRect(shape->getBounds(box.get()), 5, 0, 10, 20);
  expectRect(shape->getBounds(shape.get()), 0, 0, 10, 20);
  expectRect(box->getBounds(root.get()), 80, 60, 20, 20);
  // Asking in a descendant's space runs the conversion backwards: the root's content is mapped
  // through the inverse and comes out as the plain drawing.
  expectRect(root->getBounds(shape.get()), 0, 0, 10, 20);
  // Width and height are measured after the turn: the drawing's height of 20 becomes the width,
  // and its width of 10, stretched twice, becomes the height.
  EXPECT_EQ(box->width(), 20);
  EXPECT_EQ(box->height(), 20);
  // The first pair is the box's x axis, turned to point down and doubled; the second is its y
  // axis, turned to point left.
  EXPECT_EQ(box->matrix(), (Matrix{0, 2, -1, 0, 100, 50}));
}

TEST_F(RotatedScene, ConvertsBetweenLocalAndGlobal) {
  EXPECT_EQ(shape->localToGlobal({0, 0}), (Point{100, 60}));
  EXPECT_EQ(shape->localToGlobal({10, 20}), (Point{80, 80}));
  // Backwards: box y = 100 - 90 = 10 and box x = (70 - 50) / 2 = 10, from which the shape's own x
  // of 5 is taken.
  EXPECT_EQ(shape->globalToLocal({90, 70}), (Point{5, 10}));
  EXPECT_EQ(box->globalToLocal(box->localToGlobal({3, 4})), (Point{3, 4}));
}

TEST_F(RotatedScene, HitTestsPoints) {
  EXPECT_TRUE(shape->hitTestPoint(90, 70, true));
  EXPECT_TRUE(box->hitTestPoint(90, 70, true));
  // One unit left of the edge at 80. The next point lies one below the bottom edge at 80, which
  // misses even with the box test.
  EXPECT_FALSE(shape->hitTestPoint(79, 70, true));
  EXPECT_FALSE(shape->hitTestPoint(90, 81, false));
  EXPECT_TRUE(shape->hitTestPoint(100, 80, false));  // the bounding box includes its edges
  // The box draws nothing itself, so hiding its one child leaves nothing to hit.
  shape->setVisible(false);
  EXPECT_FALSE(box->hitTestPoint(90, 70, true));
}

TEST(Geometry, ShapeHitTestFollowsTheDrawingWhereBoundsDoNot) {
  auto root = make<Sprite>();
  auto ring = make<Shape>();
  ring->graphics().beginFill(0);
  ring->graphics().drawRect(0, 0, 30, 30);
  ring->graphics().drawRect(10, 10, 10, 10);  // a hole by the even-odd rule
  ring->graphics().endFill();
  root->addChild(ring);
  // The point (15, 15) is in the hole: within the bounds, but not on the filled area.
  EXPECT_TRUE(ring->hitTestPoint(15, 15, false));
  EXPECT_FALSE(ring->hitTestPoint(15, 15, true));
  EXPECT_TRUE(ring->hitTestPoint(5, 15, true));
}

TEST(Geometry, StrokesCountInBoundsButNotInRect) {
  auto s = make<Shape>();
  s->graphics().lineStyle(4, 0);
  s->graphics().drawRect(0, 0, 10, 10);
  // Half of the line's thickness of 4 lies on either side of the outline, so 2 is added all round
  // and each side grows from 10 to 14.
  expectRect(s->getBounds(s.get()), -2, -2, 14, 14);
  expectRect(s->getRect(s.get()), 0, 0, 10, 10);
}

TEST(Geometry, WritingWidthAndHeightChangesTheScale) {
  auto sprite = make<Sprite>();
  sprite->addChild(rectShape(0, 0, 50, 40));
  // The scale is the wanted size over the content's size: 100 / 50 = 2 and 10 / 40 = 0.25.
  sprite->setWidth(100);
  sprite->setHeight(10);
  EXPECT_EQ(sprite->scaleX(), 2);
  EXPECT_EQ(sprite->scaleY(), 0.25);
  EXPECT_EQ(sprite->width(), 100);
  sprite->setScaleX(-1);
  sprite->setWidth(25);
  EXPECT_EQ(sprite->scaleX(), -0.5);  // a mirror stays mirrored
  auto empty = make<Sprite>();
  // With no content there is nothing to divide by, so the scale must stay as it was.
  empty->setWidth(30);
  EXPECT_EQ(empty->scaleX(), 1);
}

TEST(Geometry, EmptyObjectHasZeroSizedBoundsAtItsOrigin) {
  auto root = make<Sprite>();
  auto empty = make<Sprite>();
  empty->setX(7);
  empty->setY(9);
  root->addChild(empty);
  root->addChild(rectShape(0, 0, 4, 4));
  expectRect(empty->getBounds(root.get()), 7, 9, 0, 0);
  expectRect(root->getBounds(root.get()), 0, 0, 4, 4);  // an empty child does not grow its parent
}

TEST(Geometry, RotationReadsBackNormalised) {
  auto s = make<Sprite>();
  struct Case {
    double set, read;
  } cases[] = {{270, -90}, {-270, 90}, {180, 180}, {540, 180}, {45, 45}, {-180, 180}};
  // Readings lie above -180 and up to 180 inclusive: 270 - 360 = -90, 540 - 360 = 180, and -180
  // reads as 180.
  for (const Case& c : cases) {
    s->setRotation(c.set);
    EXPECT_EQ(s->rotation(), c.read) << c.set;
  }
  // Rotation and scales are taken back out of a matrix: the x axis (0, -3) points up, which is -90
  // degrees, and both axes have length 3.
  s->setMatrix({0, -3, 3, 0, 1, 2});
  EXPECT_EQ(s->rotation(), -90);
  EXPECT_EQ(s->scaleX(), 3);
  EXPECT_EQ(s->scaleY(), 3);
}

TEST(Geometry, BitmapBoundsAndAlphaAwareHitTest) {
  auto data = make<BitmapData>(4, 2, true, 0x00000000);
  data->setPixel32(1, 1, 0xFF00FF00);
  auto bitmap = make<Bitmap>(data);
  bitmap->setScaleX(10);
  bitmap->setScaleY(10);
  auto root = make<Sprite>();
  root->addChild(bitmap);
  expectRect(bitmap->getBounds(root.get()), 0, 0, 40, 20);
  // At scale 10 this point falls on pixel (1, 1), the opaque one. The point (5, 5) falls on the
  // transparent pixel (0, 0), which counts for the box test but not for the shape test.
  EXPECT_TRUE(bitmap->hitTestPoint(15, 15, true));
  EXPECT_FALSE(bitmap->hitTestPoint(5, 5, true));
  EXPECT_TRUE(bitmap->hitTestPoint(5, 5, false));
}

TEST(Geometry, ColourTransformsConcatenateDownTheTree) {
  auto parent = make<Sprite>();
  auto child = make<Shape>();
  parent->addChild(child);
  parent->setAlpha(0.5);
  ColorTransform red;
  red.redOffset = 100;
  red.redMultiplier = 0.5;
  child->setColorTransform(red);
  // The parent contributes its alpha of 0.5 and leaves red alone, so the child's red multiplier
  // and offset come through unchanged.
  ColorTransform ct = child->concatenatedColorTransform();
  EXPECT_EQ(ct.alphaMultiplier, 0.5);
  EXPECT_EQ(ct.redMultiplier, 0.5);
  EXPECT_EQ(ct.redOffset, 100);
}
