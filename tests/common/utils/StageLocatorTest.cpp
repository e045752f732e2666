// Measuring the visible area into fix records and placing objects against it, with the numbers
// of a 720 × 1280 stage on 1080 × 2340, 1440 × 2560 and 1200 × 1600 phone screens.
#include "common/utils/StageLocator.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "PhoneStage.h"
#include "rt/core/Error.h"
#include "rt/display/Sprite.h"

namespace common::utils {
namespace {

using Fix = std::array<double, 4>;

class StageLocatorTest : public testing::PhoneStage {
 protected:
  // The limits are ratios of height to width. A maxHW of 0 lies below the stage's ratio of about
  // 1.78, and such a record receives no correction in these tests.
  static rt::Ref<VeFixVo> subRecord(const std::string& id, double maxHW, double minHW) {
    auto vo = rt::make<VeFixVo>();
    vo->id = id;
    vo->maxHWScale = maxHW;
    vo->minHWScale = minHW;
    return vo;
  }
};

// The screen ratio is 2340 / 1080 = 2.1667, so a 720 wide stage shows 720 × 2.1667 = 1560 units of
// height. That is 280 more than 1280, or 140 at each end. The capped record stops at ratio 2: 1440
// units, 80 at each end.
TEST_F(StageLocatorTest, ATallScreenCorrectsTheHeightOfTheMainAndCappedSubRecords) {
  screen(1080, 2340);
  auto capped = subRecord("capped", 2, 0);
  auto onlyWide = subRecord("onlyWide", 0, 1.5);
  StageLocator::autoFix({capped, onlyWide});
  // The line with 140 is the main record's and the line with 80 the capped one's; onlyWide is not
  // corrected and has no such line.
  EXPECT_EQ(trace.lines(), (std::vector<std::string>{
                               "-----自动修正浮动 in:Linux 5.10.43 @ android-----",
                               "设备比例:2.1666666666666665 1080 x 2340",
                               "舞台比例:1.7777777777777777 720 x 1280",
                               "fix height: 140",
                               "设备超长:可能为全面屏（竖屏模式）",
                               "fix height: 80",
                               "-----自动修正end-----",
                           }));
  const VeFixVo& main = *StageLocator::MainFixVo;
  EXPECT_EQ(main.id, "main");
  EXPECT_TRUE(main.hasFix);
  // The four values are offsets of the top, right, bottom and left edges from those of the stage,
  // so top and left are negative when the visible area grows.
  EXPECT_EQ(main.fix, (Fix{-140, 0, 140, 0}));
  EXPECT_EQ(main.fixWidth, 720);
  EXPECT_EQ(main.fixHeight, 1560);
  EXPECT_EQ(capped->fix, (Fix{-80, 0, 80, 0}));
  EXPECT_EQ(capped->fixHeight, 1440);
  EXPECT_TRUE(capped->hasFix);
  EXPECT_EQ(onlyWide->fix, (Fix{0, 0, 0, 0}));
  EXPECT_FALSE(onlyWide->hasFix);
  EXPECT_EQ(onlyWide->fixHeight, 1280);
  // The map is keyed by id and holds the caller's own records, so results can be read from either
  // place.
  EXPECT_EQ(StageLocator::SubFixVos.at("capped"), capped);
  EXPECT_EQ(StageLocator::SubFixVos.at("onlyWide"), onlyWide);

  // A second run changes nothing.
  trace.clear();
  // The autoFixed flag makes this call return without measuring, so the new record is not even
  // entered in the map.
  StageLocator::autoFix({subRecord("late", 2, 0)});
  EXPECT_TRUE(trace.lines().empty());
  EXPECT_EQ(StageLocator::MainFixVo.get(), &main);
  EXPECT_EQ(StageLocator::SubFixVos.count("late"), 0u);
}

// The ratio is 1600 / 1200 = 1.3333, so at a height of 1280 the visible width is 1280 / 1.3333 =
// 960. That is 240 more than 720, or 120 on each side.
TEST_F(StageLocatorTest,
       AWideScreenCorrectsTheWidthOnlyForSubRecordsWhoseHighestRatioExceedsTheStage) {
  screen(1200, 1600);
  auto onlyWide = subRecord("onlyWide", 0, 1.5);
  auto both = subRecord("both", 2, 1.5);
  StageLocator::autoFix({onlyWide, both});
  EXPECT_EQ(trace.lines()[3], "fix width 120");
  EXPECT_EQ(trace.lines()[4], "设备超宽:可能为全面屏（宽屏模式）");
  EXPECT_EQ(trace.lines()[5], "设备超宽:可能为全面屏（宽屏模式）");
  EXPECT_EQ(trace.lines()[6], "fix width 120");
  const VeFixVo& main = *StageLocator::MainFixVo;
  EXPECT_EQ(main.fix, (Fix{0, 120, 0, -120}));
  EXPECT_EQ(main.fixWidth, 960);
  EXPECT_EQ(main.fixHeight, 1280);
  // Its minHWScale of 1.5 alone earns no correction; the highest ratio of 0 does not exceed the
  // stage's.
  EXPECT_EQ(onlyWide->fix, (Fix{0, 0, 0, 0}));
  EXPECT_FALSE(onlyWide->hasFix);
  // A width taken from the ratio 1.5 would be about 853, or 67 on each side, rather than the 120
  // found here.
  EXPECT_EQ(both->fix, (Fix{0, 120, 0, -120}));  // from the device ratio, not from minHWScale
  EXPECT_TRUE(both->hasFix);
}

// 2560 / 1440 and 1280 / 720 are the same ratio, so the trace has no correction line between the
// measurements and the end.
TEST_F(StageLocatorTest, AScreenOfTheStagesShapeIsNotCorrected) {
  screen(1440, 2560);
  StageLocator::autoFix();
  EXPECT_EQ(trace.lines(), (std::vector<std::string>{
                               "-----自动修正浮动 in:Linux 5.10.43 @ android-----",
                               "设备比例:1.7777777777777777 1440 x 2560",
                               "舞台比例:1.7777777777777777 720 x 1280",
                               "-----自动修正end-----",
                           }));
  EXPECT_EQ(StageLocator::MainFixVo->fix, (Fix{0, 0, 0, 0}));
  EXPECT_EQ(StageLocator::MainFixVo->fixHeight, 1280);
}

// The full scale is the larger of visible width over 720 and visible height over 1280. The tall
// screen gives 1560 / 1280 = 1.21875, the wide one 960 / 720 = 1.3333.
TEST_F(StageLocatorTest, AutoFullSetsTheCoveringScaleAndSizesThePopUpMask) {
  struct Case {
    int screenW, screenH;
    const char* mode;
    double fullScale;
    const char* maskLine;
  } cases[] = {
      {1080, 2340, "[autoFull]高缩放模式", 1.21875, "[mask主修正]w: 720 h: 1560"},
      {1440, 2560, "[autoFull]高缩放模式", 1, "[mask主修正]w: 720 h: 1280"},
      {1200, 1600, "[autoFull]宽缩放模式", 960.0 / 720, "[mask主修正]w: 960 h: 1280"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screenW);
    // Without this, autoFull would keep the record measured for the previous screen.
    StageLocator::autoFixed = false;
    trace.clear();
    screen(c.screenW, c.screenH);
    auto mask = rt::make<rt::Sprite>();
    // The mask starts at 100 × 100, a size no case expects, so the final size must come from
    // autoFull.
    mask->graphics().beginFill(0);
    mask->graphics().drawRect(0, 0, 100, 100);
    StageLocator::popUpMask = [mask] { return mask; };
    auto sub = subRecord("sub", 0, 0);
    StageLocator::autoFull(720, 1280, {sub});
    const VeFixVo& main = *StageLocator::MainFixVo;
    EXPECT_EQ(main.fullScale, c.fullScale);
    EXPECT_EQ(sub->fullScale, 1);  // its own visible area is the stage
    ASSERT_GE(trace.lines().size(), 2u);
    // Counted from the end, because the number of correction lines before these two differs from
    // screen to screen.
    EXPECT_EQ(trace.lines()[trace.lines().size() - 2], c.mode);
    EXPECT_EQ(trace.lines().back(), c.maskLine);
    EXPECT_EQ(mask->x(), StageLocator::stageLeft());
    EXPECT_EQ(mask->y(), StageLocator::stageTop());
    EXPECT_DOUBLE_EQ(mask->width(), main.fixWidth);
    EXPECT_DOUBLE_EQ(mask->height(), main.fixHeight);
  }
}

TEST_F(StageLocatorTest, FullScreenPicturesOnATallScreen) {
  screen(1080, 2340);
  StageLocator::autoFull(720, 1280);
  // At full scale 1.21875 the picture measures 877.5 × 1560. It is 157.5 wider than the stage, so
  // centring puts x at -78.75, and its height fills the visible area from -140. With scale 0 it
  // keeps its own size and place.
  struct Case {
    bool noFix;
    double scale;
    const char* h;
    const char* v;
    double x, y, s;
  } cases[] = {
      {true, 1, "center", "center", -78.75, -140, 1.21875},
      {true, 1, "left", "top", 0, -140, 1.21875},
      {true, 0, "center", "center", 0, 0, 1},
      // The interpolated placement, which leaves part of the visible area uncovered.
      {false, 1, "center", "center", -78.75, -170.625, 1.21875},
      {false, 1, "right", "bottom", -157.5, -170.625, 1.21875},
      {false, 0.5, "center", "center", -39.375, -85.3125, 1.109375},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.noFix ? "setfullWithNoFix " : "setfull ") + c.h + " " + c.v);
    auto picture = box(0, 0, 720, 1280);
    // For setfull the y at scale 1 equals -140 × 1.21875 = -170.625, whatever the vertical
    // alignment. The scale argument interpolates: 0.5 gives 1 + 0.21875 / 2 = 1.109375 and half of
    // each offset.
    if (c.noFix)
      StageLocator::setfullWithNoFix(*picture, c.scale, c.h, c.v);
    else
      StageLocator::setfull(*picture, c.scale, c.h, c.v);
    EXPECT_EQ(picture->scaleX(), c.s);
    EXPECT_EQ(picture->scaleY(), c.s);
    EXPECT_DOUBLE_EQ(picture->x(), c.x);
    EXPECT_DOUBLE_EQ(picture->y(), c.y);
  }
}

