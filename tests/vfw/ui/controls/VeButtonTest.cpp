// Buttons: the frame table, the state machine under pointer and touch input, the label float,
// selection with and without a mark, the click event chosen at call time, sound precedence, one
// tip registration, reset, and the light buttons' tints under the pointer.
#include "vfw/ui/controls/VeButton.h"

#include <gtest/gtest.h>

#include <array>

#include "ButtonArt.h"
#include "common/driver/StageDriver.h"
#include "common/driver/TipDriver.h"
#include "common/utils/MobiTools.h"
#include "common/utils/SysSetting.h"
#include "rt/core/Trace.h"
#include "rt/display/InputRouter.h"
#include "rt/display/MouseEvent.h"
#include "rt/display/Stage.h"
#include "rt/display/TouchEvent.h"
#include "rt/loop/Runtime.h"
#include "rt/screen/HeadlessScreen.h"
#include "rt/screen/ImageCompare.h"
#include "vfw/ui/controls/VeLightButton.h"
#include "vfw/utils/core/Singleton.h"

namespace vfw::ui::controls {
namespace {

using common::utils::SysSetting;
using testing::buttonArt;

// Counts its view updates.
class CountingButton : public VeButton {
 public:
  using VeButton::VeButton;
  // Public so that a test can note the count once the button is built and compare it after later
  // calls.
  int updates = 0;
  void updateView() override {
    ++updates;
    VeButton::updateView();
  }
};

// A 400 × 300 stage on a desktop, with the settings and the registry restored afterwards.
class ButtonScene : public ::testing::Test {
 protected:
  // The stage driver gets its stage before a test makes a button. Setting _isMobi to 0 fixes the
  // answer to desktop, so touch behaviour in a test comes from SysSetting alone.
  ButtonScene() {
    common::driver::StageDriver::startup(stage);
    common::utils::MobiTools::_isMobi = 0;
  }
  // The settings, class sounds, singletons and the driver's stage are static and outlive the
  // fixture, so a value left behind would change the next test. This body runs before the members
  // are destroyed, so the singletons go while the runtime and the stage still exist.
  ~ButtonScene() override {
    SysSetting::buttonUseTouchEvent = false;
    SysSetting::buttonUseHandCursor = false;
    VeButton::classSounds = {};
    VeLightButton::classSounds = {};
    utils::core::Singleton::removeAll();
    common::driver::StageDriver::stage = nullptr;
    common::utils::MobiTools::_isMobi = -1;
  }
  // A button of the kind on `frames`-frame artwork at (100, 100) on the stage.
  template <typename B = VeButton>
  rt::Ref<B> onStage(int frames = 5, const std::string& label = "", bool mark = false) {
    auto b = rt::make<B>(buttonArt(frames, label, mark));
    b->setX(100);
    b->setY(100);
    stage->addChild(b);
    return b;
  }
  rt::InputRouter& input() { return stage->input(); }

