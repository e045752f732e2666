// The pop-up stack: its order over the dimming mask, fades, closing in order and all at once, the
// faults around panels that come back or go while closing, the mask's sizes and the stack dump.
#include "common/center/PopCenter.h"

#include <gtest/gtest.h>

#include "PopStage.h"
#include "common/utils/SysSetting.h"
#include "rt/app/Keyboard.h"
#include "rt/core/Error.h"
#include "rt/display/InputRouter.h"
#include "rt/screen/HeadlessScreen.h"
#include "rt/screen/ImageCompare.h"

namespace common::center {
namespace {

using event::PanelEvent;
using testing::boxPanel;
using testing::PanelEventLog;
using Order = std::vector<const rt::DisplayObject*>;

// In the expected layer orders, listed from bottom to top, nullptr stands for the mask.
class PopCenterTest : public testing::PopStage {};

// The stack and the layer change at different times. A closing panel leaves `panels()` as soon as
// `showOut` is called but stays a child of the layer until its fade ends, so the mask is placed by
// the stack and not by what is still visible.
TEST_F(PopCenterTest, TheMaskLiesBeneathTheTopPanelAndFollowsItAsPanelsClose) {
  auto a = boxPanel(), b = boxPanel();
  PopCenter::POP(*a);
  PopCenter::POP(*b);
  EXPECT_EQ(layerOrder(), (Order{a.get(), nullptr, b.get()}));
  EXPECT_EQ(center()->topPanel(), b);

  // Closing the lower panel leaves the mask beneath the top one.
  a->showOut();
  EXPECT_EQ(center()->panels().size(), 1u);
  EXPECT_EQ(layerOrder(), (Order{a.get(), nullptr, b.get()}));
  advance(300);
  EXPECT_EQ(layerOrder(), (Order{nullptr, b.get()}));

  // The mask moves the moment the top panel starts to close, while it still fades out.
  auto c = boxPanel();
  PopCenter::POP(*c);
  c->showOut();
  EXPECT_EQ(layerOrder(), (Order{nullptr, b.get(), c.get()}));
  // With b closing too the stack is empty, so the mask goes at once while both panels are still
  // fading.
  b->showOut();
  EXPECT_EQ(layerOrder(), (Order{b.get(), c.get()}));
  EXPECT_EQ(center()->topPanel(), nullptr);
  advance(300);
  EXPECT_EQ(layerOrder(), Order{});
}

TEST_F(PopCenterTest, ADefaultPanelFadesInAndOutOverThreeTenthsOfASecond) {
  auto panel = boxPanel();
  PanelEventLog log;
  log.watch(*panel, "p");
  // Input is off from construction, not only from the pop, and comes on when the fade-in has
  // ended.
  EXPECT_FALSE(panel->mouseEnabled());
  PopCenter::POP(*panel);
  EXPECT_TRUE(panel->showing);
  EXPECT_EQ(log.events, std::vector<std::string>{"p:showin"});
  EXPECT_EQ(panel->alpha(), 0);
  advance(140);
  // The fade is close to linear: 140 of 300 ms gives about 0.47. A cubic ease-out would already be
  // at about 0.85 here and fail the check.
  EXPECT_NEAR(panel->alpha(), 0.5, 0.07);
  EXPECT_FALSE(panel->mouseEnabled());
  advance(160);
  EXPECT_EQ(panel->alpha(), 1);
  EXPECT_TRUE(panel->mouseEnabled());
  EXPECT_TRUE(panel->mouseChildren());
  EXPECT_EQ(log.events, (std::vector<std::string>{"p:showin", "p:showinend"}));

  panel->showOut();
  EXPECT_FALSE(panel->showing);
  EXPECT_FALSE(panel->mouseEnabled());
  EXPECT_EQ(log.events.back(), "p:showout");
  // 280 ms is just short of the 300 ms fade, so the panel must still be on the layer; the next 20
  // ms complete it.
  advance(280);
  EXPECT_EQ(panel->parent(), layer.get());
  advance(20);
  EXPECT_EQ(log.events.back(), "p:showoutend");
  EXPECT_EQ(panel->parent(), nullptr);
  EXPECT_EQ(panel->recordCount(), 0u);
}

// With both times at 0 the start and end events come inside `POP` and `showOut`, so the clock is
// not advanced here. Code that calls these methods must expect its listeners to run before they
// return.
TEST_F(PopCenterTest, AZeroTimePanelSendsItsEventsDuringTheCalls) {
  auto panel = boxPanel(200, 100, 0, 0);
  PanelEventLog log;
  log.watch(*panel, "p");
  PopCenter::POP(*panel);
  EXPECT_EQ(log.events, (std::vector<std::string>{"p:showin", "p:showinend"}));
  EXPECT_EQ(panel->alpha(), 1);
  EXPECT_TRUE(panel->mouseEnabled());
  panel->showOut();
  EXPECT_EQ(log.events,
            (std::vector<std::string>{"p:showin", "p:showinend", "p:showout", "p:showoutend"}));
  EXPECT_EQ(panel->parent(), nullptr);
  EXPECT_EQ(layerOrder(), Order{});
}

// The panel popped again is the lower one, so a silent move to the top would show up as a changed
// order.
TEST_F(PopCenterTest, PoppingAPanelTwiceIsRefusedAndChangesNothing) {
  auto a = boxPanel(), b = boxPanel();
  PopCenter::POP(*a);
  PopCenter::POP(*b);
  try {
    PopCenter::POP(*a);
    FAIL() << "no error";
  } catch (const rt::Error& e) {
    EXPECT_STREQ(e.what(), "[object AlphaPopPanel]已经处于舞台中！请检查代码。");
  }
  EXPECT_EQ(layerOrder(), (Order{a.get(), nullptr, b.get()}));
  EXPECT_EQ(center()->panels().size(), 2u);
}

// The second pop comes 100 ms into a 300 ms fade-out, so the old fade would end 200 ms later and
// remove the panel if it were still alive. In the second case no fade-in runs that could take over
// from it, so the old fade has to be stopped for its own sake.
TEST_F(PopCenterTest, APanelPoppedAgainWhileFadingOutFadesInAndIsNotDisposedByTheOldFade) {
  struct Case {
    const char* name;
    double showTime, hideTime;
  } cases[] = {{"fading both ways", 0.3, 0.3}, {"shown at once", 0, 0.3}};
  for (const Case& c : cases) {
    auto panel = boxPanel(200, 100, c.showTime, c.hideTime);
    PopCenter::POP(*panel);
    advance(300);
    panel->showOut();
    advance(100);
    PopCenter::POP(*panel);
    EXPECT_EQ(center()->topPanel(), panel) << c.name;
    // A fade-in starts again from 0 and does not continue from the alpha the old fade had reached.
    EXPECT_EQ(panel->alpha(), c.showTime == 0 ? 1 : 0) << c.name;
    advance(400);  // well past the end of the old fade-out
    EXPECT_EQ(panel->parent(), layer.get()) << c.name;
    EXPECT_EQ(panel->alpha(), 1) << c.name;
    EXPECT_TRUE(panel->mouseEnabled()) << c.name;
    // Empties the stack and the layer for the next case.
    panel->dispose();
  }
}

// Closing is deferred: the call itself removes only the mask, and the panels still count as
// showing and have sent nothing. The next frame pass starts the fades, in the order the panels
// were popped.
TEST_F(PopCenterTest, CloseAllFadesEveryPanelOutFromTheNextFramePass) {
  auto a = boxPanel(), b = boxPanel();
  PanelEventLog log;
  log.watch(*a, "a");
  log.watch(*b, "b");
  PopCenter::POP(*a);
  PopCenter::POP(*b);
  advance(300);
  log.events.clear();
  center()->closeAll();
  EXPECT_EQ(layerOrder(), (Order{a.get(), b.get()}));  // the mask goes at once
  EXPECT_TRUE(log.events.empty());
  EXPECT_TRUE(a->showing && b->showing);
  advance(20);
  EXPECT_EQ(log.events, (std::vector<std::string>{"a:showout", "b:showout"}));
  advance(300);
  EXPECT_EQ(layerOrder(), Order{});
  // Two showout events, followed by two showoutend when the fades finish.
  EXPECT_EQ(log.events.size(), 4u);
}

TEST_F(PopCenterTest, APanelPoppedAgainBeforeTheDeferredCloseStaysOpen) {
  auto a = boxPanel(), b = boxPanel();
  PopCenter::POP(*a);
  PopCenter::POP(*b);
  center()->closeAll();
  // b is still on the layer at this point, yet the pop is accepted, unlike a second pop of an open
  // panel. The deferred pass must then close a alone.
  PopCenter::POP(*b);
  advance(400);
  EXPECT_EQ(layerOrder(), (Order{nullptr, b.get()}));
  EXPECT_TRUE(b->showing);
  EXPECT_EQ(a->parent(), nullptr);
}

// Here the panels go within the call, without waiting for a frame and without showout events.
TEST_F(PopCenterTest, CloseAllImmediatelyDisposesWithoutEvents) {
  auto a = boxPanel(), b = boxPanel();
  PanelEventLog log;
  log.watch(*a, "a");
  log.watch(*b, "b");
  PopCenter::POP(*a);
  PopCenter::POP(*b);
  log.events.clear();
  center()->closeAll(true);
  EXPECT_EQ(layerOrder(), Order{});
  EXPECT_TRUE(center()->panels().empty());
  // Both fade-ins were still running when the panels were disposed; they must not report an end
  // later.
  advance(400);
  EXPECT_TRUE(log.events.empty());
}

// Disposing a panel directly, without `showOut`, must still update the stack; otherwise the mask
// would stay above a.
TEST_F(PopCenterTest, APanelDisposedInTheStackLeavesItAndTheMaskFollows) {
  auto a = boxPanel(), b = boxPanel();
  PopCenter::POP(*a);
  PopCenter::POP(*b);
  b->dispose();
  EXPECT_EQ(layerOrder(), (Order{nullptr, a.get()}));
  a->dispose();
  EXPECT_EQ(layerOrder(), Order{});
  EXPECT_TRUE(center()->panels().empty());
  // The stack works on as before.
  auto c = boxPanel();
  PopCenter::POP(*c);
  EXPECT_EQ(layerOrder(), (Order{nullptr, c.get()}));
}

TEST_F(PopCenterTest, PopPanelsAreCentredOnTheStageWhenBuiltAndOnResizes) {
  auto panel = boxPanel(200, 100);
  // Built empty, so its origin went to the stage centre; the box was added after.
  EXPECT_EQ(panel->x(), 360);
  EXPECT_EQ(panel->y(), 640);
  // The box now counts towards the size: (1000 - 200) / 2 = 400 and (600 - 100) / 2 = 250.
  stage->setViewportSize(1000, 600);
  EXPECT_EQ(panel->x(), 400);
  EXPECT_EQ(panel->y(), 250);
  panel->dispose();
  // A disposed panel no longer follows the stage. If it did, x would become (720 - 200) / 2 = 260.
  stage->setViewportSize(720, 1280);
  EXPECT_EQ(panel->x(), 400);
}

TEST_F(PopCenterTest, TheMaskIsBlackAtTheSettingsAlphaAndFollowsTheStageSize) {
  const rt::Ref<rt::Sprite>& mask = center()->mask();
  ASSERT_EQ(mask->numChildren(), 1);
  // The mask is one small opaque black image stretched over the stage. The dimming comes from the
  // image's alpha, so the pixels themselves stay fully opaque.
  auto& image = dynamic_cast<rt::Bitmap&>(mask->getChildAt(0));
  EXPECT_EQ(image.bitmapData()->width(), 50);
  EXPECT_EQ(image.bitmapData()->getPixel32(25, 25), 0xFF000000u);
  EXPECT_FALSE(image.smoothing());
  EXPECT_EQ(center()->_maskbmAlpha(), 0.4);
  EXPECT_EQ(mask->width(), 720);
  EXPECT_EQ(mask->height(), 1280);
  EXPECT_TRUE(mask->mouseEnabled());

  // Without an argument the alpha becomes 0.6, which differs from the 0.4 the mask starts with and
  // that `resetMaskAlpha` restores.
  center()->setMaskAlpha();
  EXPECT_EQ(center()->_maskbmAlpha(), 0.6);
  center()->setMaskAlpha(0.2);
  EXPECT_EQ(center()->_maskbmAlpha(), 0.2);
  center()->resetMaskAlpha();
  EXPECT_EQ(center()->_maskbmAlpha(), 0.4);

  stage->setViewportSize(800, 600);
  EXPECT_EQ(mask->width(), 800);
  EXPECT_EQ(mask->height(), 600);
  auto own = center()->createMaskWithNormalSet();
  EXPECT_EQ(own->width(), 800);
  EXPECT_EQ(own->getChildAt(0).alpha(), 0.6);
  EXPECT_EQ(center()->_maskbmAlpha(), 0.4);  // a further mask leaves the panel mask's image

  // With the flag off a resize leaves the mask alone, so it keeps the 800 of the previous size.
  center()->resizeMode = false;
  stage->setViewportSize(720, 1280);
  EXPECT_EQ(mask->width(), 800);
}

TEST_F(PopCenterTest, TheMaskTakesThePointerFromEverythingBeneathIt) {
  // Zero times let the panel take input as soon as it is popped, so a click can follow without
  // advancing the clock.
  auto a = boxPanel(200, 100, 0, 0);
  int clicks = 0;
  a->addEventListener("click", rt::Fn([&] { ++clicks; }));
  PopCenter::POP(*a);
  rt::InputRouter input(*stage);
  // The panel's origin is at the stage centre (360, 640) and its box is 200 by 100, so this point
  // lies on the box.
  input.pointerDown(400, 680);
  input.pointerUp(400, 680);
  EXPECT_EQ(clicks, 1);
  auto b = boxPanel(50, 50, 0, 0);
  PopCenter::POP(*b);
  input.pointerDown(400, 680);
  input.pointerUp(400, 680);
  EXPECT_EQ(clicks, 1);
}

TEST_F(PopCenterTest, AutoFullSizesTheMaskToTheVisibleArea) {
  rt::TraceCapture trace;
  center()->resizeMode = false;
  utils::StageLocator::autoFull(720, 1280);
  EXPECT_TRUE(trace.contains("[mask主修正]w: 720 h: 1280"));
  // A desktop stage shows exactly the stage; a wider fix comes from the records.
  utils::StageLocator::MainFixVo->fix = {-140, 0, 140, 0};
  // 1280 plus 140 above and 140 below gives 1560, which is why the mask has to start at -140.
  utils::StageLocator::MainFixVo->fixHeight = 1560;
  utils::StageLocator::autoFull(720, 1280);
  const rt::Ref<rt::Sprite>& mask = center()->mask();
  EXPECT_EQ(mask->y(), -140);
  EXPECT_EQ(mask->height(), 1560);
  EXPECT_EQ(mask->width(), 720);
  stage->setViewportSize(720, 1200);  // a resize with resizeMode false keeps the corrected mask
  EXPECT_EQ(mask->height(), 1560);
  // Turning the flag on again lets the next resize drop the correction and fit the mask to the
  // stage.
  center()->resizeMode = true;
  stage->setViewportSize(720, 1280);
  EXPECT_EQ(mask->y(), 0);
  EXPECT_EQ(mask->height(), 1280);
}

TEST_F(PopCenterTest, EscapeClosesTheTopPanelOnlyWhenItIsClosableAndTakesInput) {
  auto a = boxPanel(), b = boxPanel();
  b->closable = true;
  PopCenter::POP(*a);
  PopCenter::POP(*b);
  rt::InputRouter input(*stage);
  // A panel takes no input until its fade-in has ended, and the Escape key respects that as well.
  input.keyDown(rt::Keyboard::ESCAPE);
  EXPECT_TRUE(b->showing);  // still fading in
  advance(300);
  input.keyDown(rt::Keyboard::ENTER);
  EXPECT_TRUE(b->showing);
  input.keyDown(rt::Keyboard::ESCAPE);
  EXPECT_FALSE(b->showing);
  EXPECT_EQ(center()->topPanel(), a);
  // The lower panel is on top now and its fade-in is over, so only its unset `closable` keeps it
  // open.
  input.keyDown(rt::Keyboard::ESCAPE);
  EXPECT_TRUE(a->showing);
}

// The number before a panel is its place in the stack, while `position` is its index in the
// container. The unrelated sprite at index 0 makes the two differ: the panel is 0 in the stack and
// 2 in the container.
TEST_F(PopCenterTest, TheDumpListsTheStackAndTheContainer) {
  auto other = rt::make<rt::Sprite>();
  layer->addChild(other);
  auto panel = boxPanel();
  PopCenter::POP(*panel);
  rt::TraceCapture trace;
  center()->traceInfo(0);
  const std::vector<std::string> expected = {
      "------------trace panels--------------",
      "Panel Array List",
      "--------------------------",
      "arr  |  class  |  position",
      "0 : [object AlphaPopPanel]    position:2",
      "mask position:1",
      "--------------------------",
      "Panel Container List",
      "--------------------------",
      "index  |  class",
      "0 : [object Sprite]",
      "1:mask",
      "2 : [object AlphaPopPanel]",
      "======================================",
  };
  EXPECT_EQ(trace.lines(), expected);

  // A panel taken out of the container shows as such; the dump waits for its delay.
  trace.clear();
  // This bypasses the stack, which therefore still lists the panel although the container no
  // longer has it.
  layer->removeChild(*panel);
  center()->traceInfo(500);
  // 480 ms is short of the 500 ms delay; the further 40 ms pass it.
  advance(480);
  EXPECT_TRUE(trace.lines().empty());
  advance(40);
  ASSERT_GT(trace.lines().size(), 5u);
  EXPECT_EQ(trace.lines()[4], "0 : [object AlphaPopPanel]    position:not contain");
  EXPECT_EQ(trace.lines()[5], "mask position:1");
}

TEST_F(PopCenterTest, ADimmedStackOfTwoPanelsMatchesItsReference) {
  // A striped scene under the stack, so that the dimming shows.
  auto scene = rt::make<rt::Shape>();
  // Eight stripes of 160 cover the whole stage height of 1280.
  for (int i = 0; i < 8; ++i) {
    scene->graphics().beginFill(i % 2 ? 0xE8C547 : 0x4FA36B);
    scene->graphics().drawRect(0, i * 160, 720, 160);
  }
  layer->addChildAt(scene, 0);
  auto lower = boxPanel(480, 360, -1, -1, 0x3366AA);
  auto upper = boxPanel(320, 200, -1, -1, 0xD9773A);
  PopCenter::POP(*lower);
  PopCenter::POP(*upper);
  // The boxes overlap between y 560 and 660, so the picture shows the dimmed lower panel, the
  // undimmed upper one and which of them lies in front.
  lower->moveTo(120, 300);
  upper->moveTo(240, 560);
  // Both fades must be over before rendering, or the panels would be drawn half transparent.
  advance(300);
  rt::HeadlessScreen screen(*stage);
  rt::testing::expectMatchesReference(screen.renderFrame(), "two_panels", 16, 0.5,
                                      "tests/common/center/reference");
}

// This test does not use the fixture, because the fixture supplies the stage that has to be absent
// here.
TEST(PopCenterStartup, WithoutAStageTracesAndRegistersNothing) {
  rt::Runtime runtime;
  rt::TraceCapture trace;
  auto layer = rt::make<rt::Sprite>();
  PopCenter::getInstance()->startup(layer);
  EXPECT_EQ(trace.lines(), std::vector<std::string>{"[PopCenter]启用PopCenter需先启动StageDriver"});
  // The mask still has the width of its 50-pixel image, which shows that startup never fitted it
  // to a stage.
  EXPECT_EQ(PopCenter::getInstance()->mask()->width(), 50);
  // Singletons and the locator's mask are static and would carry over into later tests, so they
  // are cleared by hand.
  vfw::utils::core::Singleton::removeAll();
  utils::StageLocator::popUpMask = nullptr;
}

}  // namespace
}  // namespace common::center