TEST_F(StageLocatorTest, MisuseIsRefusedBeforeAnyTransformIsBuilt) {
  screen(1080, 2340);
  auto picture = box(0, 0, 720, 1280);
  // No fix record exists yet, and unlike setPosition this call does not create one.
  EXPECT_THROW(StageLocator::setfull(*picture), rt::IllegalOperationError);  // no record at all
  StageLocator::autoFix();
  // autoFix has measured the screen, but only autoFull computes the full scale that both methods
  // need.
  EXPECT_THROW(StageLocator::setfullWithNoFix(*picture), rt::IllegalOperationError);
  try {
    StageLocator::setfull(*picture);
    FAIL() << "setfull before autoFull";
  } catch (const rt::Error& e) {
    EXPECT_STREQ(e.what(), "需要先执行StageLocator.autoFull！");
  }
  EXPECT_THROW(StageLocator::autoFull(0, 1280), rt::ArgumentError);
  EXPECT_EQ(StageLocator::buildWidth, 0);
  // The refused calls have left the picture's transform as it was.
  EXPECT_EQ(picture->scaleX(), 1);
  EXPECT_EQ(picture->x(), 0);

  // A zero-sized stage is refused and autoFix may run again once it has a size.
  StageLocator::MainFixVo = nullptr;
  // The autoFix above has set this flag; it must be cleared for the next call to measure at all.
  StageLocator::autoFixed = false;
  stage->setViewportSize(0, 0);
  // A stage without size has no ratio to compare. The refusal leaves neither a record nor the flag
  // behind, which is what lets the later call succeed.
  EXPECT_THROW(StageLocator::autoFull(720, 1280), rt::IllegalOperationError);
  EXPECT_FALSE(StageLocator::autoFixed);
  EXPECT_FALSE(StageLocator::MainFixVo);
  // Reading an edge requires a main record and raises an error without one, instead of answering
  // 0.
  EXPECT_THROW(StageLocator::stageTop(), rt::IllegalOperationError);
  stage->setViewportSize(720, 1280);
  StageLocator::autoFull(720, 1280);
  EXPECT_EQ(StageLocator::MainFixVo->fullScale, 1.21875);
}

