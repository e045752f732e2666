// Tint and darkening transforms.
#include "vfw/utils/Colorator.h"

#include <gtest/gtest.h>

namespace vfw::utils {
namespace {

// The tint must leave the multipliers at 1, so only the offsets carry the colour.
TEST(Colorator, TintOffsetsAreEachChannelTimesTheAmountCut) {
  struct Case {
    uint32_t color;
    double alpha;
    double r, g, b;
  };
  // Each channel is multiplied by alpha and the fraction dropped: 255 * 0.08 = 20.4 gives 20, and
  // 255 * 0.14 = 35.7 gives 35 where rounding would give 36.
  const Case cases[] = {{0xFFFFFF, 0.08, 20, 20, 20},
                        {0xFFFFFF, 0.14, 35, 35, 35},
                        {0x000080, 0.5, 0, 0, 64},
                        {0x123456, 1, 0x12, 0x34, 0x56}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.color);
    rt::ColorTransform ct = Colorator::createColorTrans(c.color, c.alpha);
    EXPECT_EQ(ct.redOffset, c.r);
    EXPECT_EQ(ct.greenOffset, c.g);
    EXPECT_EQ(ct.blueOffset, c.b);
    EXPECT_EQ(ct.redMultiplier, 1);
    EXPECT_EQ(ct.alphaMultiplier, 1);
    EXPECT_EQ(ct.alphaOffset, 0);
  }
}

TEST(Colorator, DarkeningOffsetsCutTowardsZero) {
  // The scale here is 256, not 255: 0.5 gives -128. For 0.3 the product is -76.8, which becomes
  // -76; rounding down would give -77.
  EXPECT_EQ(Colorator::createDarkTrans(0.5).redOffset, -128);
  EXPECT_EQ(Colorator::createDarkTrans(0.3).blueOffset, -76);
  EXPECT_TRUE(Colorator::emptyColorTrans().isIdentity());
}

}  // namespace
}  // namespace vfw::utils