  // Members are built in this order and destroyed in reverse: the stage goes first, then the
  // runtime, and the trace capture last. Keep the stage after the runtime.
  rt::TraceCapture trace;
  rt::Runtime runtime;
  rt::Ref<rt::Stage> stage = rt::make<rt::Stage>(400, 300);
};

// One row per frame count, read as expected[frames - 1]. A state without a frame of its own falls
// back to an earlier one: with two frames hover shows frame 1 and the last three states share
// frame 2. With four frames disabled shows 3, the down frame, not 4, the selected one. A sixth
// frame changes nothing.
TEST_F(ButtonScene, TheFrameTableFollowsTheFrameCount) {
  // normal, hover, down, selected, disabled
  const std::array<std::array<int, 5>, 6> expected = {{{1, 1, 1, 1, 1},
                                                       {1, 1, 2, 2, 2},
                                                       {1, 2, 3, 3, 3},
                                                       {1, 2, 3, 4, 3},
                                                       {1, 2, 3, 4, 5},
                                                       {1, 2, 3, 4, 5}}};
  for (int frames = 1; frames <= 6; ++frames) {
    SCOPED_TRACE(frames);
    auto b = rt::make<VeButton>(buttonArt(frames));
    const char* states[] = {VeButton::NORMAL, VeButton::HOVER, VeButton::DOWN, VeButton::SELECTED,
                            VeButton::DISABLED};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(b->frameMap.at(states[i]), expected[frames - 1][i]);
    // Disabling the button shows that the table is really used for drawing: the background must
    // stop at the last column of the row, for instance frame 3 for four-frame artwork.
    b->setEnabled(false);
    EXPECT_EQ(b->mc_bg->currentFrame(), expected[frames - 1][4]);
  }
}

// The steps share one button and one pointer, so their order matters: each starts from the state
// the step before it left. The release comes back to hover, not to normal, because the pointer is
// still over the button.
TEST_F(ButtonScene, PointerInputWalksTheStatesAndFloatsTheLabelWhilePressed) {
  auto b = onStage(5, "", false);
  b->textFloat = 2;
  struct Step {
    const char* what;
    std::function<void()> act;
    const char* status;
    int frame;
    double labelX;
  };
  // The button stands at (100, 100), so (150, 120) is 50 across and 20 down inside it, and (10,
  // 10) is off it.
  const Step steps[] = {
      {"over", [&] { input().pointerMove(150, 120); }, VeButton::HOVER, 2, 10},
      {"press", [&] { input().pointerDown(150, 120); }, VeButton::DOWN, 3, 12},
      {"release", [&] { input().pointerUp(150, 120); }, VeButton::HOVER, 2, 10},
      {"out", [&] { input().pointerMove(10, 10); }, VeButton::NORMAL, 1, 10},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    EXPECT_EQ(b->status(), s.status);
    EXPECT_EQ(b->mc_bg->currentFrame(), s.frame);
    EXPECT_EQ(b->text_text->x(), s.labelX);
    // The label rests at (10, 8), so y is x less 2 throughout: 8 at rest, and 10 while pressed,
    // when a textFloat of 2 has moved x to 12.
    EXPECT_EQ(b->text_text->y(), s.labelX - 2) << "the label moves down as far as right";
  }
}

// The setting is turned on before the button is made. Begin and end carry the same touch id, 1,
// and so form one touch; lifting it leaves the button in hover, where a pointer would still have
// to move off.
TEST_F(ButtonScene, TouchInputPressesAndStaysHoverAfterTheTouchEnds) {
  SysSetting::buttonUseTouchEvent = true;
  auto b = onStage();
  input().touchBegin(1, 150, 120);
  EXPECT_EQ(b->status(), VeButton::DOWN);
  input().touchEnd(1, 150, 120);
  EXPECT_EQ(b->status(), VeButton::HOVER);
}

// A selected button with no mark shows its selection through the state itself, so that state has
// to survive hover and press. With a mark the selection is shown by img_selected, which leaves the
// state free to follow the pointer.
TEST_F(ButtonScene, ASelectedButtonWithoutAMarkIgnoresPressesAndOneWithAMarkFollowsThem) {
  auto plain = onStage(5);
  plain->textFloat = 2;
  plain->setSelected(true);
  input().pointerMove(150, 120);
  input().pointerDown(150, 120);
  EXPECT_EQ(plain->status(), VeButton::SELECTED);
  EXPECT_EQ(plain->mc_bg->currentFrame(), 4);
  EXPECT_EQ(plain->text_text->x(), 10) << "the label does not move";
  // The pointer is released and moved away, and the first button taken off, before the second goes
  // to the same place. Otherwise the second would start under a pressed pointer and share its spot
  // with the first.
  input().pointerUp(150, 120);
  input().pointerMove(10, 10);
  stage->removeChild(*plain);

  auto marked = onStage(5, "", true);
  // An assertion that ends the test, because the following lines dereference the mark.
  ASSERT_TRUE(marked->img_selected);
  EXPECT_FALSE(marked->img_selected->visible());
  marked->setSelected(true);
  EXPECT_TRUE(marked->img_selected->visible());
  input().pointerMove(150, 120);
  input().pointerDown(150, 120);
  EXPECT_EQ(marked->status(), VeButton::DOWN);
  // Deselecting happens with the pointer still down on the button, yet the state goes to normal,
  // not back to hover or down.
  marked->setSelected(false);
  EXPECT_FALSE(marked->img_selected->visible());
  EXPECT_EQ(marked->status(), VeButton::NORMAL);
}

TEST_F(ButtonScene, UnchangedFlagsDoNothingAndADisabledButtonTakesNoInput) {
  auto b = rt::make<CountingButton>(buttonArt(5));
  // Taken after construction, so updates made while the button is being built do not count. A new
  // button is enabled and not selected, which makes the next two calls repeats of the present
  // values.
  const int before = b->updates;
  b->setEnabled(true);
  b->setSelected(false);
  EXPECT_EQ(b->updates, before);
  // No position is set, so the button lies at the stage's origin and the presses at (20, 20) fall
  // on it.
  stage->addChild(b);
  b->setEnabled(false);
  EXPECT_EQ(b->status(), VeButton::DISABLED);
  EXPECT_FALSE(b->mouseEnabled());
  int clicks = 0;
  // The listener is added while the button is disabled and stays attached. After enabling, one
  // press and release bring the count to exactly 1, so the earlier pair was dropped and not kept
  // for later.
  b->onClick([&] { ++clicks; });
  input().pointerDown(20, 20);
  input().pointerUp(20, 20);
  EXPECT_EQ(clicks, 0);
  b->setEnabled(true);
  EXPECT_EQ(b->status(), VeButton::NORMAL);
  input().pointerDown(20, 20);
  input().pointerUp(20, 20);
  EXPECT_EQ(clicks, 1);
}

// The setting is read on each call to onClick, not once per button. The first call adds a click
// listener; the second, after the setting changes, adds a tap listener and leaves the first where
// it was.
TEST_F(ButtonScene, OnClickPicksTapsOrClicksWhenCalledAndChains) {
  auto b = onStage();
  rt::Fn onClicked = [] {}, onTapped = [] {};
  EXPECT_EQ(&b->onClick(onClicked), b.get());
  SysSetting::buttonUseTouchEvent = true;
  b->onClick(onTapped);
  EXPECT_TRUE(b->hasEventListener(rt::MouseEvent::CLICK)) << "attached while the setting was off";
  EXPECT_TRUE(b->hasEventListener(rt::TouchEvent::TOUCH_TAP));
  // With true as its second argument onClick removes the listener instead of adding it. The
  // setting is still on here and the function is the same onTapped, so the call meets the listener
  // added above.
  b->onClick(onTapped, true);
  EXPECT_FALSE(b->hasEventListener(rt::TouchEvent::TOUCH_TAP));
}

// Class sounds are read when a button is made, so every change here is followed by new buttons.
// Precedence goes setting by setting: light2 takes its click from VeLightButton but still gets the
// volume 0.5 from VeButton, while plain2 is untouched by the light buttons' sounds.
TEST_F(ButtonScene, ClassSoundsReachButtonsSkinnedAfterwardsLightButtonsOwnWinning) {
  VeButton::classSounds.sound_click = "click_plain";
  VeButton::classSounds.sound_volume = 0.5;
  auto plain = rt::make<VeButton>(buttonArt(3));
  auto light = rt::make<VeLightButton>(buttonArt(3));
  EXPECT_EQ(plain->sound_click, "click_plain");
  EXPECT_EQ(light->sound_click, "click_plain");
  VeLightButton::classSounds.sound_click = "click_light";
  auto light2 = rt::make<VeLightButton>(buttonArt(3));
  auto plain2 = rt::make<VeButton>(buttonArt(3));
  EXPECT_EQ(light2->sound_click, "click_light");
  EXPECT_EQ(light2->sound_volume, 0.5);
  EXPECT_EQ(plain2->sound_click, "click_plain");
  EXPECT_EQ(plain2->sound_hover, "") << "a default setting is not copied";
}

TEST_F(ButtonScene, HoverAndPressPlayTheButtonsSoundsAndAnEmptyNameNothing) {
  std::vector<std::string> played;
  VeButton::playSoundHook = [&](const std::string& name, double volume) {
    played.push_back(name + "@" + std::to_string(volume).substr(0, 3));
  };
  auto b = onStage();
  b->sound_click = "click";
  b->sound_volume = 0.5;
  input().pointerMove(150, 120);
  input().pointerDown(150, 120);
  input().pointerUp(150, 120);
  // The hook is static and captures the local list by reference, and the fixture does not reset
  // it. Left in place, it would write to a destroyed list in a later test.
  VeButton::playSoundHook = nullptr;
  EXPECT_EQ(played, (std::vector<std::string>{"click@0.5"})) << "no hover sound is set";
}

// An empty tip on a button that has none adds neither the flag nor the roll-over listener. A
// second text replaces the first, so the driver finds "second".
TEST_F(ButtonScene, ATipIsRegisteredOnceAndDroppedByAnEmptyTextResetAndDisposal) {
  auto b = onStage();
  b->setTip("");
  EXPECT_FALSE(b->hasTip);
  EXPECT_FALSE(b->hasEventListener(rt::MouseEvent::ROLL_OVER));
  b->setTip("first");
  b->setTip("second");
  EXPECT_TRUE(b->hasTip);
  auto driver = common::driver::TipDriver::getInstance();
  auto layer = rt::make<rt::Sprite>();
  stage->addChild(layer);
  // The driver is started after the tips were set, so a registration made before startup must
  // still be found.
  driver->startup(0, layer);
  EXPECT_EQ(driver->showTip(*b)->data().asString(), "second");
  driver->hideTip(*b);
  b->reset();
  EXPECT_FALSE(b->hasTip);
  EXPECT_FALSE(b->hasEventListener(rt::MouseEvent::ROLL_OVER));
  EXPECT_EQ(driver->showTip(*b), nullptr);
  // A new tip is set after the reset so that disposal has a registration of its own to drop.
  b->setTip("again");
  b->dispose();
  EXPECT_EQ(driver->showTip(*b), nullptr);
}

TEST_F(ButtonScene, TheLabelShowsOnlyTheTextGivenAndResetEmptiesItForGood) {
  auto b = onStage(5, "ART");
  EXPECT_EQ(b->text_text->text(), "") << "the artwork's own label text is not shown";
  b->setText("确定");
  EXPECT_EQ(b->text_text->text(), "确定");
  input().pointerMove(150, 120);
  EXPECT_EQ(b->text_text->text(), "确定");
  b->reset();
  // Moving off the button changes its state once more after the reset. The label must stay empty
  // through that change, so the old text may not be kept anywhere a redraw could take it from.
  input().pointerMove(10, 10);
  EXPECT_EQ(b->text_text->text(), "");
  EXPECT_TRUE(b->visible());
}

// Each check makes its own button, the second after the setting is on. The test therefore does not
// show that an existing button follows a later change.
TEST_F(ButtonScene, TheHandCursorShowsOnlyWithTheSetting) {
  EXPECT_FALSE(onStage()->showsHandCursor());
  SysSetting::buttonUseHandCursor = true;
  EXPECT_TRUE(onStage()->showsHandCursor());
}

// The offsets go 0, 20 on hover, 35 while pressed, 20 after release and 0 once the pointer leaves.
// The opacity is set before any tint, so a tint that wrote over it would show as something other
// than 0.6.
TEST_F(ButtonScene, LightButtonsTintBy20And35KeepingTheirOpacity) {
  auto b = onStage<VeLightButton>();
  b->setAlpha(0.6);
  input().pointerMove(150, 120);
  EXPECT_EQ(b->colorTransform().redOffset, 20);
  EXPECT_DOUBLE_EQ(b->alpha(), 0.6);
  input().pointerDown(150, 120);
  EXPECT_EQ(b->colorTransform().blueOffset, 35);
  EXPECT_DOUBLE_EQ(b->alpha(), 0.6);
  input().pointerUp(150, 120);
  EXPECT_EQ(b->colorTransform().greenOffset, 20);
  input().pointerMove(10, 10);
  EXPECT_EQ(b->colorTransform().redOffset, 0);
  EXPECT_DOUBLE_EQ(b->alpha(), 0.6);
}

// The five frames of a five-frame button, side by side.
TEST_F(ButtonScene, TheFiveFramesMatchTheirReference) {
  // A stage of its own, wide enough for five buttons 110 apart, at x = 10, 120, 230, 340 and 450.
  auto frameStage = rt::make<rt::Stage>(560, 60);
  const char* states[] = {VeButton::NORMAL, VeButton::HOVER, VeButton::DOWN, VeButton::SELECTED,
                          VeButton::DISABLED};
  for (int i = 0; i < 5; ++i) {
    auto b = rt::make<VeButton>(buttonArt(5));
    b->setText(states[i]);
    b->setX(10 + i * 110);
    b->setY(10);
    // The frame is set straight from the table instead of through input or selection, so the
    // picture depends on the artwork and the table, not on the state machine.
    b->mc_bg->gotoAndStop(b->frameMap.at(states[i]));
    frameStage->addChild(b);
  }
  rt::HeadlessScreen screen(*frameStage, 0xF0F0F0);
  rt::testing::expectMatchesReference(screen.renderFrame(), "button_frames", 96, 1.5,
                                      "tests/vfw/ui/controls/reference");
}

}  // namespace
}  // namespace vfw::ui::controls
