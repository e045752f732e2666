#include "rt/codec/ProtectedPicture.h"

#include <gtest/gtest.h>

#include "rt/codec/ImageCodec.h"
#include "rt/core/Error.h"
#include "support/TestPictures.h"

namespace rt {
namespace {

std::vector<uint8_t> png() {
  return encodePng(Image{5, 3, std::vector<uint32_t>(15, 0x80FF0000u), true});
}

TEST(ProtectedPicture, BothFormatsHideTheirSignaturesAndComeBack) {
  for (const std::vector<uint8_t>& image : {png(), testsupport::makeJpeg(16, 8, 90)}) {
    std::vector<uint8_t> stored = protectPicture(image);
    EXPECT_FALSE(isPng(stored) || isJpeg(stored));
    std::span<const uint8_t> head(stored.data() + ProtectedPicture::PREFIX.size(), 2);
    EXPECT_NE(isPng(image), head[0] == 0x89);  // each wears the other format's head
    const std::vector<uint8_t> restored = unprotectPicture(stored);
    ASSERT_FALSE(restored.empty());
    const Image original = decodeImage(image), back = decodeImage(restored);
    EXPECT_EQ(back.width, original.width);
    EXPECT_EQ(back.argb, original.argb);
    if (isPng(image)) {
      EXPECT_EQ(restored, image);
    }
  }
  EXPECT_THROW(protectPicture(std::vector<uint8_t>{'G', 'I', 'F', '8'}), ArgumentError);
}

TEST(ProtectedPicture, ShortOrForeignInputGivesNothing) {
  const size_t prefix = ProtectedPicture::PREFIX.size();
  std::vector<std::vector<uint8_t>> cases = {{}, std::vector<uint8_t>(prefix + 1, 0)};
  // A disguised head with too few bytes behind it for its layout.
  for (uint8_t first : {uint8_t(0x89), uint8_t(0xFF)}) {
    std::vector<uint8_t> head(prefix, 0);
    head.push_back(first);
    head.push_back(first == 0x89 ? 0x50 : 0xD8);
    for (size_t extra : {size_t(0), size_t(5), size_t(11)}) {
      auto c = head;
      c.resize(head.size() + extra, 0);
      cases.push_back(c);
    }
  }
  cases.push_back(std::vector<uint8_t>(200, 0x42));  // neither disguise
  for (std::vector<uint8_t>& c : cases) {
    const std::vector<uint8_t> copy = c;
    EXPECT_TRUE(unprotectPicture(c).empty()) << c.size();
    EXPECT_EQ(c, copy);
  }
}

}  // namespace
}  // namespace rt
