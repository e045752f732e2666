// Text tips: the shared tips on their nine-grid background, the background's offset, placement
// from the pointer through the driver, and the look of a tip in four directions.
#include "common/center/TipCenter.h"

#include <gtest/gtest.h>

#include "common/driver/StageDriver.h"
#include "common/driver/TipDirectionType.h"
#include "common/driver/TipDriver.h"
#include "common/utils/MobiTools.h"
#include "common/utils/SysSetting.h"
#include "common/view/FF.h"
#include "rt/core/ClassBuilder.h"
#include "rt/display/Artwork.h"
#include "rt/display/InputRouter.h"
#include "rt/display/MovieClip.h"
#include "rt/display/Stage.h"
#include "rt/loop/Runtime.h"
#include "rt/screen/HeadlessScreen.h"
#include "rt/screen/ImageCompare.h"
#include "vfw/ui/controls/VeTextField.h"
#include "vfw/utils/core/Singleton.h"

namespace common::center {
namespace {

// A 40 × 30 rounded card with a 10-pixel border around its centre.
class TestTipBackground : public rt::MovieClip {
 public:
  // The light card lies 2 pixels inside the dark one, which leaves a 2-pixel rim that shows in the
  // reference picture whether the edges are stretched.
  TestTipBackground() {
    addChild(rt::art::shape("card", [](rt::Graphics& g) {
      g.beginFill(0x2A4A6A);
      g.drawRoundRect(0, 0, 40, 30, 12);
      g.beginFill(0xF4F1E6);
      g.drawRoundRect(2, 2, 36, 26, 10);
    }));
    // The centre runs from 10 to 30 across and from 10 to 20 down. Resizing stretches that part
    // and leaves the 10 × 10 corners undistorted.
    setScale9Grid(rt::Rectangle{10, 10, 20, 10});
  }
};
// A 160-wide text part.
class TestTextTipUI : public rt::MovieClip {
 public:
  // The field's width of 160 is the upper bound against which the shared tip's fitted width is
  // checked.
  TestTextTipUI() {
    addChild(rt::art::text("text_text", {0, 0, 160, 20}, rt::art::format(14, 0x2A2A2A), true));
  }
};
// Registered during static initialisation under the names the fixture assigns to SysSetting. A
// name that differs there would not find its class.
const rt::ClassRegistration registrations[] = {
    rt::describe<TestTipBackground>("tiptest.TipBackground").base<rt::MovieClip>(),
    rt::describe<TestTextTipUI>("tiptest.TextTipUI").base<rt::MovieClip>()};

// Sets up a stage with a tip layer on top and the tip driver attached to it, using the test's own
// skins. Targets are added at index 0, so they lie below the layer and the tips.
class TextTipScene : public ::testing::Test {
 protected:
  TextTipScene() {
    // The skin names are set before a test asks for a tip, as a shared tip is built once and then
    // kept.
    utils::SysSetting::base9GridName = "tiptest.TipBackground";
    utils::SysSetting::baseTextTipUIName = "tiptest.TextTipUI";
    utils::MobiTools::_isMobi = 0;
    driver::StageDriver::startup(stage);
    stage->addChild(layer);
    // A tip shown under the pointer must not take the mouse from the target, as that would roll
    // the pointer off the target and hide the tip.
    layer->setMouseChildren(false);
    // The driver adds the tips to this layer, which is how the tests tell a shown tip from a
    // hidden one.
    driver::TipDriver::getInstance()->startup(0, layer);
  }
  ~TextTipScene() override {
    // These settings are static and outlive the fixture, so the former names return for later
    // tests.
    utils::SysSetting::base9GridName = "skin.TipBackground";
    utils::SysSetting::baseTextTipUIName = "skin.TextTipUI";
    vfw::utils::core::Singleton::removeAll();
    driver::StageDriver::stage = nullptr;
    utils::MobiTools::_isMobi = -1;
  }
  rt::Runtime runtime;
  rt::Ref<rt::Stage> stage = rt::make<rt::Stage>(400, 240);
  rt::Ref<rt::Sprite> layer = rt::make<rt::Sprite>();
};

// The background's centre starts at (10, 10), so the offset is -10 - 0.5 = -10.5 both ways. The
// space is the card's size less the centre's: 40 - 20 = 20 across and 30 - 10 = 20 down.
TEST_F(TextTipScene, TheBackgroundStartsHalfAPixelAboveAndLeftOfItsCentre) {
  auto bg = TipCenter::getInstance()->createBackground();
  EXPECT_EQ(bg->x(), -10.5);
  EXPECT_EQ(bg->y(), -10.5);
  EXPECT_EQ(bg->spaceW, 20);
  EXPECT_EQ(bg->spaceH, 20);
}

TEST_F(TextTipScene, ASharedTextTipShowsTheTextOnABackgroundOfItsSize) {
  const auto& tip = TipCenter::textTip();
  EXPECT_EQ(TipCenter::textTip(), tip) << "one shared tip";
  EXPECT_NE(TipCenter::textTipLeft(), tip);
  tip->importData("提示");
  // The tip's ui is the text field itself and not a clip around it; the cast to a reference throws
  // if that changes.
  auto& field = dynamic_cast<vfw::ui::controls::VeTextField&>(*tip->ui());
  EXPECT_EQ(field.text(), "提示");
  // Importing the text also resizes the background, so its size must equal the one the tip reports
  // for placement.
  EXPECT_DOUBLE_EQ(tip->bg->width(), tip->tipWidth());
  EXPECT_DOUBLE_EQ(tip->bg->height(), tip->tipHeight());
  EXPECT_LT(tip->tipWidth(), 160) << "sized to the text";
}

TEST_F(TextTipScene, ARegisteredTextTipStands14RightAnd22BelowThePointer) {
  auto target = rt::make<rt::Sprite>();
  target->graphics().beginFill(0x336699);
  target->graphics().drawRect(0, 0, 100, 40);
  stage->addChildAt(target, 0);
  TipCenter::registTextTip(*target, "确定");
  // Moving onto the target raises the roll-over that the registration listens for. The tip then
  // stands at 50 + 14 = 64 and 20 + 22 = 42.
  stage->input().pointerMove(50, 20);
  runtime.advance(100);
  const auto& tip = TipCenter::textTip();
  ASSERT_EQ(tip->parent(), layer.get());
  EXPECT_EQ(tip->x(), 64);
  EXPECT_EQ(tip->y(), 42);
  TipCenter::hide(*target);
  EXPECT_EQ(tip->parent(), nullptr);
  // hide only takes the tip off the layer, while remove also drops the listener, so later
  // roll-overs show nothing.
  TipCenter::remove(*target);
  EXPECT_FALSE(target->hasEventListener(rt::MouseEvent::ROLL_OVER));
}

// Four targets with their tips placed up, right, down and left of them.
TEST_F(TextTipScene, TipsInFourDirectionsMatchTheirReference) {
  auto tipDriver = driver::TipDriver::getInstance();
  struct Placed {
    double x, y;
    int32_t direction;
    const char* text;
  };
  // The targets are 80 × 30 and stand around the middle of the 400 × 240 stage, each with free
  // space on the side where its tip goes.
  const Placed placed[] = {{150, 70, driver::TipDirectionType::UP, "上方"},
                           {20, 110, driver::TipDirectionType::RIGHT, "右边"},
                           {150, 150, driver::TipDirectionType::DOWN, "下方"},
                           {300, 110, driver::TipDirectionType::LEFT, "左边"}};
  // Keeps a reference to each tip until the picture has been taken.
  std::vector<rt::Ref<view::TextTip>> tips;
  for (const Placed& p : placed) {
    auto target = rt::make<rt::Sprite>();
    target->graphics().beginFill(0x6A8CAF);
    target->graphics().drawRect(0, 0, 80, 30);
    target->setX(p.x);
    target->setY(p.y);
    stage->addChildAt(target, 0);
    // Placed as showTip places a target's tip, all four kept in view together.
    auto tip = rt::make<view::TextTip>();
    // The text comes first because it decides the tip's size, and a tip above or to the left of
    // its target is placed by its own height or width.
    tip->importData(p.text);
    tipDriver->tipIn(*tip, p.direction, target.get());
    tips.push_back(tip);
  }
  rt::HeadlessScreen screen(*stage, 0xE8E4D8);
  rt::testing::expectMatchesReference(screen.renderFrame(), "tips_four_directions", 96, 1.5,
                                      "tests/common/center/reference");
}

}  // namespace
}  // namespace common::center
