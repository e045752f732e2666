// The nine-grid component: its size is its centre's, the grid drawn with the borders around it,
// and artwork without a centre rectangle or of no size is refused.
#include "vfw/ui/controls/Ve9Grid.h"

#include <gtest/gtest.h>

#include "rt/core/Error.h"
#include "rt/display/Artwork.h"
#include "rt/display/MovieClip.h"
#include "rt/loop/Runtime.h"

namespace vfw::ui::controls {
namespace {

// A zero width or height leaves the clip empty, so it measures nothing. A centre of nullopt leaves
// it without a nine-grid rectangle.
rt::Ref<rt::MovieClip> gridArt(double w, double h, std::optional<rt::Rectangle> centre) {
  auto clip = rt::make<rt::MovieClip>();
  if (w > 0 && h > 0)
    clip->addChild(rt::art::shape("face", [&](rt::Graphics& g) {
      g.beginFill(0x336699);
      g.drawRect(0, 0, w, h);
    }));
  clip->setScale9Grid(centre);
  return clip;
}

// The borders are what the centre leaves: 100 - 80 = 20 across and 60 - 40 = 20 down. Scaled by 2,
// the artwork shows 200 wide, so the component's width is 200 - 20 = 180; the borders themselves
// are not scaled. Writing 200 draws the grid at 200 + 20 = 220.
TEST(Ve9Grid, ItsSizeIsTheCentresAndTheGridCarriesTheBorders) {
  rt::Runtime runtime;
  auto art = gridArt(100, 60, rt::Rectangle{10, 10, 80, 40});
  art->setScaleX(2);
  auto grid = rt::make<Ve9Grid>(art);
  EXPECT_EQ(grid->spaceW, 20);
  EXPECT_EQ(grid->spaceH, 20);
  EXPECT_EQ(grid->grid()->width(), 200) << "drawn at the artwork's displayed size";
  EXPECT_EQ(grid->width(), 180);
  grid->setWidth(80);
  EXPECT_EQ(grid->width(), 80);
  EXPECT_EQ(grid->height(), 40);
  grid->setWidth(200);
  EXPECT_EQ(grid->grid()->width(), 220);
  EXPECT_EQ(grid->numChildren(), 1) << "the grid stands in place of the artwork";
  EXPECT_EQ(grid->rect(), (rt::Rectangle{10, 10, 80, 40}));
}

// A missing centre is an argument error, while an empty artwork or an excessive size is a range
// error. After the refused 9000 the width is still 100 - 20 = 80, so the size is checked before
// anything is changed.
TEST(Ve9Grid, ArtworkWithoutACentreOrOfNoSizeIsRefused) {
  rt::Runtime runtime;
  EXPECT_THROW(rt::make<Ve9Grid>(gridArt(100, 60, std::nullopt)), rt::ArgumentError);
  EXPECT_THROW(rt::make<Ve9Grid>(gridArt(0, 0, rt::Rectangle{0, 0, 1, 1})), rt::RangeError);
  auto grid = rt::make<Ve9Grid>(gridArt(100, 60, rt::Rectangle{10, 10, 80, 40}));
  EXPECT_THROW(grid->setWidth(9000), rt::RangeError);
  EXPECT_EQ(grid->width(), 80) << "a refused size changes nothing";
}

}  // namespace
}  // namespace vfw::ui::controls
