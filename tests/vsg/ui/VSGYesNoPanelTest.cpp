// The shared dialogs: one instance refilled for every question and kept for reuse, their fixed
// place, deferred callbacks, the light buttons, the refusal of a question while the dialog is
// still open, and ending one for good.
#include "vsg/ui/VSGYesNoPanel.h"

#include <gtest/gtest.h>

#include "common/utils/Alert.h"
#include "common/view/DialogSkins.h"
#include "rt/app/Keyboard.h"
#include "rt/core/Error.h"
#include "vsg/ui/VSGYesPanel.h"

namespace vsg::ui {
namespace {

using common::testing::Calls;
using common::utils::Alert;
using vfw::utils::core::Singleton;

// Switches Alert to the shared dialogs for the length of a test. VSGMode is static, so the
// destructor has to turn it off again for tests that expect the ordinary ones.
class VSGYesNoPanelTest : public common::testing::DialogStage {
 protected:
  VSGYesNoPanelTest() { Alert::VSGMode = true; }
  ~VSGYesNoPanelTest() override { Alert::VSGMode = false; }
  static std::string label(const vfw::ui::controls::VeButton& button) {
    return button.text_text->text();
  }
};

TEST_F(VSGYesNoPanelTest, EveryQuestionRefillsTheOneSharedDialogWhichIsKeptWhenClosed) {
  Calls calls;
  // In this mode Alert hands back no panel; the dialog is reached through getInstance().
  EXPECT_EQ(Alert::yesno("一", "第一问", calls.record("yes1"), calls.record("no1")), nullptr);
  rt::Ref<VSGYesNoPanel> panel = VSGYesNoPanel::getInstance();
  EXPECT_EQ(panel->ui->text_title->text(), "一");
  EXPECT_EQ(center()->topPanel(), panel);
  // Lets the opening finish before the click.
  advance(300);
  click(*panel->ui->btn_yes);
  // The callback runs with the click itself, before the fade-out has ended.
  EXPECT_EQ(calls.log, (std::vector<std::string>{"yes1"}));
  advance(300);
  EXPECT_EQ(panel->parent(), nullptr) << "off the screen";
  EXPECT_FALSE(panel->onYes) << "its callbacks dropped";
  EXPECT_EQ(VSGYesNoPanel::getInstance(), panel) << "but kept for the next question";

  Alert::yesno("二", "第二问", calls.record("yes2"), calls.record("no2"), "是", "否");
  EXPECT_EQ(panel->ui->text_title->text(), "二");
  EXPECT_EQ(label(*panel->ui->btn_no), "否");
  advance(300);
  click(*panel->ui->btn_no);
  // Only the second question's callback was added, so nothing of the first one survived the
  // refill.
  EXPECT_EQ(calls.log, (std::vector<std::string>{"yes1", "no2"}));
}

TEST_F(VSGYesNoPanelTest, ItIsPlacedOnceAtTheStageCentreAndResizesLeaveIt) {
  rt::Ref<VSGYesNoPanel> panel = VSGYesNoPanel::getInstance();
  // The stage centre is (360, 640), and half the dialog's size is 200 by 100, which gives (160,
  // 540). The place is already set before any question is asked.
  EXPECT_EQ(panel->x(), 360 - 200);
  EXPECT_EQ(panel->y(), 640 - 100);
  Alert::yesno("", "");
  stage->setViewportSize(1000, 600);
  EXPECT_EQ(panel->x(), 160);
  EXPECT_EQ(panel->y(), 540);
}

TEST_F(VSGYesNoPanelTest, WithCallbackAfterBothCallbacksWaitForTheNextFramePass) {
  Calls calls;
  // The last argument, false, postpones the callbacks: the log is still empty right after the
  // click and filled by the next frame().
  Alert::yesno("", "", calls.record("yes"), calls.record("no"), "确定", "取消", false);
  rt::Ref<VSGYesNoPanel> panel = VSGYesNoPanel::getInstance();
  advance(300);
  click(*panel->ui->btn_no);
  EXPECT_TRUE(calls.log.empty());
  frame();
  EXPECT_EQ(calls.log, (std::vector<std::string>{"no"}));
}

TEST_F(VSGYesNoPanelTest, TheClickGoesOnToFurtherListeners) {
  Alert::yesno("", "");
  rt::Ref<VSGYesNoPanel> panel = VSGYesNoPanel::getInstance();
  int further = 0;
  // Added after the dialog's own listener, so it is reached only if that one does not stop the
  // event.
  panel->ui->btn_yes->onClick([&] { ++further; });
  advance(300);
  click(*panel->ui->btn_yes);
  EXPECT_EQ(further, 1);
}

TEST_F(VSGYesNoPanelTest, AQuestionWhileTheDialogIsOpenIsRefusedAndTheOpenOneKeepsItsCallbacks) {
  Calls calls;
  Alert::yesno("旧", "旧问题", calls.record("old yes"));
  rt::Ref<VSGYesNoPanel> panel = VSGYesNoPanel::getInstance();
  try {
    Alert::yesno("新", "新问题", calls.record("new yes"));
    // Reached only when the second question was wrongly accepted.
    ADD_FAILURE() << "no error";
  } catch (const rt::Error& e) {
    EXPECT_EQ(std::string(e.what()), "[object VSGYesNoPanel]已经处于舞台中！请检查代码。");
  }
  // The old title shows that the refusal comes before any refilling, so the open question stays
  // whole.
  EXPECT_EQ(panel->ui->text_title->text(), "旧");
  advance(300);
  click(*panel->ui->btn_yes);
  EXPECT_EQ(calls.log, (std::vector<std::string>{"old yes"}));

  // Asked again from a deferred callback, it is asked once the dialog has left the stack.
  Alert::yesno(
      "", "", [&] { Alert::yesno("再问", ""); }, nullptr, "确定", "取消", false);
  // The question above was accepted right after the click, without waiting for the fade-out: a
  // dialog counts as open while it is on the stack, not while it is still fading.
  advance(300);
  click(*panel->ui->btn_yes);
  // Runs the postponed callback, which asks the next question on the same shared dialog.
  frame();
  EXPECT_EQ(panel->ui->text_title->text(), "再问");
  EXPECT_EQ(center()->topPanel(), panel);
}

TEST_F(VSGYesNoPanelTest, TheOneButtonDialogHasItsOwnInstanceAndKeepsItsNoLabel) {
  EXPECT_EQ(Alert::yes("提示", "内容", nullptr, "知道了"), nullptr);
  rt::Ref<VSGYesPanel> yes = VSGYesPanel::getInstance();
  // Each dialog type has its own single instance, so a notice and a question do not overwrite each
  // other.
  EXPECT_NE(yes.get(), VSGYesNoPanel::getInstance().get());
  EXPECT_FALSE(yes->showCancel);
  EXPECT_TRUE(dynamic_cast<common::testing::YesDialogSkin*>(yes->ui->skin().get()));
  EXPECT_EQ(label(*yes->ui->btn_yes), "知道了");
  EXPECT_EQ(center()->topPanel(), yes);
  // Called directly on the open dialog, which skips the refusal made for a new question. The skin
  // has no second button, so the label for it must be accepted without one.
  yes->initPara("", "", nullptr, nullptr, "好", "不要");
  EXPECT_EQ(yes->ui->btn_no, nullptr);
}

TEST_F(VSGYesNoPanelTest, LightButtonsTakeThePlainButtonsPlaces) {
  // Set before the question, so that the dialog is built with this skin.
  common::utils::SysSetting::baseYesNoPanel = "test.LightDialogSkin";
  Calls calls;
  Alert::yesno("", "", calls.record("yes"), calls.record("no"));
  rt::Ref<VSGYesNoPanel> panel = VSGYesNoPanel::getInstance();
  // Both names refer to the same object, so code using btn_yes and btn_no works with either kind
  // of button.
  EXPECT_EQ(panel->ui->btn_yes.get(), panel->ui->lbtn_yes.get());
  EXPECT_EQ(panel->ui->btn_no.get(), panel->ui->lbtn_no.get());
  // The plain button is taken out of the skin, not merely hidden.
  EXPECT_EQ(panel->ui->skin()->asContainer()->getChildByName("btn_yes"), nullptr);
  EXPECT_TRUE(panel->ui->btn_yes->skin()->visible());
  advance(300);
  click(*panel->ui->btn_no);
  EXPECT_EQ(calls.log, (std::vector<std::string>{"no"}));
  EXPECT_EQ(label(*panel->ui->btn_yes), "确定");
}

TEST_F(VSGYesNoPanelTest, KeysAnswerTheSharedDialog) {
  Calls calls;
  Alert::yesno("", "", calls.record("yes"), calls.record("no"));
  advance(300);
  // Enter answers with yes, just as a click on that button would.
  key(rt::Keyboard::ENTER);
  EXPECT_EQ(calls.log, (std::vector<std::string>{"yes"}));
}

TEST_F(VSGYesNoPanelTest, DisposedWhileOpenItLeavesTheStackAndComesBackOnTheNextQuestion) {
  Alert::yesno("", "");
  rt::Ref<VSGYesNoPanel> panel = VSGYesNoPanel::getInstance();
  // Closing at once skips the fade, so the panel is off the screen without any advance.
  center()->closeAll(true);
  EXPECT_TRUE(center()->panels().empty());
  EXPECT_EQ(panel->parent(), nullptr);
  Alert::yesno("又来", "");
  // The same instance is used again, although the stack had disposed it.
  EXPECT_EQ(center()->topPanel(), panel);
  advance(300);
  // Checks that the closing left the reused dialog neither transparent nor deaf to the mouse.
  EXPECT_EQ(panel->alpha(), 1);
  EXPECT_TRUE(panel->mouseEnabled());
}

TEST_F(VSGYesNoPanelTest, ShowOutAndRemoveEndsItForGood) {
  Alert::yesno("", "");
  rt::Ref<VSGYesNoPanel> panel = VSGYesNoPanel::getInstance();
  advance(300);
  panel->showOutAndRemove();
  // The instance is given up at once, while the old panel is still fading out.
  EXPECT_FALSE(Singleton::hasIns<VSGYesNoPanel>());
  // A question during the fade-out builds a new dialog, which the old one's end leaves alone.
  Alert::yesno("新", "");
  rt::Ref<VSGYesNoPanel> fresh = VSGYesNoPanel::getInstance();
  EXPECT_NE(fresh, panel);
  // The old fade-out ends during this time. Its clean-up must not unregister the new instance,
  // which by now holds the shared place.
  advance(300);
  EXPECT_EQ(panel->parent(), nullptr);
  EXPECT_EQ(VSGYesNoPanel::getInstance(), fresh);
  EXPECT_EQ(center()->topPanel(), fresh);
}

}  // namespace
}  // namespace vsg::ui
