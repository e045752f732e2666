#include <gtest/gtest.h>

#include "rt/gfx/BitmapData.h"
#include "rt/gfx/BlurFilter.h"
#include "rt/gfx/GlowFilter.h"

namespace rt {
namespace {

// A 21 x 21 transparent buffer with an opaque white 5 x 5 square in the middle.
Ref<BitmapData> square() {
  auto bmd = make<BitmapData>(21, 21, true, 0);
  bmd->fillRect({8, 8, 5, 5}, 0xFFFFFFFF);
  return bmd;
}

TEST(Filters, BlurSpreadsSymmetricallyByHalfItsSizePerPass) {
  for (int quality : {1, 2, 3}) {
    auto bmd = square();
    BlurFilter(4, 4, quality).apply(bmd->surface());
    Rectangle spread = bmd->visibleBounds();
    double reach = BlurFilter(4, 4, quality).margin().x;
    EXPECT_EQ(reach, 2 * quality);
    EXPECT_LE(spread.width, 5 + 2 * reach) << quality;
    EXPECT_GT(spread.width, 5) << quality;
    EXPECT_EQ(spread.x + spread.width / 2, 10.5) << quality;
    EXPECT_EQ(spread.y + spread.height / 2, 10.5) << quality;
  }
  auto untouched = square();
  BlurFilter(1, 1).apply(untouched->surface());
  EXPECT_TRUE(untouched->pixelsEqual(*square()));
}

TEST(Filters, BlurOnOneAxis) {
  auto bmd = square();
  BlurFilter(6, 0).apply(bmd->surface());
  Rectangle r = bmd->visibleBounds();
  EXPECT_EQ(r.y, 8);
  EXPECT_EQ(r.height, 5);
  EXPECT_GT(r.width, 5);
}

TEST(Filters, OuterGlowSurroundsTheObjectInItsColour) {
  auto bmd = square();
  GlowFilter(0xFF0000, 1, 6, 6, 2).apply(bmd->surface());
  EXPECT_EQ(bmd->getPixel32(10, 10), 0xFFFFFFFFu);  // the object stays on top
  uint32_t halo = bmd->getPixel32(6, 10);
  EXPECT_GT(halo >> 24, 0u);
  EXPECT_EQ(halo & 0x00FFFFFF, 0xFF0000u);
  EXPECT_GT(bmd->visibleBounds().width, 5);
}

TEST(Filters, KnockoutLeavesOnlyTheGlow) {
  auto bmd = square();
  GlowFilter(0x00FF00, 1, 6, 6, 2, 1, false, true).apply(bmd->surface());
  EXPECT_EQ(bmd->getPixel32(10, 10) >> 24, 0u);
  EXPECT_EQ(bmd->getPixel32(7, 10) & 0x00FFFFFF, 0x00FF00u);
}

TEST(Filters, InnerGlowStaysInside) {
  auto bmd = square();
  GlowFilter(0x0000FF, 1, 4, 4, 2, 1, true).apply(bmd->surface());
  EXPECT_EQ(bmd->visibleBounds(), (Rectangle{8, 8, 5, 5}));
  uint32_t edge = bmd->getPixel32(8, 10), centre = bmd->getPixel32(10, 10);
  EXPECT_LT((edge >> 16) & 0xFF, (centre >> 16) & 0xFF);  // bluer at the edge than in the middle
  EXPECT_EQ(GlowFilter(0, 1, 4, 4, 2, 1, true).margin(), (Point{0, 0}));
}

TEST(Filters, ClonesKeepTheirSettings) {
  GlowFilter glow(0x123456, 0.5, 8, 3, 4, 2, true, true);
  auto copy = cast<GlowFilter>(glow.clone());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->color, 0x123456u);
  EXPECT_EQ(copy->blurX, 8);
  EXPECT_EQ(copy->blurY, 3);
  EXPECT_TRUE(copy->inner && copy->knockout);
}

}  // namespace
}  // namespace rt
