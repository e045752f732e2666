// The stage driver and the application layers, with the numbers of their documented cases.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "common/driver/StageDriver.h"
#include "common/system/AppLayer.h"
#include "common/utils/StageLocator.h"
#include "rt/app/SystemInfo.h"
#include "rt/core/Error.h"
#include "rt/display/Bitmap.h"
#include "rt/display/InputRouter.h"
#include "rt/display/Shape.h"
#include "rt/loop/Runtime.h"
#include "vfw/utils/core/Singleton.h"

using common::driver::StageDriver;
using common::system::AppLayer;
using namespace rt;

namespace {

Ref<Shape> block(double w, double h) {
  auto s = make<Shape>();
  s->graphics().beginFill(0);
  s->graphics().drawRect(0, 0, w, h);
  return s;
}

struct Installed : ::testing::Test {
  Runtime runtime;
  Ref<Stage> stage = make<Stage>(720, 1280);
  void SetUp() override {
    stage->setViewportSize(720, 1280);
    StageDriver::startup(stage);
  }
  void TearDown() override {
    // The singletons and the static stage outlive a test, so both are dropped here; the tests of
    // the state before startup need a null stage.
    vfw::utils::core::Singleton::removeAll();
    StageDriver::stage = nullptr;
  }
};

}  // namespace

// Uses no fixture, since the stage has to be unset. Placement returns quietly while getInstance
// throws, and the failed call leaves no instance registered.
TEST(StageDriverBeforeStartup, GetInstanceFailsAndPlacementDoesNothing) {
  auto t = block(10, 10);
  StageDriver::setPosition(*t, -10, -20);
  StageDriver::setCenter(*t);
  EXPECT_EQ(t->x(), 0);
  try {
    StageDriver::getInstance();
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "StageDriver未安装！");
  }
  EXPECT_FALSE(vfw::utils::core::Singleton::hasIns<StageDriver>());
}

TEST(StageDriverBeforeStartup, OperationsThatNeedTheStageRaiseTheStartupError) {
  auto t = block(10, 10);
  const std::vector<std::pair<const char*, std::function<void()>>> calls = {
      {"stageWidth", [] { StageDriver::stageWidth(); }},
      {"keepInStage", [&] { StageDriver::keepInStage(*t); }},
      {"keepInStageEX", [&] { StageDriver::keepInStageEX(*t); }},
      {"isInScreen", [&] { StageDriver::isInScreen(*t); }},
      {"autoScaleMode", [] { StageDriver::autoScaleMode(); }},
      {"buildScreenOutShadow", [] { StageDriver::buildScreenOutShadow(); }},
      {"autoFullScreen", [] { StageDriver::autoFullScreen(); }},
      {"addColorBg", [] { AppLayer::app()->addColorBg(0xFF0000); }},
  };
  for (const auto& [name, call] : calls) {
    try {
      call();
      ADD_FAILURE() << name << " raised nothing";
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), "StageDriver未安装！") << name;
    }
  }
  // addColorBg failed before it added a child, so the count is still that of the eight layers.
  EXPECT_EQ(AppLayer::app()->numChildren(), 8);
}

TEST_F(Installed, StartupSetsNoScaleTopLeft) {
  EXPECT_EQ(stage->scaleMode(), StageScaleMode::NoScale);
  EXPECT_EQ(stage->align(), StageAlign::TopLeft);
  EXPECT_EQ(StageDriver::stageWidth(), 720);
  EXPECT_EQ(StageDriver::stageHeight(), 1280);
}

TEST_F(Installed, SetPositionMeasuresNegativeValuesFromTheFarEdges) {
  auto t = block(100, 50);
  // Far edge minus size minus offset: 720 - 100 - 10 = 610 and 1280 - 50 - 20 = 1210.
  StageDriver::setPosition(*t, -10, -20);
  EXPECT_EQ(t->x(), 610);
  EXPECT_EQ(t->y(), 1210);
  auto parent = make<Sprite>();
  parent->setX(30);
  parent->setY(40);
  parent->setScaleX(2);
  stage->addChild(parent);
  parent->addChild(t);
  // The position is given in stage coordinates and converted to the parent's: (0 - 30) / 2 = -15
  // and (0 - 40) / 1 = -40.
  StageDriver::setPosition(*t, 0, 0);
  EXPECT_EQ(t->x(), -15);
  EXPECT_EQ(t->y(), -40);
  StageDriver::setCenter(*t, true, false);
  EXPECT_EQ(t->x(), 360);
  EXPECT_EQ(t->y(), -40);
}

