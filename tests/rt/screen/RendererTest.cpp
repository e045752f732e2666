// What the renderer draws, pixel by pixel: transforms, alpha, colour transforms, visibility,
// filters, smoothing and drawing into pixel buffers.
#include "rt/screen/Renderer.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

#include "Scenes.h"
#include "rt/display/Stage.h"
#include "rt/gfx/BlurFilter.h"
#include "rt/screen/HeadlessScreen.h"

namespace rt {
namespace {

// Draws small display trees into pixel buffers and checks single pixels and the bounds of what was
// drawn. Most tests call drawInto once per target; the cache test instead draws one changing stage
// again and again with the same Renderer. Transparent targets start empty, so their visible bounds
// are the extent of the drawing, while opaque white ones show how colours blend. The square built
// here has its top left corner at its own origin, so expected coordinates follow from the
// transforms alone.
Ref<Shape> square(uint32_t rgb, double size) {
  auto shape = make<Shape>();
  shape->graphics().beginFill(rgb);
  shape->graphics().drawRect(0, 0, size, size);
  return shape;
}

TEST(Renderer, ConcatenatesTransformsOfNestedContainers) {
  auto target = make<BitmapData>(40, 40, true, 0);
  auto outer = make<Sprite>();
  outer->setX(20);
  outer->setRotation(90);  // x axis now points down
  auto inner = make<Sprite>();
  inner->setX(5);
  inner->setScaleY(2);
  inner->addChild(square(0xFF0000, 4));
  outer->addChild(inner);
  auto root = make<Sprite>();
  root->addChild(outer);
  drawInto(*target, *root);
  // The 4 x 4 square: x 0..4 -> stage y 5..9; y 0..8 (scaled) -> stage x 20..12.
  EXPECT_EQ(target->visibleBounds(), (Rectangle{12, 5, 8, 4}));
  // Traced back, the pixel centre (15.5, 7.5) is (7.5, 4.5) in the outer sprite and (2.5, 2.25) in
  // the square, well inside its 4 x 4.
  EXPECT_EQ(target->getPixel32(15, 7), 0xFFFF0000u);
}

TEST(Renderer, AppliesAlphaAndColourTransformsDownTheTree) {
  auto target = make<BitmapData>(10, 10, false, 0xFFFFFFFF);
  auto parent = make<Sprite>();
  parent->setAlpha(0.5);
  auto child = square(0x000000, 10);
  ColorTransform tint;
  // The tint turns the black fill blue. It sits on the child and the alpha on the parent, so the
  // expected pixel needs both to be combined.
  tint.setColor(0x0000FF);
  child->setColorTransform(tint);
  parent->addChild(child);
  auto root = make<Sprite>();
  root->addChild(parent);
  drawInto(*target, *root);
  uint32_t p = target->getPixel(5, 5);
  // Red falls from 255 to about 127.5, and the tolerance accepts either rounding. Blue is full in
  // both the tint and the white below, so it stays at 255.
  EXPECT_NEAR(double(p >> 16), 127, 1);  // half blue over white
  EXPECT_EQ(p & 0xFF, 0xFFu);
}

TEST(Renderer, SkipsInvisibleObjectsAndTheirChildren) {
  auto target = make<BitmapData>(10, 10, true, 0);
  auto hidden = make<Sprite>();
  hidden->setVisible(false);
  // The child is itself visible, so only the parent's flag can keep it out of the picture.
  hidden->addChild(square(0xFF0000, 5));
  auto transparent = square(0x00FF00, 5);
  transparent->setAlpha(0);
  auto root = make<Sprite>();
  root->addChild(hidden);
  root->addChild(transparent);
  drawInto(*target, *root);
  EXPECT_TRUE(target->visibleBounds().isEmpty());
}

TEST(Renderer, SkipsObjectsWhoseTransformCannotBeDrawnAndDrawsTheRest) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::pair<const char*, Matrix> cases[] = {
      {"zero scale", Matrix::scaling(0, 1)},
      {"NaN scale", Matrix::scaling(nan, 1)},
      {"NaN position", Matrix::translation(nan, 0)},
      {"infinite scale", Matrix::scaling(std::numeric_limits<double>::infinity(), 1)},
  };
  for (const auto& [what, broken] : cases) {
    auto target = make<BitmapData>(10, 10, true, 0);
    auto root = make<Sprite>();
    auto bad = make<Sprite>();
    bad->setMatrix(broken);
    bad->addChild(square(0x00FF00, 10));
    root->addChild(bad);
    // A cairo context given an invalid matrix goes into an error state and ignores later drawing.
    // A sibling drawn after the broken sprite shows that the target is still being drawn to.
    auto after = square(0xFF0000, 4);
    after->setX(6);
    root->addChild(after);
    drawInto(*target, *root);
    EXPECT_EQ(target->getPixel32(7, 1), 0xFFFF0000u) << what;
    // Exactly the red square, x 6..10 and y 0..4: the bounds would be wider if any of the green
    // one had been drawn.
    EXPECT_EQ(target->visibleBounds(), (Rectangle{6, 0, 4, 4})) << what;
  }
}

TEST(Renderer, BitmapsAreSnappedAndSmoothedAsAsked) {
  auto board = scenes::checker(2, 1, 0xFF000000, 0xFFFFFFFF);
  for (bool smoothing : {false, true}) {
    auto target = make<BitmapData>(8, 8, true, 0);
    auto root = make<Sprite>();
    auto bitmap = scenes::bitmapAt(board, 1.4, 0, smoothing);
    bitmap->setScaleX(3);
    bitmap->setScaleY(3);
    root->addChild(bitmap);
    drawInto(*target, *root);
    uint32_t middle = target->getPixel(4, 1);  // near the seam between a black and a white cell
    // The seam lies at 1.4 + 1 * 3 = 4.4, inside pixel column 4. Nearest sampling picks one cell
    // there, pure black or white, while smoothing mixes the two into a grey well away from both
    // ends.
    bool grey = (middle & 0xFF) > 10 && (middle & 0xFF) < 245;
    EXPECT_EQ(grey, smoothing) << std::hex << middle;
  }
  // Unscaled and unrotated, the position is rounded to whole pixels.
  auto target = make<BitmapData>(8, 8, true, 0);
  auto root = make<Sprite>();
  // 2.4 goes down to 2 and 3.6 up to 4, which tells rounding from truncation. Bounds of exactly 2
  // x 2 show that no edge was spread over neighbouring pixels.
  root->addChild(scenes::bitmapAt(board, 2.4, 3.6));
  drawInto(*target, *root);
  EXPECT_EQ(target->visibleBounds(), (Rectangle{2, 4, 2, 2}));
  EXPECT_EQ(target->getPixel32(2, 4), 0xFF000000u);
}

TEST(Renderer, DrawIntoUsesTheMatrixClipAndColourTransformButNotTheSourcesOwnTransform) {
  auto source = square(0x00FF00, 10);
  source->setX(100);  // left out: the source is drawn from its own origin
  source->setAlpha(0.2);
  auto target = make<BitmapData>(30, 30, true, 0);
  Rectangle clip{0, 0, 15, 30};
  ColorTransform red;
  red.setColor(0xFF0000);
  drawInto(*target, *source, Matrix::translation(10, 5), red, &clip);
  // The matrix puts the square at x 10..20, y 5..15, and the clip cuts it at x = 15. The clip is
  // thus in target coordinates: moved along with the source, it would have cut nothing.
  EXPECT_EQ(target->visibleBounds(), (Rectangle{10, 5, 5, 10}));
  // Full opacity shows that the source's alpha of 0.2 was left out along with its position.
  EXPECT_EQ(target->getPixel32(12, 8), 0xFFFF0000u);

  auto disposed = make<BitmapData>(4, 4);
  disposed->dispose();
  EXPECT_THROW(drawInto(*disposed, *source), ArgumentError);
}

TEST(Renderer, FiltersDrawBeyondTheObjectAndRespectTheClip) {
  auto shape = square(0xFFFFFF, 10);
  shape->setFilters({make<GlowFilter>(0xFF0000, 1, 8, 8, 2)});
  auto target = make<BitmapData>(40, 40, true, 0);
  drawInto(*target, *shape, Matrix::translation(15, 15));
  Rectangle r = target->visibleBounds();
  EXPECT_LT(r.x, 15);
  EXPECT_GT(r.right(), 25);
  EXPECT_GE(r.x, 15 - 4);  // a glow of 8 reaches 4 pixels per pass
  // The centre of the square stays white, as the glow does not cover the object itself.
  EXPECT_EQ(target->getPixel32(20, 20), 0xFFFFFFFFu);
  // Column 13 is two pixels left of the square's edge at 15, so only glow is there. Its alpha is
  // masked off because just the colour matters.
  EXPECT_EQ(target->getPixel32(13, 20) & 0xFFFFFF, 0xFF0000u);

  auto blurred = square(0x0000FF, 10);
  blurred->setFilters({make<BlurFilter>(6, 6, 1)});
  auto clipped = make<BitmapData>(40, 40, true, 0);
  Rectangle clip{0, 0, 20, 40};
  drawInto(*clipped, *blurred, Matrix::translation(15, 15), {}, &clip);
  EXPECT_LE(clipped->visibleBounds().right(), 20);
  // Inside the clip the blur looks as it does without one.
  auto whole = make<BitmapData>(40, 40, true, 0);
  drawInto(*whole, *blurred, Matrix::translation(15, 15));
  // Column 19 is the last one inside the clip, and its blur takes in columns beyond it. Cutting
  // the square at the clip before blurring would change this pixel.
  EXPECT_EQ(clipped->getPixel32(19, 20), whole->getPixel32(19, 20));
}

TEST(Renderer, TextFieldsDrawTheirBorderAndClipTheirText) {
  auto field = make<TextField>();
  field->setWidth(30);
  field->setHeight(12);
  field->setBorder(true);
  field->setBorderColor(0xFF0000);
  field->setText("a long line that does not fit");
  auto target = make<BitmapData>(60, 30, true, 0);
  drawInto(*target, *field);
  // The bounds equal the field's own 30 x 12, so neither the overlong text nor the border reaches
  // outside it.
  EXPECT_EQ(target->visibleBounds(), (Rectangle{0, 0, 30, 12}));
  EXPECT_EQ(target->getPixel32(0, 6) & 0xFFFFFF, 0xFF0000u);
}

TEST(Renderer, ACachedObjectKeepsItsPictureWhileItMovesAndFadesAndRedrawsWhenItsInsideChanges) {
  auto stage = make<Stage>(40, 40);
  auto cached = make<Sprite>();
  cached->setCacheAsBitmap(true);
  auto plate = square(0xFF0000, 10);
  cached->addChild(plate);
  cached->setX(5);
  cached->setY(5);
  stage->addChild(cached);
  auto frame = make<BitmapData>(40, 40, false, 0xFFFFFFFF);
  Renderer renderer;
  // Stage, frame and renderer stay the same between calls, so each check below also covers what
  // earlier frames left behind.
  auto render = [&] { renderer.renderStage(*stage, *frame, 0xFFFFFF); };
  render();
  EXPECT_EQ(frame->getPixel(5, 5), 0xFF0000u);
  // Columns 4 and 15 are the neighbours of the plate's 5..14; pure white there means the cached
  // picture has sharp edges and the right place.
  EXPECT_EQ(frame->getPixel(4, 5), 0xFFFFFFu);
  EXPECT_EQ(frame->getPixel(15, 5), 0xFFFFFFu);

  // Moved by whole pixels and half faded: the picture, placed anew under the alpha.
  cached->setX(20);
  cached->setAlpha(0.5);
  render();
  // The old position must return to the background, as the frame is reused and not cleared by the
  // test.
  EXPECT_EQ(frame->getPixel(5, 5), 0xFFFFFFu);
  uint32_t faded = frame->getPixel(20, 5);
  EXPECT_EQ(faded >> 16, 0xFFu);
  EXPECT_NEAR(double(faded & 0xFF), 127, 1);

  // Between pixels: at the nearest whole pixel.
  cached->setAlpha(1);
  cached->setX(20.4);
  render();
  EXPECT_EQ(frame->getPixel(20, 5), 0xFF0000u);
  EXPECT_EQ(frame->getPixel(30, 5), 0xFFFFFFu);
  // Columns 19 and 30 stay pure white, so the picture was shifted whole to 20 and not resampled at
  // 20.4.
  EXPECT_EQ(frame->getPixel(19, 5), 0xFFFFFFu);

  // A new drawing, a moved child and a child shown for the first time are drawn afresh.
  cached->setX(20);
  // Only the child's graphics change here, not the cached sprite, so the change has to reach the
  // cached ancestor for its picture to be redrawn.
  plate->graphics().clear();
  plate->graphics().beginFill(0x0000FF);
  plate->graphics().drawRect(0, 0, 10, 10);
  render();
  EXPECT_EQ(frame->getPixel(25, 10), 0x0000FFu);
  plate->setY(20);
  render();
  EXPECT_EQ(frame->getPixel(25, 10), 0xFFFFFFu);
  // The cached sprite is at y 5 and the plate at 20 within it, so the plate now covers stage rows
  // 25..34. Row 10, where it was before, is empty.
  EXPECT_EQ(frame->getPixel(25, 30), 0x0000FFu);
  auto mark = square(0x00FF00, 2);
  cached->addChild(mark);
  render();
  EXPECT_EQ(frame->getPixel(20, 5), 0x00FF00u);

  // Drawn directly, the same scene looks the same.
  auto direct = make<BitmapData>(40, 40, false, 0xFFFFFFFF);
  cached->setCacheAsBitmap(false);
  // A new Renderer has nothing kept from the earlier frames, which makes its picture an
  // independent reference for the cached one.
  Renderer().renderStage(*stage, *direct, 0xFFFFFF);
  // ASSERT ends the test at the first differing pixel instead of reporting up to 1600 of them.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(frame->getPixel(x, y), direct->getPixel(x, y));
}

}  // namespace
}  // namespace rt
