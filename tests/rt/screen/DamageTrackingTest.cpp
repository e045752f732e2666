// Damage-tracked frames: after every step of a scripted sequence of changes, the frame redrawn
// only where the tracker found damage equals a full redraw of the same stage, pixel for pixel;
// and a small change redraws a small part of the frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Scenes.h"
#include "rt/display/MovieClip.h"
#include "rt/gfx/BlurFilter.h"
#include "rt/loop/Runtime.h"
#include "rt/screen/HeadlessScreen.h"

namespace rt {
namespace {

struct Step {
  std::string name;
  std::function<void()> change;
};

// Sums the rectangles' areas as a share of the frame: one of 36 by 24 in a frame of 360 by 240
// gives 864 / 86400 = 0.01. Overlapping rectangles would count twice.
double redrawnShare(const HeadlessScreen& screen, int w, int h) {
  double area = 0;
  for (const cairo_rectangle_int_t& r : screen.redrawn()) area += double(r.width) * r.height;
  return area / (double(w) * h);
}

// Holds one stage that is drawn in two ways: screen keeps its frame and redraws the damage, while
// renderer draws everything into full. Both have to show the same pixels.
class DamageTracking : public ::testing::Test {
 protected:
  static constexpr int kWidth = 360, kHeight = 240;

  void SetUp() override {
    stage = make<Stage>(kWidth, kHeight);
    // The reference scenes side by side, each in a layer of its own.
    auto place = [&](void (*add)(Stage&), double x, double y) {
      // The scene functions add to a Stage, so each scene is built on a spare one and its children
      // are then moved over from the front, which keeps their order.
      auto scratch = make<Stage>(kWidth, kHeight);
      add(*scratch);
      auto layer = make<Sprite>();
      layer->setX(x);
      layer->setY(y);
      while (scratch->numChildren() > 0) layer->addChild(scratch->removeChildAt(0));
      stage->addChild(layer);
      return layer;
    };
    // The order of these calls is the stacking order, with bitmaps at 0 and shapes at 1; the step
    // that puts shapes back at index 1 relies on it.
    bitmaps = place(scenes::addBitmaps, 0, 0);
    shapes = place(scenes::addShapes, 0, 60);
    glow = place(scenes::addGlow, 180, 0);
    text = place(scenes::addRichText, 180, 100);

    clip = make<MovieClip>();
    clip->setTotalFrames(3);
    // Each frame shows a cell of its own, 24, 32 and 40 pixels wide and in a different colour, so
    // a step changes both area and pixels.
    for (int frame = 1; frame <= 3; ++frame) {
      auto cell = make<Shape>();
      cell->graphics().beginFill(0x102030u * frame);
      cell->graphics().drawRect(0, 0, 16 + 8 * frame, 16);
      clip->addTimelineChild(cell, frame, frame);
    }
    clip->setX(40);
    clip->setY(200);
    stage->addChild(clip);
    screen = std::make_unique<HeadlessScreen>(*stage, 0xF0F0F0);
    full = make<BitmapData>(kWidth, kHeight, false, 0xFFFFFFFF);
  }

  // Draws a tracked frame and a full redraw and checks they are the same.
  void expectSameAsFullRedraw(const std::string& step) {
    const BitmapData& tracked = screen->renderFrame();
    // A viewport change can alter the frame's size, and the full redraw needs a bitmap of the same
    // size to be compared.
    if (full->width() != tracked.width() || full->height() != tracked.height())
      full = make<BitmapData>(tracked.width(), tracked.height(), false, 0xFFFFFFFF);
    renderer.renderStage(*stage, *full, 0xF0F0F0);
    EXPECT_TRUE(tracked.pixelsEqual(*full)) << "after: " << step;
  }