TEST_F(Installed, KeepInStage) {
  auto t = block(100, 10);
  struct Case {
    double x, expected;
  } cases[] = {{700, 610}, {5, 10}, {300, 300}};
  // With a margin of 10, the 100 wide block may stand from 10 to 720 - 100 - 10 = 610, so 5 and
  // 700 are pulled to the nearer end.
  for (const Case& c : cases) {
    t->setX(c.x);
    t->setY(500);
    StageDriver::keepInStage(*t, 10);
    EXPECT_EQ(t->x(), c.expected) << c.x;
  }
  auto wide = block(800, 10);
  wide->setX(50);
  StageDriver::keepInStage(*wide, 10);
  EXPECT_EQ(wide->x(), 10);  // larger than the stage: ends at the left margin
}

// The margin decides only where a moved object lands. At x = 3 the block has not crossed the left
// edge, so it stays and the result is false, though 3 is less than 10; at x = -3 it has crossed
// the edge and goes to 10.
TEST_F(Installed, KeepInStageExTestsTheEdgesButAddsTheMargin) {
  auto t = block(100, 10);
  stage->addChild(t);
  t->setX(3);
  t->setY(500);
  EXPECT_FALSE(StageDriver::keepInStageEX(*t, 10));
  EXPECT_EQ(t->x(), 3);
  t->setX(-3);
  EXPECT_TRUE(StageDriver::keepInStageEX(*t, 10));
  EXPECT_EQ(t->x(), 10);
  auto wide = block(800, 10);
  stage->addChild(wide);
  wide->setY(500);
  // At x = 0 only the right edge is crossed (800 > 720), so a block wider than the stage ends at
  // -90 here, where keepInStage ends at the left margin.
  EXPECT_TRUE(StageDriver::keepInStageEX(*wide, 10));
  EXPECT_EQ(wide->x(), 720 - 800 - 10);  // aligned to the right margin
}

TEST_F(Installed, IsInScreenCountsTouchingEdges) {
  auto t = block(100, 50);
  // A 100 wide block at x = -100 ends exactly at 0 and still counts; at -100.5 it does not.
  // Likewise 720 is the right edge itself and 721 lies beyond it.
  struct Case {
    double x, y;
    bool in;
  } cases[] = {{-100, 0, true}, {-100.5, 0, false}, {720, 0, true},
               {721, 0, false}, {0, -50, true},     {0, 1281, false}};
  for (const Case& c : cases) {
    t->setX(c.x);
    t->setY(c.y);
    EXPECT_EQ(StageDriver::isInScreen(*t), c.in) << c.x << "," << c.y;
  }
}

TEST_F(Installed, ResizeCallbacks) {
  auto driver = StageDriver::getInstance();
  EXPECT_EQ(StageDriver::getInstance(), driver);
  int now = 0, later = 0;
  Fn f = [&] { ++now; };
  Fn g = [&] { ++later; };
  driver->regist(f);
  driver->regist(g, false);
  driver->regist(f, false);  // replaces, no second entry
  EXPECT_EQ(now, 1);
  EXPECT_EQ(later, 0);
  // One resize raises the count of f by one, which shows that registering it twice left a single
  // entry.
  stage->setViewportSize(800, 600);
  EXPECT_EQ(now, 2);
  EXPECT_EQ(later, 1);
  driver->remove(g);
  driver->forceStageResize();
  EXPECT_EQ(now, 3);
  EXPECT_EQ(later, 1);
}

TEST_F(Installed, AutoScaleModeAlignsByTheScreenShape) {
  // The screen resolution picks the alignment, not the 720 × 1280 viewport: the tall screen gives
  // Left, the wide one Bottom. nonScaleMode brings back NoScale but keeps the alignment.
  struct Case {
    int w, h;
    StageAlign align;
  } cases[] = {{1080, 2340, StageAlign::Left}, {1920, 1080, StageAlign::Bottom}};
  for (const Case& c : cases) {
    SystemInfo::setScreenResolution(c.w, c.h);
    StageDriver::autoScaleMode();
    EXPECT_EQ(stage->scaleMode(), StageScaleMode::ShowAll);
    EXPECT_EQ(stage->align(), c.align);
    StageDriver::nonScaleMode();
    EXPECT_EQ(stage->scaleMode(), StageScaleMode::NoScale);
    EXPECT_EQ(stage->align(), c.align);
  }
}

TEST_F(Installed, AutoFullScreenToggles) {
  StageDriver::autoFullScreen();
  EXPECT_EQ(stage->displayState(), StageDisplayState::FullScreenInteractive);
  StageDriver::autoFullScreen();
  EXPECT_EQ(stage->displayState(), StageDisplayState::Normal);
  StageDriver::openFullScreen(false);
  EXPECT_EQ(stage->displayState(), StageDisplayState::FullScreen);
  // The toggle leads from either full-screen state to Normal; FullScreen is not turned into
  // FullScreenInteractive first.
  StageDriver::autoFullScreen();
  EXPECT_EQ(stage->displayState(), StageDisplayState::Normal);
}

