// The loader screen on its artwork: light buttons bound from the artwork keeping their labels,
// the two forms with the handlers of the question shown, presses by pointer and by touch, what
// the form report says is visible, the face drawn in code without artwork, and disposal.
#include "kelloader/ui/KELLoaderUI.h"

#include <gtest/gtest.h>

#include <string>

#include "common/utils/MobiTools.h"
#include "modules/PackageSupport.h"
#include "rt/core/Trace.h"
#include "rt/display/InputRouter.h"
#include "rt/display/MouseEvent.h"
#include "rt/display/Stage.h"
#include "rt/loop/Runtime.h"
#include "rt/module/ModuleLoader.h"
#include "rt/screen/HeadlessScreen.h"
#include "rt/screen/ImageCompare.h"

namespace kelloader::ui {
namespace {

// The screen on a 720 × 1280 stage, with or without the package's artwork module.
class LoaderScreen : public ::testing::Test {
 protected:
  // The artwork module has to be loaded before the screen is made, because the screen looks for
  // its clip while it is being built. The observer is set last, so reports holds only what the
  // test's own mode calls send.
  explicit LoaderScreen(bool withArtwork = true) {
    common::utils::MobiTools::_isMobi = 0;
    if (withArtwork) module = rt::ModuleLoader().load(modulestest::packagePath("ui/kelLoader"));
    screen = rt::make<KELLoaderUI>();
    stage->addChild(screen);
    KELLoaderUI::formObserver = [this](const std::string&, const std::string&, bool shown) {
      reports.push_back(shown);
    };
  }
  ~LoaderScreen() override {
    // The observer is static and captures this fixture, so it must be cleared before the fixture
    // goes. The screen is then disposed and released before the module that supplied its artwork
    // is unloaded.
    KELLoaderUI::formObserver = nullptr;
    screen->dispose();
    screen = nullptr;
    if (module) module->unload();
    // The flag is static too, and resetting it keeps a forced 0 or 1 from reaching later tests.
    common::utils::MobiTools::_isMobi = -1;
  }
  // Presses the button's centre with the pointer, or with a finger.
  void press(const rt::DisplayObject& button, bool touch = false) {
    // Bounds are taken in stage coordinates, which the input router's calls expect.
    rt::Rectangle r = button.getBounds(stage.get());
    const double x = r.x + r.width / 2, y = r.y + r.height / 2;
    if (touch) {
      stage->input().touchBegin(0, x, y);
      stage->input().touchEnd(0, x, y);
    } else {
      stage->input().pointerMove(x, y);
      stage->input().pointerDown(x, y);
      stage->input().pointerUp(x, y);
    }
    // Leaves the pointer in the corner, so the next press has to move onto its button again.
    stage->input().pointerMove(0, 0);
  }