  Runtime runtime;
  Ref<Stage> stage;
  Ref<Sprite> bitmaps, shapes, glow, text;
  Ref<MovieClip> clip;
  std::unique_ptr<HeadlessScreen> screen;
  Ref<BitmapData> full;
  Renderer renderer;
};

TEST_F(DamageTracking, EveryStepOfAScriptedSequenceEqualsAFullRedraw) {
  // Held by reference, because extra later takes index 0 of this layer for a while.
  DisplayObject& board = bitmaps->getChildAt(0);
  DisplayObject& star = glow->getChildAt(0);
  auto* field = dynamic_cast<TextField*>(&text->getChildAt(0));
  ASSERT_NE(field, nullptr);
  auto& faded = dynamic_cast<Bitmap&>(bitmaps->getChildAt(3));
  // Keeps the original pixels alive while other ones are shown, so that a later step can put them
  // back.
  const Ref<BitmapData> fadedPixels = faded.bitmapDataRef();
  const Point fadedAt{faded.x(), faded.y()};
  const bool fadedSmoothing = faded.smoothing();
  Ref<Shape> extra = make<Shape>();
  extra->graphics().beginFill(0xCC0000);
  extra->graphics().drawCircle(0, 0, 10);
  extra->setX(90);
  extra->setY(30);

  // Order matters: each step changes the state that the earlier ones left. The lambdas capture by
  // reference, so board.x() + 5 is worked out when the step runs.
  std::vector<Step> steps = {
      {"nothing", [] {}},
      {"a move", [&] { board.setX(board.x() + 5); }},
      {"a fractional move", [&] { board.setY(board.y() + 0.4); }},
      {"alpha", [&] { shapes->getChildAt(0).setAlpha(0.4); }},
      {"a filter's setting changed in place",
       [&] { static_cast<GlowFilter&>(*star.filters()[0]).color = 0x00FF00; }},
      {"a filter added", [&] { shapes->setFilters({make<BlurFilter>(3, 3, 2)}); }},
      {"a move inside a filtered layer", [&] { shapes->getChildAt(1).setX(130); }},
      {"filters removed", [&] { shapes->setFilters({}); }},
      {"a text edit", [&] { field->setText("更新完成"); }},
      {"a text colour", [&] { field->setTextColor(0x00AA00); }},
      {"the clip stepping", [&] { clip->nextFrame(); }},
      {"the clip stepping again", [&] { clip->nextFrame(); }},
      {"a bitmap's pixels swapped for larger ones elsewhere in one change",
       [&] {
         // Size, place and pixels change together, so both the old area and the new one have to be
         // redrawn.
         faded.showPixels(make<BitmapData>(40, 30, true, 0xFF00AA00), faded.x() + 9, faded.y() + 5,
                          true);
       }},
      {"and back in one change",
       [&] { faded.showPixels(fadedPixels, fadedAt.x, fadedAt.y, fadedSmoothing); }},
      {"a child added over others", [&] { bitmaps->addChild(extra); }},
      {"drawing order changed", [&] { bitmaps->setChildIndex(*extra, 0); }},
      {"a child moved to another parent", [&] { glow->addChild(extra); }},
      {"a child removed", [&] { glow->removeChild(*extra); }},
      {"scaled to zero", [&] { glow->setScaleX(0); }},
      {"scaled back", [&] { glow->setScaleX(1); }},
      {"a layer hidden", [&] { bitmaps->setVisible(false); }},
      {"a layer moved while hidden", [&] { bitmaps->setX(20); }},
      {"a layer shown", [&] { bitmaps->setVisible(true); }},
      {"shared pixels changed",
       [&] {
         // The change is made to the pixels, not to the Bitmap that shows them. Index 1 is the
         // original child again, since extra has left this layer by now.
         auto* shown = dynamic_cast<Bitmap*>(&bitmaps->getChildAt(1));
         shown->bitmapData()->fillRect({0, 0, 4, 4}, 0xFF00FF00);
       }},
      {"shared pixels changed again",
       [&] {
         auto* shown = dynamic_cast<Bitmap*>(&bitmaps->getChildAt(1));
         // Overlaps the first change and checks that a second one is noticed too.
         shown->bitmapData()->fillRect({2, 2, 4, 4}, 0xFF0000FF);
       }},
      {"a layer taken out", [&] { stage->removeChild(*shapes); }},
      {"its drawing changed while it was out",
       [&] {
         // The fixture's handle keeps the layer alive while it is off the stage. What is drawn now
         // has to appear once the layer is back.
         auto* holder = dynamic_cast<Sprite*>(&shapes->getChildAt(1));
         ASSERT_NE(holder, nullptr);
         holder->graphics().beginFill(0x00FFFF);
         holder->graphics().drawRect(0, 0, 6, 6);
       }},
      {"the layer put back in its place", [&] { stage->addChildAt(shapes, 1); }},
      {"a drawing changed inside a hidden layer",
       [&] {
         // Hidden first, so the new rectangle is not visible until the next step, which has to
         // show it.
         shapes->setVisible(false);
         dynamic_cast<Sprite&>(shapes->getChildAt(1)).graphics().drawRect(6, 6, 4, 4);
       }},
      {"the layer shown again", [&] { shapes->setVisible(true); }},
      {"a bitmap fill's pixels changed",
       [&] {
         auto* holder = dynamic_cast<Sprite*>(&shapes->getChildAt(1));
         ASSERT_NE(holder, nullptr);
         // clear() drops the earlier drawing, so the area it covered needs repainting as well as
         // the new square.
         holder->graphics().clear();
         holder->graphics().beginFill(0x0000FF);
         holder->graphics().drawRect(-10, -10, 20, 20);
       }},
      {"a colour transform",
       [&] {
         ColorTransform tint;
         tint.setColor(0x336699);
         text->setColorTransform(tint);
       }},
      {"the stage scaled into its viewport",
       [&] {
         stage->setScaleMode(StageScaleMode::ShowAll);
         stage->setViewportSize(kWidth, kHeight / 2);
       }},
      {"after the viewport change", [&] { clip->prevFrame(); }},
  };
  // Draws the starting picture, so that the first step, which changes nothing, has a frame to be
  // compared with.
  screen->renderFrame();
  for (const Step& step : steps) {
    step.change();
    expectSameAsFullRedraw(step.name);
  }
}

TEST_F(DamageTracking, RedrawsOnlyWhatChanged) {
  // The first frame has everything to draw; only the second can show that an unchanged stage costs
  // nothing.
  screen->renderFrame();
  screen->renderFrame();
  EXPECT_TRUE(screen->redrawn().empty()) << "an unchanged stage redraws nothing";

  clip->nextFrame();
  screen->renderFrame();
  EXPECT_GT(redrawnShare(*screen, kWidth, kHeight), 0);
  // The wider of the two cells is 32 by 16, which is 512 of 86400 pixels or about 0.6 percent.
  EXPECT_LT(redrawnShare(*screen, kWidth, kHeight), 0.05);

  // These layers lie in the left and right halves of the stage, so their damage stays apart
  // instead of becoming one rectangle.
  bitmaps->setX(bitmaps->x() + 1);
  text->setX(text->x() - 1);
  screen->renderFrame();
  EXPECT_EQ(screen->redrawn().size(), 2u) << "two separate places";

  auto backdrop = make<Shape>();
  backdrop->graphics().beginFill(0x808080, 0.2);
  // 0.9 by 0.9 covers 81 percent of the frame, yet the expected share is exactly 1: damage this
  // large is widened to the whole frame.
  backdrop->graphics().drawRect(0, 0, kWidth * 0.9, kHeight * 0.9);
  stage->addChild(backdrop);
  screen->renderFrame();
  ASSERT_EQ(screen->redrawn().size(), 1u);
  EXPECT_EQ(redrawnShare(*screen, kWidth, kHeight), 1) << "most of the frame: one full redraw";
}

TEST_F(DamageTracking, LooksOnlyAtSubtreesMarkedAsChanged) {
  // Counts how often its draw key is asked for, which tells whether a frame looked at it. The
  // counter is mutable because drawKey() is const.
  struct Watched : Shape {
    mutable int looks = 0;
    uint64_t drawKey() const override {
      ++looks;
      return Shape::drawKey();
    }
  };
  auto watched = make<Watched>();
  watched->graphics().beginFill(0x00AA00);
  watched->graphics().drawRect(0, 0, 8, 8);
  auto group = make<Sprite>();
  group->addChild(watched);
  stage->addChild(group);
  screen->renderFrame();
  const int looks = watched->looks;
  EXPECT_GT(looks, 0);

  // Two changes in other layers must leave the count as it was, while moving the parent below has
  // to raise it.
  clip->nextFrame();
  bitmaps->setX(3);
  screen->renderFrame();
  EXPECT_EQ(watched->looks, looks) << "changes elsewhere";

  group->setX(5);
  expectSameAsFullRedraw("its parent moved");
  EXPECT_GT(watched->looks, looks);
}

TEST_F(DamageTracking, SwitchedOffRedrawsEverythingAndOnAgainStartsWhole) {
  screen->setDamageTracking(false);
  screen->renderFrame();
  EXPECT_EQ(redrawnShare(*screen, kWidth, kHeight), 1);
  clip->nextFrame();
  screen->renderFrame();
  screen->setDamageTracking(true);
  // Only one child moves, but the first frame after switching on is expected to cover everything,
  // not just that child's area.
  bitmaps->getChildAt(0).setX(3);
  expectSameAsFullRedraw("tracking on again");
  EXPECT_EQ(redrawnShare(*screen, kWidth, kHeight), 1);
}

}  // namespace
}  // namespace rt