TEST_F(Installed, ScreenOutShadowIsAFrameAroundTheStage) {
  StageDriver::buildScreenOutShadow();
  auto& layer = *AppLayer::app()->LAYER_MOUSE;
  ASSERT_EQ(layer.numChildren(), 1);
  auto* image = dynamic_cast<Bitmap*>(&layer.getChildAt(0));
  ASSERT_NE(image, nullptr);
  // The frame is 150 wide on each side, so the image is 720 + 300 = 1020 by 1280 + 300 = 1580, and
  // the shift of -150 lays its hole over the stage.
  EXPECT_EQ(image->x(), -150);
  EXPECT_EQ(image->y(), -150);
  BitmapData& pixels = *image->bitmapData();
  EXPECT_EQ(pixels.width(), 1020);
  EXPECT_EQ(pixels.height(), 1580);
  // The hole covers columns 150 to 150 + 720 - 1 = 869 and rows 150 to 150 + 1280 - 1 = 1429. Its
  // alpha is 0, and the pixels just outside it are opaque black.
  EXPECT_EQ(pixels.getPixel32(149, 149), 0xFF000000u);
  EXPECT_EQ(pixels.getPixel32(150, 150) >> 24, 0u);
  EXPECT_EQ(pixels.getPixel32(869, 1429) >> 24, 0u);
  EXPECT_EQ(pixels.getPixel32(870, 1429), 0xFF000000u);
  EXPECT_EQ(pixels.visibleBounds(), (Rectangle{0, 0, 1020, 1580}));
  layer.removeChildren();
}

TEST_F(Installed, AppLayersInOrderWithPassiveTopLayers) {
  auto& app = *AppLayer::app();
  ASSERT_EQ(app.numChildren(), 8);
  EXPECT_EQ(&app.getChildAt(0), app.LAYER_BG.get());
  EXPECT_EQ(&app.getChildAt(6), app.LAYER_TIP.get());
  EXPECT_EQ(&app.getChildAt(7), app.LAYER_MOUSE.get());
  stage->addChild(AppLayer::app());
  auto button = make<Sprite>();
  button->graphics().beginFill(0);
  button->graphics().drawRect(0, 0, 50, 50);
  app.LAYER_MAIN->addChild(button);
  // Lies over the button at the same place but on a higher layer. Because the tip layer takes no
  // pointer input, the button is still the target.
  auto cover = make<Sprite>();
  cover->graphics().beginFill(0);
  cover->graphics().drawRect(0, 0, 50, 50);
  app.LAYER_TIP->addChild(cover);
  EXPECT_EQ(&stage->input().targetAt(10, 10), button.get());  // through the tip layer
  // While blocked, the button is passed over too and the stage itself becomes the target.
  AppLayer::block();
  EXPECT_EQ(&stage->input().targetAt(10, 10), stage.get());
  AppLayer::unblock();
  app.hideAll();
  EXPECT_FALSE(app.LAYER_AD->visible());
  app.showAll();
  EXPECT_TRUE(app.LAYER_AD->visible());
  app.LAYER_MAIN->removeChildren();
  app.LAYER_TIP->removeChildren();
  stage->removeChild(app);
}

TEST_F(Installed, ColorBackgroundGoesBelowTheLayers) {
  auto& app = *AppLayer::app();
  app.addColorBg(0x123456, 10);
  app.addColorBg(0x654321);
  // Each background goes in at index 0, so the later one lies lowest. The colour gets full alpha:
  // 0x654321 is read back as 0xFF654321.
  auto* first = dynamic_cast<Bitmap*>(&app.getChildAt(0));
  auto* second = dynamic_cast<Bitmap*>(&app.getChildAt(1));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->bitmapData()->getPixel32(0, 0), 0xFF654321u);
  // The extra 10 is added once to each dimension, not once per side: 720 + 10 and 1280 + 10.
  EXPECT_EQ(second->bitmapData()->width(), 730);
  EXPECT_EQ(second->bitmapData()->height(), 1290);
  EXPECT_FALSE(second->bitmapData()->transparent());
  app.removeChildAt(0);
  app.removeChildAt(0);
  EXPECT_EQ(&app.getChildAt(0), app.LAYER_BG.get());
}

namespace common::driver {
namespace {

TEST(StageDriverFix, ReadsTheMainFixRecordWithFractionsCut) {
  EXPECT_THROW(StageDriver::fixStageWidth(), rt::IllegalOperationError);  // no main record yet
  auto record = rt::make<common::utils::VeFixVo>();
  record->fixWidth = 720.9;
  record->fixHeight = -1560.5;
  common::utils::StageLocator::MainFixVo = record;
  EXPECT_EQ(StageDriver::fixStageWidth(), 720);
  // Cut toward zero, not rounded down, which would give -1561.
  EXPECT_EQ(StageDriver::fixStageHeight(), -1560);
  // The record is static, so it is cleared for the tests that follow.
  common::utils::StageLocator::MainFixVo = nullptr;
}

}  // namespace
}  // namespace common::driver