  // Declared before the other members, so it already captures while the constructor's body builds
  // the screen.
  rt::TraceCapture trace;
  rt::Runtime runtime;
  rt::Ref<rt::Module> module;
  rt::Ref<rt::Stage> stage = rt::make<rt::Stage>(720, 1280);
  rt::Ref<KELLoaderUI> screen;
  // The shown flag of each form report, in the order they arrived.
  std::vector<bool> reports;
};

TEST_F(LoaderScreen, TheButtonsAreLightButtonsKeepingTheArtworksLabels) {
  ASSERT_TRUE(screen->btn_yes && screen->btn_no && screen->text_title && screen->text_content);
  EXPECT_EQ(screen->btn_yes->text_text->text(), "确定");
  EXPECT_EQ(screen->btn_no->text_text->text(), "取消");
  EXPECT_EQ(screen->btn_yes->frameMap.at(vfw::ui::controls::VeButton::DISABLED), 5);
  EXPECT_FALSE(trace.contains("代码绘制"));
}

TEST_F(LoaderScreen, APressCallsOnlyTheHandlersOfTheQuestionShown) {
  int firstYes = 0, secondYes = 0, no = 0;
  screen->modeYesNo(
      "t", "c", [&] { ++firstYes; }, [&] { ++no; });
  screen->modeYesNo(
      "t", "c", [&] { ++secondYes; }, [&] { ++no; });
  press(*screen->btn_yes);
  EXPECT_EQ(firstYes, 0);
  EXPECT_EQ(secondYes, 1);
  // One function object serves both buttons. A "no" handler left over from the second question
  // would also count on the btn_no press and make the total 3.
  rt::Fn both = [&] { ++no; };
  screen->modeYesNo("t", "c", both, both);
  press(*screen->btn_yes);
  press(*screen->btn_no);
  EXPECT_EQ(no, 2) << "the same handler once per press of either button";
}

TEST_F(LoaderScreen, WaitingHidesTheButtonsAndTheReportSaysWhatIsVisible) {
  int yes = 0;
  screen->modeYesNo(
      "标题", "<b>内容</b>", [&] { ++yes; }, [] {});
  screen->modeWaiting("", "检测更新中...");
  EXPECT_FALSE(screen->btn_yes->visible());
  press(*screen->btn_yes);
  EXPECT_EQ(yes, 0);
  EXPECT_EQ(screen->text_content->text(), "检测更新中...");
  stage->removeChild(*screen);
  screen->modeYesNo(
      "网络错误", "", [&] { ++yes; }, [] {});
  stage->addChild(screen);
  screen->modeYesNo(
      "网络错误", "", [&] { ++yes; }, [] {});
  // One entry per mode call: the question on the stage, the waiting form, the question while off
  // the stage, and the question once back on it. Adding the screen to the stage reports nothing by
  // itself.
  EXPECT_EQ(reports, (std::vector<bool>{true, false, false, true}))
      << "a question off the stage shows no buttons";
  press(*screen->btn_yes);
  // The question asked off the stage had a handler counting into the same variable, so 1 also
  // shows that it was replaced rather than added to.
  EXPECT_EQ(yes, 1);
}

TEST_F(LoaderScreen, HoverAndPressShowOnTheBoundButton) {
  screen->modeYesNo(
      "t", "c", [] {}, [] {});
  auto& yes = *screen->btn_yes;
  rt::Rectangle r = yes.getBounds(stage.get());
  stage->input().pointerMove(r.x + 10, r.y + 10);
  EXPECT_EQ(yes.mc_bg->currentFrame(), 2);
  EXPECT_EQ(yes.colorTransform().redOffset, 20);
  stage->input().pointerDown(r.x + 10, r.y + 10);
  EXPECT_EQ(yes.mc_bg->currentFrame(), 3);
  EXPECT_EQ(yes.colorTransform().redOffset, 35);
  EXPECT_EQ(yes.text_text->text(), "确定") << "the label survives the frame changes";
}

TEST_F(LoaderScreen, OnAPhoneAFingerAnswers) {
  // The constructor built the screen with the flag at 0; it changes here, before the question is
  // asked.
  common::utils::MobiTools::_isMobi = 1;
  int yes = 0;
  screen->modeYesNo(
      "t", "c", [&] { ++yes; }, [] {});
  press(*screen->btn_yes, true);
  EXPECT_EQ(yes, 1);
}

TEST_F(LoaderScreen, TheQuestionFormMatchesItsReference) {
  screen->modeYesNo(
      "检测到新的内容", "发现新版本，是否更新？<br/>大小：1.2MB", [] {}, [] {});
  rt::HeadlessScreen shot(*stage, 0x203040);
  rt::testing::expectMatchesReference(shot.renderFrame(), "loader_question", 96, 1.5,
                                      "tests/launcher/kelloader/ui/reference");
}

TEST_F(LoaderScreen, DisposalDropsTheButtonsListeners) {
  screen->modeYesNo(
      "t", "c", [] {}, [] {});
  // This extra reference keeps the button alive past disposal, so its listener count can still be
  // read.
  auto yes = screen->btn_yes;
  // The fixture's destructor disposes the screen again, so dispose has to bear a second call.
  screen->dispose();
  EXPECT_EQ(yes->recordCount(), 0u);
  EXPECT_EQ(screen->parent(), nullptr);
}

// TEST_F default-constructs its fixture, so the variant without artwork needs a class of its own.
// Its module stays null and the destructor skips the unload.
class LoaderScreenWithoutArtwork : public LoaderScreen {
 protected:
  LoaderScreenWithoutArtwork() : LoaderScreen(false) {}
};

TEST_F(LoaderScreenWithoutArtwork, AFaceDrawnInCodeAsksTheSameQuestions) {
  // This line was traced during the fixture's construction, when the lookup of the clip failed.
  EXPECT_TRUE(trace.contains("没有找到名为[ui.KELLoaderUI]的MovieClip"));
  ASSERT_TRUE(screen->btn_yes && screen->btn_no);
  EXPECT_EQ(screen->btn_yes->text_text->text(), "确定");
  EXPECT_EQ(screen->btn_no->text_text->text(), "取消");
  int retried = 0;
  screen->modeYesNo(
      "网络错误", "链接不到网络，请打开网络后重试。", [&] { ++retried; }, [] {});
  press(*screen->btn_yes);
  EXPECT_EQ(retried, 1);
  EXPECT_EQ(reports.back(), true);
}

}  // namespace
}  // namespace kelloader::ui
