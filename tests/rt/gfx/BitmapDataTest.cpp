/*
 * Checks pixel buffers through exact colours: creation limits, reading and writing, filling,
 * copying, searching for colours, and conversion from and to decoded pictures. Colours are passed
 * as ARGB, but a pixel loses colour precision as its alpha falls, so the expected values are
 * chosen with that rounding in mind. Rectangles are clipped to the buffer, while a disposed buffer
 * refuses access with an error.
 */
#include "rt/gfx/BitmapData.h"

#include <gtest/gtest.h>

#include "rt/core/Error.h"

namespace rt {
namespace {

TEST(BitmapData, RejectsSizesOutsideTheLimits) {
  for (auto [w, h] : {std::pair{0, 10}, {10, 0}, {-1, 5}, {BITMAP_MAX_SIDE + 1, 1}})
    EXPECT_THROW(make<BitmapData>(w, h), ArgumentError) << w << " x " << h;
  // The largest side itself is allowed; one more is refused above.
  EXPECT_EQ(make<BitmapData>(BITMAP_MAX_SIDE, 1)->width(), BITMAP_MAX_SIDE);
}

TEST(BitmapData, PixelsReadBackUnpremultiplied) {
  auto bmd = make<BitmapData>(4, 4, true, 0);
  struct Case {
    uint32_t written, read;
  } cases[] = {
      {0xFF123456, 0xFF123456},
      {0x80FF0000, 0x80FF0000},  // half alpha keeps a full channel
      {0x00FFFFFF, 0x00000000},  // a fully transparent pixel has no colour
      {0x01FF8040, 0x01FFFF00},  // alpha 1 keeps each channel as 0 or full
  };
  // Channels are kept multiplied by alpha. At alpha 1 they can be stored as 0 or 1: FF and 80
  // round to 1 and read back as FF, while 40 rounds to 0.
  for (const Case& c : cases) {
    bmd->setPixel32(1, 2, c.written);
    EXPECT_EQ(bmd->getPixel32(1, 2), c.read) << std::hex << c.written;
  }
  bmd->setPixel32(0, 0, 0x80102030);
  bmd->setPixel(0, 0, 0xFF0000);
  EXPECT_EQ(bmd->getPixel32(0, 0), 0x80FF0000u);  // setPixel keeps the alpha
  EXPECT_EQ(bmd->getPixel(0, 0), 0xFF0000u);
  // Reading outside gives 0 instead of an error; column 4 is the first one past the right edge.
  EXPECT_EQ(bmd->getPixel32(-1, 0), 0u);
  EXPECT_EQ(bmd->getPixel32(4, 0), 0u);
  bmd->setPixel32(9, 9, 0xFFFFFFFF);  // outside: ignored
}

TEST(BitmapData, OpaqueBuffersKeepFullAlpha) {
  // The fill colour's alpha of 0 is replaced by full alpha, as is the 10 written below.
  auto bmd = make<BitmapData>(3, 3, false, 0x00336699);
  EXPECT_EQ(bmd->getPixel32(1, 1), 0xFF336699u);
  bmd->setPixel32(1, 1, 0x10ABCDEF);
  EXPECT_EQ(bmd->getPixel32(1, 1), 0xFFABCDEFu);
  EXPECT_FALSE(bmd->transparent());
}

TEST(BitmapData, FillRectIsClippedToTheBuffer) {
  auto bmd = make<BitmapData>(10, 10, true, 0);
  // Columns -5..3 are cut to 0..3 and rows 8..18 to 8..10, which leaves 3 x 2 pixels.
  bmd->fillRect({-5, 8, 8, 10}, 0xFF00FF00);
  // The mask looks at alpha alone, and the false asks for the pixels that differ from 0, so this
  // is the box of everything not fully transparent.
  EXPECT_EQ(bmd->getColorBoundsRect(0xFF000000, 0, false), (Rectangle{0, 8, 3, 2}));
  bmd->fillRect({20, 20, 5, 5}, 0xFFFFFFFF);  // entirely outside: nothing
  EXPECT_EQ(bmd->visibleBounds(), (Rectangle{0, 8, 3, 2}));
}

TEST(BitmapData, CopyPixelsReplacesOrMerges) {
  auto src = make<BitmapData>(4, 4, true, 0x80FF0000);
  auto dst = make<BitmapData>(6, 6, true, 0xFF0000FF);
  // The 2 x 2 block covers (3, 3) to (4, 4). Its pixels are replaced, alpha included, and the
  // neighbours at (2, 2) and (5, 5) stay blue.
  dst->copyPixels(*src, {1, 1, 2, 2}, {3, 3});
  EXPECT_EQ(dst->getPixel32(3, 3), 0x80FF0000u);
  EXPECT_EQ(dst->getPixel32(4, 4), 0x80FF0000u);
  EXPECT_EQ(dst->getPixel32(5, 5), 0xFF0000FFu);
  EXPECT_EQ(dst->getPixel32(2, 2), 0xFF0000FFu);

  // Merging lays half-transparent red over opaque blue: red is about 128, blue keeps 255 - 128 =
  // 127, and alpha stays full. The tolerance of 1 allows for rounding.
  dst->copyPixels(*src, {0, 0, 1, 1}, {0, 0}, true);
  uint32_t merged = dst->getPixel32(0, 0);
  EXPECT_EQ(merged >> 24, 0xFFu);
  EXPECT_NEAR(double((merged >> 16) & 0xFF), 128, 1);
  EXPECT_NEAR(double(merged & 0xFF), 127, 1);

  // A source rectangle that starts outside the source copies only its inside part, in place.
  auto fresh = make<BitmapData>(6, 6, true, 0);
  // Cutting 2 off the source's left and top moves the target by 2 as well, so source pixel (0, 0)
  // lands at (2, 2).
  fresh->copyPixels(*src, {-2, -2, 4, 4}, {0, 0});
  EXPECT_EQ(fresh->visibleBounds(), (Rectangle{2, 2, 2, 2}));
}

TEST(BitmapData, CopyPixelsWithinOneBuffer) {
  auto bmd = make<BitmapData>(4, 1, true, 0);
  for (int x = 0; x < 4; ++x) bmd->setPixel32(x, 0, 0xFF000000u | uint32_t(x + 1));
  // Source and target overlap. The row 1 2 3 4 must become 1 1 2 3; copying in place from left to
  // right would spread the 1 over the whole row.
  bmd->copyPixels(*bmd, {0, 0, 3, 1}, {1, 0});
  EXPECT_EQ(bmd->getPixel(0, 0), 1u);
  EXPECT_EQ(bmd->getPixel(1, 0), 1u);
  EXPECT_EQ(bmd->getPixel(2, 0), 2u);
  EXPECT_EQ(bmd->getPixel(3, 0), 3u);
}

TEST(BitmapData, ColorBoundsFindOrSkipAColour) {
  auto bmd = make<BitmapData>(8, 8, true, 0);
  EXPECT_TRUE(bmd->visibleBounds().isEmpty());
  bmd->setPixel32(2, 5, 0xFFFF0000);
  bmd->setPixel32(6, 1, 0x20FF0000);
  // The corners are pixels (2, 5) and (6, 1), both counted: columns 2 to 6 and rows 1 to 5 give 5
  // x 5.
  EXPECT_EQ(bmd->visibleBounds(), (Rectangle{2, 1, 5, 5}));
  // The full mask compares alpha too, so the fainter red pixel does not match.
  EXPECT_EQ(bmd->getColorBoundsRect(0xFFFFFFFF, 0xFFFF0000, true), (Rectangle{2, 5, 1, 1}));
}

TEST(BitmapData, EqualityCloneAndDispose) {
  auto a = make<BitmapData>(5, 5, true, 0x11223344);
  auto b = a->clone();
  EXPECT_TRUE(a->pixelsEqual(*b));
  b->setPixel32(4, 4, 0);
  EXPECT_FALSE(a->pixelsEqual(*b));
  EXPECT_FALSE(a->pixelsEqual(*make<BitmapData>(5, 4, true, 0x11223344)));
  EXPECT_NE(a->getPixel32(4, 4), 0u);  // the clone owns its pixels

  a->dispose();
  EXPECT_TRUE(a->isDisposed());
  EXPECT_EQ(a->surface(), nullptr);
  EXPECT_THROW(a->width(), ArgumentError);
  EXPECT_THROW(a->getPixel32(0, 0), ArgumentError);
  // A live target does not help: a disposed source is refused too.
  EXPECT_THROW(b->copyPixels(*a, {0, 0, 1, 1}, {0, 0}), ArgumentError);
  a->dispose();  // twice is harmless
}

TEST(BitmapData, ConvertsFromAndToDecodedPictures) {
  // These colours survive the multiplication by alpha: 40 at alpha C0 is stored as 48 in decimal
  // and reads back as 64, which is 40 again. Pixels run row by row, so (1, 1) is index 1 * 3 + 1 =
  // 4.
  Image image{3, 2, {0xFF000000, 0x80FFFFFF, 0x00000000, 0xFF102030, 0xC0405060, 0xFFFFFFFF}, true};
  auto bmd = BitmapData::fromImage(image);
  EXPECT_EQ(bmd->width(), 3);
  EXPECT_EQ(bmd->height(), 2);
  EXPECT_EQ(bmd->getPixel32(1, 1), 0xC0405060u);
  Image back = bmd->toImage();
  EXPECT_EQ(back.argb, image.argb);
  EXPECT_TRUE(back.transparent);

  Image opaque{1, 1, {0xFF445566}, false};
  EXPECT_FALSE(BitmapData::fromImage(opaque)->transparent());

  // Taking the image's buffer gives the same pixels, which outlive the image and a disposal.
  for (const Image& original : {image, opaque}) {
    // A copy is moved from, so the original is still there to compare with.
    Image moved = original;
    auto taken = BitmapData::fromImage(std::move(moved));
    EXPECT_EQ(taken->transparent(), original.transparent);
    EXPECT_EQ(taken->toImage().argb, original.argb);
    auto copy = taken->clone();
    taken->dispose();
    EXPECT_EQ(copy->toImage().argb, original.argb);
  }
  // An empty picture is refused, just as a size of 0 is by the constructor.
  EXPECT_THROW(BitmapData::fromImage(Image{0, 0, {}, false}), ArgumentError);
}

}  // namespace
}  // namespace rt
