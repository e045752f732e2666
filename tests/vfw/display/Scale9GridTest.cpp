// Nine-slice drawing: corners kept, edges and centre stretched, corners shrunk in proportion below
// the borders, zero-extent cells skipped, redrawn only on a size change, and no seams when drawn
// at a fractional scale.
#include "vfw/display/Scale9Grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "rt/core/Error.h"
#include "rt/display/Sprite.h"
#include "rt/display/Stage.h"
#include "rt/loop/Runtime.h"
#include "rt/screen/HeadlessScreen.h"
#include "rt/screen/ImageCompare.h"
#include "rt/screen/Renderer.h"

namespace vfw::display {
namespace {

// One opaque colour per cell of a 30 × 30 source with 10-pixel cells, row by row.
constexpr uint32_t CELL[9] = {0xFF100000, 0xFF200000, 0xFF300000, 0xFF001000, 0xFF002000,
                              0xFF003000, 0xFF000010, 0xFF000020, 0xFF000030};
// This leaves borders of 10 pixels on all four sides, since 30 - (10 + 10) = 10, so the grid's
// cells coincide with the coloured ones.
constexpr rt::Rectangle CENTRE{10, 10, 10, 10};

rt::Ref<rt::BitmapData> cellSource() {
  auto src = rt::make<rt::BitmapData>(30, 30, true, 0);
  // Column is i % 3 and row is i / 3: i = 5 fills the square at (20, 10). No two cells share a
  // colour, so one pixel tells which cell it came from.
  for (int i = 0; i < 9; ++i) src->fillRect({(i % 3) * 10.0, (i / 3) * 10.0, 10, 10}, CELL[i]);
  return src;
}

// The grid drawn into a transparent buffer of its size.
rt::Ref<rt::BitmapData> drawn(const Scale9Grid& grid, int w, int h) {
  // Starting from 0 exposes any pixel the grid leaves unpainted, because 0 is not among the CELL
  // colours.
  auto out = rt::make<rt::BitmapData>(w, h, true, 0);
  rt::drawInto(*out, grid);
  return out;
}

TEST(Scale9Grid, AtTheSourceSizeItDrawsTheSourceUnchanged) {
  auto src = cellSource();
  auto grid = rt::make<Scale9Grid>(src, CENTRE);
  EXPECT_TRUE(grid->graphics().isEmpty()) << "nothing before a size is set";
  grid->setSize(30, 30);
  EXPECT_TRUE(drawn(*grid, 30, 30)->pixelsEqual(*src));
}

TEST(Scale9Grid, CellsStretchAroundCornersOfTheirOwnSize) {
  struct Probe {
    int x, y, cell;
  };
  struct Case {
    const char* name;
    rt::Rectangle centre;
    int w, h;
    std::vector<Probe> probes;
  };
  // At 100 × 50 the corners keep 10 pixels, so the middle column covers x 10 to 89 and the middle
  // row y 10 to 39. The last four probes of that case lie on either side of these joins: (9, 9) is
  // still cell 0 and (90, 40) is already cell 8.
  const Case cases[] = {
      {"stretched",
       CENTRE,
       100,
       50,
       {{5, 5, 0},
        {50, 5, 1},
        {95, 5, 2},
        {5, 25, 3},
        {50, 25, 4},
        {95, 25, 5},
        {5, 45, 6},
        {50, 45, 7},
        {95, 45, 8},
        {9, 9, 0},
        {10, 10, 4},
        {89, 39, 4},
        {90, 40, 8}}},
      // Borders of 20 in 10 × 14: corners of 5 × 7, nothing else.
      {"shrunk", CENTRE, 10, 14, {{0, 0, 0}, {4, 6, 0}, {5, 0, 2}, {0, 7, 6}, {9, 13, 8}}},
      // No left or right column: the middle column stretches over the whole width.
      {"no side columns",
       {0, 10, 30, 10},
       50,
       50,
       {{2, 5, 0}, {25, 5, 1}, {48, 5, 2}, {25, 25, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto grid = rt::make<Scale9Grid>(cellSource(), c.centre);
    grid->setSize(c.w, c.h);
    auto out = drawn(*grid, c.w, c.h);
    for (const Probe& p : c.probes)
      EXPECT_EQ(out->getPixel32(p.x, p.y), CELL[p.cell]) << p.x << "," << p.y;
  }
}

TEST(Scale9Grid, DrawnBelowItsBordersItShowsOnlyTheFourCornersUnmirrored) {
  auto grid = rt::make<Scale9Grid>(cellSource(), CENTRE);
  grid->setSize(10, 14);
  auto out = drawn(*grid, 10, 14);
  // Collecting all 140 pixels and comparing the set exactly rules out edge and centre cells,
  // blended colours and unpainted pixels alike.
  std::set<uint32_t> seen;
  for (int y = 0; y < 14; ++y)
    for (int x = 0; x < 10; ++x) seen.insert(out->getPixel32(x, y));
  EXPECT_EQ(seen, (std::set<uint32_t>{CELL[0], CELL[2], CELL[6], CELL[8]}));
}

TEST(Scale9Grid, RedrawsOnlyWhenTheSizeChangesAndRefusesBadSizes) {
  auto grid = rt::make<Scale9Grid>(cellSource(), CENTRE);
  grid->setSize(80, 40);
  // The version after the first draw is the baseline; repeating the same size through any of the
  // three setters must leave it alone.
  const uint64_t version = grid->graphics().version();
  grid->setSize(80, 40);
  grid->setWidth(80);
  grid->setHeight(40);
  EXPECT_EQ(grid->graphics().version(), version);
  grid->setWidth(90);
  EXPECT_GT(grid->graphics().version(), version);
  EXPECT_EQ(grid->width(), 90);
  EXPECT_EQ(grid->height(), 40);

  grid->setSize(0, 40);
  EXPECT_TRUE(grid->graphics().isEmpty());
  // NaN fails every ordered comparison, so testing only for too small or too large would let it
  // through. Each value is tried on both axes: a width stored before the height is checked would
  // turn the final width() from 0 into 10.
  for (double bad : {-1.0, 8193.0, double(NAN), double(INFINITY)}) {
    EXPECT_THROW(grid->setSize(bad, 10), rt::RangeError) << bad;
    EXPECT_THROW(grid->setSize(10, bad), rt::RangeError) << bad;
  }
  EXPECT_EQ(grid->width(), 0) << "a refused size changes nothing";
  EXPECT_THROW(rt::make<Scale9Grid>(nullptr, CENTRE), rt::ArgumentError);

  grid->dispose();
  EXPECT_TRUE(grid->graphics().isEmpty());
  EXPECT_EQ(grid->srcBmd(), nullptr);
}

TEST(Scale9Grid, AtAFractionalScaleTheInsideIsOneSeamlessColour) {
  const uint32_t colour = 0xFF2080C0;
  // With a single source colour, a different colour inside the result points to a join between
  // cells.
  auto src = rt::make<rt::BitmapData>(30, 30, true, colour);
  for (bool smooth : {false, true}) {
    SCOPED_TRACE(smooth);
    auto grid = rt::make<Scale9Grid>(src, CENTRE, smooth);
    grid->setSize(101.3, 47.7);
    auto out = rt::make<rt::BitmapData>(150, 72, true, 0);
    rt::drawInto(*out, *grid, rt::Matrix{1.37, 0, 0, 1.37, 3.3, 2.7}, {}, nullptr, smooth);
    int wrong = 0;
    // The drawn grid spans x 3.3 to 142.08 and y 2.7 to 68.05. The loops cover x 5 to 141 and y 4
    // to 67, which leaves out the partly covered pixels of the outline.
    for (int y = 4; y < 2.7 + 47.7 * 1.37 - 1; ++y)
      for (int x = 5; x < 3.3 + 101.3 * 1.37 - 1; ++x) wrong += out->getPixel32(x, y) != colour;
    EXPECT_EQ(wrong, 0);
  }
}

// A rounded card with a darker rim, as tip backgrounds look, stretched under a 1.37 scale.
TEST(Scale9Grid, StretchedCardAtAFractionalScaleMatchesItsReference) {
  rt::Runtime runtime;
  auto card = rt::make<rt::Shape>();
  card->graphics().lineStyle(2, 0x2A4A6A);
  card->graphics().beginFill(0xF4F1E6);
  card->graphics().drawRoundRect(1, 1, 38, 28, 12);
  auto src = rt::make<rt::BitmapData>(40, 30, true, 0);
  rt::drawInto(*src, *card);
  auto grid = rt::make<Scale9Grid>(src, rt::Rectangle{8, 8, 24, 14}, true);
  grid->setSize(123.5, 51.25);
  auto holder = rt::make<rt::Sprite>();
  holder->setScaleX(1.37);
  holder->setScaleY(1.37);
  holder->setX(6.4);
  holder->setY(5.6);
  holder->addChild(grid);
  // The scaled grid ends at 6.4 + 123.5 × 1.37 = 175.6 across and 5.6 + 51.25 × 1.37 = 75.8 down,
  // so it fits with a margin.
  auto stage = rt::make<rt::Stage>(184, 84);
  stage->addChild(holder);
  rt::HeadlessScreen screen(*stage, 0x606060);
  rt::testing::expectMatchesReference(screen.renderFrame(), "scale9grid_fractional", 96, 1.5,
                                      "tests/vfw/display/reference");
}

}  // namespace
}  // namespace vfw::display