TEST_F(StageLocatorTest, PositionsAndEdgesOfTheVisibleArea) {
  screen(1080, 2340);
  auto capped = subRecord("capped", 2, 0);
  auto plain = subRecord("plain", 0, 0);
  // The -7 also shows that autoFix leaves the offsets of an uncorrected record unwritten, as it
  // can still be read from the edge afterwards.
  plain->fix = {-7, 0, 0, 0};  // no correction: placement ignores it, the edges do not
  StageLocator::autoFix({capped, plain});
  struct Case {
    const char* h;
    const char* v;
    const VeFixVo* record;
    double x, y;
  } cases[] = {
      {"left", "top", nullptr, 0, -140},       {"right", "bottom", nullptr, 720, 1420},
      {"center", "center", nullptr, 360, 640}, {"none", "bottom", nullptr, 5, 1420},
      {"left", "top", capped.get(), 0, -80},   {"left", "top", plain.get(), 0, -140},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.h) + " " + c.v);
    auto d = box(0, 0, 10, 10);
    d->setX(5);
    StageLocator::setPosition(*d, c.h, c.v, c.record);
    EXPECT_EQ(d->x(), c.x);
    EXPECT_EQ(d->y(), c.y);
  }
  EXPECT_EQ(StageLocator::stageLeft(), 0);
  EXPECT_EQ(StageLocator::stageRight(), 720);
  EXPECT_EQ(StageLocator::stageTop(), -140);
  EXPECT_EQ(StageLocator::stageBottom(), 1420);
  // The edge functions read the given record directly, while setPosition falls back to the main
  // record when hasFix is false; so plain gives -7 here but -140 above.
  EXPECT_EQ(StageLocator::stageTop(capped.get()), -80);
  EXPECT_EQ(StageLocator::stageTop(plain.get()), -7);

  // Centring uses these sizes: (720 - 600) / 2 = 60 and (1280 - 400) / 2 = 440.
  StageLocator::oriWidth = 600;
  StageLocator::oriHeight = 400;
  auto panel = box(0, 0, 600, 400);
  StageLocator::setStagePanelCenter(*panel);
  EXPECT_EQ(panel->x(), 60);
  EXPECT_EQ(panel->y(), 440);
  // The shared fixture does not reset these two, so the test does it itself.
  StageLocator::oriWidth = StageLocator::oriHeight = 0;
}

