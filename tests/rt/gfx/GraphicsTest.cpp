#include "rt/gfx/Graphics.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace rt {
namespace {

struct BoundsCase {
  const char* name;
  std::function<void(Graphics&)> draw;
  Rectangle rect;    // without strokes
  Rectangle bounds;  // with strokes
};

TEST(Graphics, BoundsWithAndWithoutStrokes) {
  const BoundsCase cases[] = {
      {"filled rectangle",
       [](Graphics& g) {
         g.beginFill(0xFF0000);
         g.drawRect(10, 20, 30, 40);
       },
       {10, 20, 30, 40},
       {10, 20, 30, 40}},
      {"stroked rectangle",
       [](Graphics& g) {
         g.lineStyle(4, 0);
         g.drawRect(0, 0, 100, 50);
       },
       {0, 0, 100, 50},
       {-2, -2, 104, 54}},
      {"circle",
       [](Graphics& g) {
         g.beginFill(0);
         g.drawCircle(50, 50, 25);
       },
       {25, 25, 50, 50},
       {25, 25, 50, 50}},
      {"ellipse",
       [](Graphics& g) {
         g.beginFill(0);
         g.drawEllipse(-10, 0, 40, 20);
       },
       {-10, 0, 40, 20},
       {-10, 0, 40, 20}},
      {"rounded rectangle",
       [](Graphics& g) {
         g.beginFill(0);
         g.drawRoundRect(5, 5, 60, 30, 10);
       },
       {5, 5, 60, 30},
       {5, 5, 60, 30}},
      // The curve's peak lies halfway to its control point.
      {"quadratic curve",
       [](Graphics& g) {
         g.lineStyle(2, 0);
         g.moveTo(0, 0);
         g.curveTo(50, 100, 100, 0);
       },
       {0, 0, 100, 50},
       {-1, -1, 102, 52}},
      {"vertical line",
       [](Graphics& g) {
         g.lineStyle(0, 0);
         g.moveTo(5, 0);
         g.lineTo(5, 30);
       },
       {5, 0, 0, 30},
       {5, 0, 0, 30}},
      {"a lone move",
       [](Graphics& g) {
         g.beginFill(0);
         g.moveTo(100, 100);
       },
       {},
       {}},
  };
  for (const BoundsCase& c : cases) {
    auto g = make<Graphics>();
    c.draw(*g);
    EXPECT_EQ(g->getRect(), c.rect) << c.name;
    EXPECT_EQ(g->getBounds(), c.bounds) << c.name;
  }
}

TEST(Graphics, FillHitTestUsesTheEvenOddRule) {
  auto g = make<Graphics>();
  g->beginFill(0x00FF00);
  g->drawRect(0, 0, 100, 100);
  g->drawRect(25, 25, 50, 50);  // a hole
  g->endFill();
  EXPECT_TRUE(g->hitTest(10, 10));
  EXPECT_FALSE(g->hitTest(50, 50));
  EXPECT_FALSE(g->hitTest(150, 50));

  auto lines = make<Graphics>();
  lines->lineStyle(10, 0);
  lines->moveTo(0, 0);
  lines->lineTo(100, 0);
  EXPECT_FALSE(lines->hitTest(50, 3));
  EXPECT_TRUE(lines->hitTest(50, 3, true));
}

// A lone rectangle is answered without cairo where the point is well inside; everywhere else,
// and for outlines that only look like rectangles, the answers must stay cairo's.
TEST(Graphics, RectangleHitTestsAnswerAsTheSameOutlineInMoreSegments) {
  using Corners = std::vector<std::pair<double, double>>;
  // The outline through the corners, with or without a point halfway along its first line (an
  // outline of six points is always answered by cairo).
  auto outline = [](const Corners& c, bool halfway) {
    return [c, halfway](Graphics& g) {
      g.moveTo(c[0].first, c[0].second);
      if (halfway) g.lineTo((c[0].first + c[1].first) / 2, (c[0].second + c[1].second) / 2);
      for (size_t i = 1; i < c.size(); ++i) g.lineTo(c[i].first, c[i].second);
    };
  };
  const Corners box{{2.5, 3}, {12.5, 3}, {12.5, 9}, {2.5, 9}, {2.5, 3}};
  struct Case {
    const char* name;
    std::function<void(Graphics&)> quick;
    std::function<void(Graphics&)> plain;
    bool filled;  // whether the middle (7.5, 6) is inside
  };
  const Case cases[] = {
      {"drawRect", [](Graphics& g) { g.drawRect(2.5, 3, 10, 6); }, outline(box, true), true},
      {"negative size", [](Graphics& g) { g.drawRect(12.5, 9, -10, -6); }, outline(box, true),
       true},
      {"four lines", outline(box, false), outline(box, true), true},
      {"lines turning back on themselves",
       outline({{2.5, 3}, {12.5, 3}, {12.5, 9}, {12.5, 3}, {2.5, 3}}, false),
       outline({{2.5, 3}, {12.5, 3}, {12.5, 9}, {12.5, 3}, {2.5, 3}}, true), false},
      {"a diagonal", outline({{2.5, 3}, {12.5, 3}, {12.5, 9}, {3.5, 9}, {2.5, 3}}, false),
       outline({{2.5, 3}, {12.5, 3}, {12.5, 9}, {3.5, 9}, {2.5, 3}}, true), true},
  };
  std::vector<double> xs{7.5, 1}, ys{6, 1};
  for (double d : {0.0, 1.0 / 512, 1.0 / 100, 1.0 / 64, 0.02, 0.5})
    for (double s : {-1.0, 1.0}) {
      xs.insert(xs.end(), {2.5 + s * d, 12.5 + s * d});
      ys.insert(ys.end(), {3 + s * d, 9 + s * d});
    }
  for (const Case& c : cases) {
    auto quick = make<Graphics>(), plain = make<Graphics>();
    quick->beginFill(0);
    c.quick(*quick);
    plain->beginFill(0);
    c.plain(*plain);
    EXPECT_EQ(plain->hitTest(7.5, 6), c.filled) << c.name;
    for (double x : xs)
      for (double y : ys)
        EXPECT_EQ(quick->hitTest(x, y), plain->hitTest(x, y)) << c.name << " at " << x << ", " << y;
  }
}

TEST(Graphics, ClearForgetsTheDrawingAndCountsChanges) {
  auto g = make<Graphics>();
  EXPECT_TRUE(g->isEmpty());
  uint64_t v = g->version();
  g->beginFill(0);
  g->drawRect(0, 0, 5, 5);
  EXPECT_FALSE(g->isEmpty());
  EXPECT_GT(g->version(), v);
  g->clear();
  EXPECT_TRUE(g->isEmpty());
  EXPECT_TRUE(g->getBounds().isEmpty());
  EXPECT_FALSE(g->hitTest(1, 1));
}

// Draws the graphics into a fresh transparent buffer.
Ref<BitmapData> rendered(const Graphics& g, int w, int h, const ColorTransform& ct = {}) {
  auto bmd = make<BitmapData>(w, h, true, 0);
  cairo_t* cr = cairo_create(bmd->surface());
  g.draw(cr, ct);
  cairo_destroy(cr);
  cairo_surface_flush(bmd->surface());
  return bmd;
}

TEST(Graphics, DrawsFillsWithTheColourTransform) {
  auto g = make<Graphics>();
  g->beginFill(0xFF0000, 0.5);
  g->drawRect(2, 2, 4, 4);
  auto plain = rendered(*g, 8, 8);
  EXPECT_EQ(plain->visibleBounds(), (Rectangle{2, 2, 4, 4}));
  EXPECT_EQ(plain->getPixel32(3, 3), 0x80FF0000u);

  ColorTransform tint;
  tint.setColor(0x0000FF);
  EXPECT_EQ(rendered(*g, 8, 8, tint)->getPixel32(3, 3), 0x800000FFu);
}

TEST(Graphics, BitmapFillFollowsItsMatrixAndRepeat) {
  auto tile = make<BitmapData>(2, 2, true, 0xFF000000);
  tile->setPixel32(0, 0, 0xFFFF0000);
  auto g = make<Graphics>();
  g->beginBitmapFill(tile, Matrix::translation(1, 0), true, false);
  g->drawRect(0, 0, 4, 2);
  auto out = rendered(*g, 4, 2);
  // The red pixel of the tile lands at x = 1 and repeats every 2 pixels.
  EXPECT_EQ(out->getPixel32(1, 0), 0xFFFF0000u);
  EXPECT_EQ(out->getPixel32(3, 0), 0xFFFF0000u);
  EXPECT_EQ(out->getPixel32(0, 0), 0xFF000000u);

  auto once = make<Graphics>();
  once->beginBitmapFill(tile, Matrix::scaling(2, 2), false, false);
  once->drawRect(0, 0, 8, 8);
  auto padded = rendered(*once, 8, 8);
  EXPECT_EQ(padded->getPixel32(1, 1), 0xFFFF0000u);  // scaled up
  EXPECT_EQ(padded->getPixel32(7, 7), 0xFF000000u);  // the edge extends without tiling
  EXPECT_EQ(padded->getPixel32(0, 7), 0xFF000000u);
}

TEST(Graphics, HairlinesStayOnePixelWideWhenScaled) {
  auto g = make<Graphics>();
  g->lineStyle(0, 0x000000);
  g->moveTo(0, 2.55);
  g->lineTo(4, 2.55);
  auto bmd = make<BitmapData>(40, 40, true, 0);
  cairo_t* cr = cairo_create(bmd->surface());
  cairo_scale(cr, 10, 10);
  g->draw(cr);
  cairo_destroy(cr);
  cairo_surface_flush(bmd->surface());
  EXPECT_EQ(bmd->visibleBounds().height, 1);
}

}  // namespace
}  // namespace rt
