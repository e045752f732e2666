/*
 * Encodes small generated pictures to PNG and decodes them again, decodes small JPEGs, and feeds
 * the decoder broken input. PNG results must match pixel for pixel, while JPEG, being lossy, is
 * compared within a tolerance. Damaged files raise IOError, whereas pixel data that does not fit
 * its stated size raises ArgumentError.
 */
#include <gtest/gtest.h>

#include "rt/codec/ImageCodec.h"
#include "rt/core/Error.h"
#include "support/TestPictures.h"

namespace rt {
namespace {

using testsupport::makeJpeg;

// Builds a picture whose pixels encode their own position, so swapped or shifted pixels show up.
// With transparency, pixel (1, 0) is 0x25080040: alpha 37, red 8, green 0, blue 0x40. Keep both
// sides at 32 or less, or x * 8 spills into alpha and y * 8 into red.
Image gradient(int w, int h, bool transparent) {
  Image image{w, h, {}, transparent};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint32_t alpha = transparent ? static_cast<uint32_t>((x * 37 + y * 11) & 0xFF) : 0xFF;
      image.argb.push_back(alpha << 24 | uint32_t(x * 8) << 16 | uint32_t(y * 8) << 8 | 0x40);
    }
  }
  return image;
}

TEST(ImageCodec, PngRoundTripKeepsEveryPixel) {
  for (bool transparent : {true, false}) {
    const Image original = gradient(32, 17, transparent);
    const std::vector<uint8_t> png = encodePng(original);
    EXPECT_TRUE(isPng(png));
    const Image decoded = decodeImage(png);
    EXPECT_EQ(decoded.width, 32);
    EXPECT_EQ(decoded.height, 17);
    EXPECT_EQ(decoded.transparent, transparent);
    EXPECT_EQ(decoded.argb, original.argb);
  }
}

TEST(ImageCodec, PngKeepsColourUnderZeroAndPartialAlpha) {
  // Unpremultiplied: colour survives even where alpha is 0.
  Image image{2, 1, {0x00FF8040, 0x80102030}, true};
  // Storing premultiplied colour would turn the first pixel into 0 and lose 0xFF8040.
  EXPECT_EQ(decodePng(encodePng(image)).argb, image.argb);
}

TEST(ImageCodec, PngEncodesRowsWhereTheyLieAtEitherCompression) {
  // Rows 3 pixels apart from a 5-pixel-wide picture; opaque rows carry stray alpha bytes that
  // must not reach the file.
  for (bool transparent : {true, false}) {
    const Image original = gradient(5, 4, transparent);
    std::vector<uint32_t> padded;
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 5; ++x)
        padded.push_back(transparent ? original.pixel(x, y) : (original.pixel(x, y) & 0x00FFFFFF));
      // Conspicuous filler between rows: an encoder that took the row distance for the width, or
      // the reverse, would carry it into the picture.
      padded.insert(padded.end(), {0xDEADBEEF, 0xDEADBEEF, 0xDEADBEEF});
    }
    // Rows start 8 pixels apart but only 5 are read. In the opaque case the source alpha is 0, yet
    // the decoded pixels must equal the original's 0xFF.
    for (PngCompression compression : {PngCompression::Compact, PngCompression::Fast}) {
      const Image decoded =
          decodePng(encodePng(PixelRows{padded.data(), 8, 5, 4, transparent}, compression));
      EXPECT_EQ(decoded.transparent, transparent);
      EXPECT_EQ(decoded.argb, original.argb);
    }
  }
  EXPECT_THROW(encodePng(PixelRows{nullptr, 8, 5, 4, false}), ArgumentError);
  // A row distance of 0 cannot hold a picture 1 pixel wide.
  const uint32_t pixel = 0;
  EXPECT_THROW(encodePng(PixelRows{&pixel, 0, 1, 1, false}), ArgumentError);
}

TEST(ImageCodec, JpegDecodesSmallColourAndGreyscalePictures) {
  const auto near = [](uint32_t got, uint32_t want) {
    // Compares the four bytes of a pixel separately, since a difference of the whole numbers would
    // let alpha or red outweigh the rest.
    for (int shift : {0, 8, 16, 24}) {
      const int a = (got >> shift) & 0xFF, b = (want >> shift) & 0xFF;
      if (std::abs(a - b) > 24) return false;
    }
    return true;
  };
  struct Case {
    bool gray;
    uint32_t left, right;
  };
  for (const Case& c : {Case{false, 0xFFFF0000, 0xFF0000FF}, Case{true, 0xFF404040, 0xFFC0C0C0}}) {
    const std::vector<uint8_t> jpeg = makeJpeg(16, 8, 95, c.gray);
    EXPECT_TRUE(isJpeg(jpeg));
    const Image image = decodeImage(jpeg);
    EXPECT_EQ(image.width, 16);
    EXPECT_EQ(image.height, 8);
    EXPECT_FALSE(image.transparent);
    // Columns 1 and 14 of 16 lie well away from the middle, where JPEG blurs the two colours into
    // each other.
    EXPECT_TRUE(near(image.pixel(1, 4), c.left)) << std::hex << image.pixel(1, 4);
    EXPECT_TRUE(near(image.pixel(14, 4), c.right)) << std::hex << image.pixel(14, 4);
  }
}

TEST(ImageCodec, CorruptPicturesRaise) {
  const std::vector<uint8_t> png = encodePng(gradient(8, 8, true));
  const std::vector<uint8_t> jpeg = makeJpeg(64, 64, 90);
  std::vector<uint8_t> badCrc = png;
  badCrc[40] ^= 0xFF;  // inside the first data chunk
  // In order: nothing, an unsupported signature, a PNG signature alone, a PNG without its end, a
  // damaged chunk, and JPEGs cut inside the header and halfway through.
  const std::vector<std::vector<uint8_t>> cases = {
      {},
      {'G', 'I', 'F', '8', '9', 'a'},
      std::vector<uint8_t>(png.begin(), png.begin() + 8),
      std::vector<uint8_t>(png.begin(), png.end() - 20),
      badCrc,
      std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 3),
      std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2)),
  };
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_THROW(decodeImage(cases[i]), IOError) << i;
  // Three pixels cannot fill 2 by 2; this is the caller's mistake, hence the other error type.
  EXPECT_THROW(encodePng(Image{2, 2, {1, 2, 3}, false}), ArgumentError);
}

}  // namespace
}  // namespace rt