// An empty record has zero offsets, so the edges are those of the stage: right at 720 and top at
// 0. autoFixed stays false, and a later autoFix can still measure the screen.
TEST_F(StageLocatorTest, SetPositionBeforeAutoFixUsesAnEmptyMainRecord) {
  auto d = box(0, 0, 10, 10);
  StageLocator::setPosition(*d, "right", "top");
  EXPECT_EQ(d->x(), 720);
  EXPECT_EQ(d->y(), 0);
  ASSERT_TRUE(StageLocator::MainFixVo);
  EXPECT_FALSE(StageLocator::MainFixVo->hasFix);
  EXPECT_FALSE(StageLocator::autoFixed);
}

// The margins 10 and 20 point inwards from an edge. At scale 2 the box is 200 wide, so its left
// side lands at 720 - 10 - 200 = 510. For "center" they are added to the centred place, giving 270
// and 610.
TEST_F(StageLocatorTest, SetSidePutsTheVisibleBoxAgainstTheEdgesAtAnyScale) {
  screen(1080, 2340);
  StageLocator::autoFix();
  struct Case {
    const char* h;
    const char* v;
    double scale;
    double left, top;  // where the visible box ends up
  } cases[] = {
      {"right", "top", 1, 720 - 10 - 100, -140 + 20},
      {"right", "top", 2, 720 - 10 - 200, -140 + 20},
      {"left", "bottom", 2, 0 + 10, 1420 - 20 - 100},
      {"center", "center", 2, 360 - 100 + 10, 640 - 50 + 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.h) + " " + c.v + " at scale " + std::to_string(c.scale));
    auto panel = rt::make<rt::Sprite>();
    // At scale 2 this box begins 10 right of and 14 below the panel's origin, which setSide has to
    // subtract when it sets the position.
    panel->addChild(box(5, 7, 100, 50));  // the box starts beside the origin
    panel->setScaleX(c.scale);
    panel->setScaleY(c.scale);
    stage->addChild(panel);
    StageLocator::setSide(*panel, c.h, c.v, 10, 20);
    // Bounds in stage coordinates include the scale and the drawn offset, so this measures what is
    // seen and not where the origin lies.
    rt::Rectangle shown = panel->getBounds(stage.get());
    EXPECT_DOUBLE_EQ(shown.x, c.left);
    EXPECT_DOUBLE_EQ(shown.y, c.top);
  }
  // An empty object's box is its origin.
  auto empty = rt::make<rt::Sprite>();
  // With no size to subtract, only the margins count: 720 - 10 = 710 and -140 + 20 = -120.
  StageLocator::setSide(*empty, "right", "top", 10, 20);
  EXPECT_EQ(empty->x(), 710);
  EXPECT_EQ(empty->y(), -120);
}

}  // namespace
}  // namespace common::utils
