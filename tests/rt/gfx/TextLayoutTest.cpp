#include "rt/gfx/TextLayout.h"

#include <gtest/gtest.h>

#include "rt/gfx/BitmapData.h"

namespace rt {
namespace {

// The pixels the layout draws, on a transparent buffer.
Ref<BitmapData> drawn(const TextLayout& layout, int w, int h, double x = 0, double y = 0) {
  auto bmd = make<BitmapData>(w, h, true, 0);
  cairo_t* cr = cairo_create(bmd->surface());
  layout.draw(cr, x, y);
  cairo_destroy(cr);
  cairo_surface_flush(bmd->surface());
  return bmd;
}

TEST(TextLayout, MeasuresWhatItDraws) {
  TextLayout layout;
  layout.setHtmlText("<font size='20' color='#000000'>Hello 你好世界</font>");
  double w = layout.textWidth(), h = layout.textHeight();
  EXPECT_GT(w, 60);
  EXPECT_LT(w, 200);
  EXPECT_GT(h, 20);
  EXPECT_LT(h, 40);
  Rectangle ink = drawn(layout, 300, 100, 10, 10)->visibleBounds();
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_GE(ink.x, 10);
  EXPECT_GE(ink.y, 10);
  EXPECT_LE(ink.right(), 10 + w + 1);
  EXPECT_LE(ink.bottom(), 10 + h + 1);
  EXPECT_GT(ink.width, w * 0.8);
}

TEST(TextLayout, WrapsAtTheWidthOnlyWithWordWrap) {
  TextLayout layout;
  layout.setText("one two three four five six seven eight nine ten");
  layout.setWidth(80);
  EXPECT_EQ(layout.numLines(), 1);
  double oneLine = layout.textHeight();
  EXPECT_GT(layout.textWidth(), 80);
  layout.setWordWrap(true);
  EXPECT_GT(layout.numLines(), 2);
  EXPECT_LE(layout.textWidth(), 80);
  EXPECT_GT(layout.textHeight(), 2 * oneLine);
}

TEST(TextLayout, ChineseTextWrapsBetweenCharacters) {
  TextLayout layout;
  layout.setText("检测更新中检测更新中检测更新中检测更新中");
  layout.setWidth(60);
  layout.setWordWrap(true);
  EXPECT_GT(layout.numLines(), 3);
}

TEST(TextLayout, FormatsChangeTheMeasure) {
  TextLayout layout;
  layout.setText("abcdef");
  double plain = layout.textWidth();
  layout.setFormat(TextFormat{.letterSpacing = 3.0});
  EXPECT_GE(layout.textWidth(), plain + 5 * 3 - 0.5);  // at least between each pair of letters
  layout.setFormat(TextFormat{.size = 24.0}, 0, 3);
  EXPECT_GT(layout.textHeight(), 24);
  EXPECT_EQ(layout.formatAt(1).size, 24.0);
  EXPECT_EQ(layout.formatAt(4).size, 12.0);

  TextLayout lines;
  lines.setText("a\nb");
  double tight = lines.textHeight();
  lines.setDefaultFormat(TextFormat{.leading = 10.0});
  EXPECT_NEAR(lines.textHeight(), tight + 10, 0.5);
}

TEST(TextLayout, MultilineOffShowsBreaksAsSpaces) {
  TextLayout layout;
  layout.setHtmlText("a<br/>b");
  EXPECT_EQ(layout.numLines(), 2);
  layout.setMultiline(false);
  EXPECT_EQ(layout.numLines(), 1);
  EXPECT_EQ(layout.text(), "a\nb");
}

TEST(TextLayout, CentredParagraphsCentreInTheWidth) {
  TextLayout layout;
  layout.setDefaultFormat(TextFormat{.size = 20.0});
  layout.setHtmlText("<p align='center'>MM</p>");
  layout.setWidth(200);
  Rectangle ink = drawn(layout, 200, 40)->visibleBounds();
  EXPECT_NEAR(ink.x + ink.width / 2, 100, 3);
  layout.setWordWrap(true);  // the same box when wrapping
  Rectangle wrapped = drawn(layout, 200, 40)->visibleBounds();
  EXPECT_NEAR(wrapped.x, ink.x, 1);
}

TEST(TextLayout, EmptyTextHasNoWidthAndDrawsNothing) {
  TextLayout layout;
  EXPECT_EQ(layout.textWidth(), 0);
  EXPECT_TRUE(drawn(layout, 20, 20)->visibleBounds().isEmpty());
}

TEST(TextLayout, DrawsInTheTextColourUnderTheColourTransform) {
  TextLayout layout;
  layout.setHtmlText("<font color='#FF0000' size='30'><b>■■</b></font>");
  auto bmd = make<BitmapData>(100, 50, false, 0xFFFFFFFF);
  ColorTransform ct;
  ct.alphaMultiplier = 0.5;
  cairo_t* cr = cairo_create(bmd->surface());
  layout.draw(cr, 0, 0, ct);
  cairo_destroy(cr);
  cairo_surface_flush(bmd->surface());
  Rectangle ink = bmd->getColorBoundsRect(0xFFFFFF, 0xFFFFFF, false);
  ASSERT_FALSE(ink.isEmpty());
  uint32_t centre = bmd->getPixel(int(ink.x + ink.width / 4), int(ink.y + ink.height / 2));
  EXPECT_EQ(centre >> 16, 0xFFu);
  EXPECT_NEAR(double(centre & 0xFF), 128, 3);  // half-transparent red over white
}

}  // namespace
}  // namespace rt
