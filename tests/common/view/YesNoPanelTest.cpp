// The plain dialogs: their faces and labels, callbacks before and after closing, the cascade of
// open dialogs and the live count, re-centring on resizes, the desktop's keys and the errors of
// skins that are missing or lack a button.
#include "common/view/YesNoPanel.h"

#include <gtest/gtest.h>

#include "DialogSkins.h"
#include "common/utils/Alert.h"
#include "common/view/YesPanel.h"
#include "rt/app/Keyboard.h"
#include "rt/core/Error.h"
#include "rt/display/MouseEvent.h"

namespace common::view {
namespace {

using testing::Calls;
using utils::Alert;

// Opens dialogs through Alert or directly, answers them by pointer or key, and checks the order of
// callbacks against closing. A dialog takes no input until its fade-in is over, hence the 300 ms
// advance before most answers. An answer takes it off the pop-up stack at once, while it leaves
// the display later, after fading out. The static panelCount links the tests' dialogs: it sets the
// cascade offset and has to return to zero.
class YesNoPanelTest : public testing::DialogStage {
 protected:
  static std::string label(const vfw::ui::controls::VeButton& button) {
    return button.text_text->text();
  }
  // Tells whether the dialog is on the pop-up stack, by address. This is not the same as being
  // displayed, since a closing dialog keeps its parent until the fade ends.
  bool stacked(const BasePopPanel& panel) const {
    for (const auto& p : center()->panels())
      if (p.get() == &panel) return true;
    return false;
  }
};

TEST_F(YesNoPanelTest, YesnoAsksWithTheYesNoSkinAndAnswersThroughItsButtons) {
  Calls calls;
  bool stackedAtYes = false;
  // Declared before it is assigned because the callback captures it by reference; by the time a
  // click runs the callback, the assignment is done.
  rt::Ref<YesNoPanel> panel;
  panel = Alert::yesno("提示", "是否<b>继续</b>？", [&] {
    calls.log.push_back("f");
    stackedAtYes = stacked(*panel) && panel->showing;
  });
  ASSERT_TRUE(panel);
  EXPECT_TRUE(dynamic_cast<testing::YesNoDialogSkin*>(panel->ui->skin().get()));
  EXPECT_EQ(panel->ui->text_title->text(), "提示");
  // The markup is interpreted, so reading the text back gives it without the tags.
  EXPECT_EQ(panel->ui->text_content->text(), "是否继续？");
  EXPECT_EQ(label(*panel->ui->btn_yes), "确定");
  EXPECT_EQ(label(*panel->ui->btn_no), "取消");
  EXPECT_TRUE(stacked(*panel));

  click(*panel->ui->btn_yes);  // still fading in: no input yet
  EXPECT_TRUE(calls.log.empty());
  advance(300);
  click(*panel->ui->btn_yes);
  EXPECT_EQ(calls.log, (std::vector<std::string>{"f"}));
  EXPECT_TRUE(stackedAtYes) << "the yes callback runs before the dialog starts to close";
  EXPECT_FALSE(stacked(*panel));
  advance(300);
  // The dialog left the stack at the click; its parent is gone only now that the fade-out has run.
  EXPECT_EQ(panel->parent(), nullptr);
  EXPECT_EQ(YesNoPanel::panelCount, 0);

  auto other = Alert::yesno("", "", calls.record("f2"), calls.record("g"), "好", "不");
  EXPECT_EQ(label(*other->ui->btn_yes), "好");
  EXPECT_EQ(label(*other->ui->btn_no), "不");
  advance(300);
  click(*other->ui->btn_no);
  EXPECT_EQ(calls.log, (std::vector<std::string>{"f", "g"}));
  EXPECT_FALSE(stacked(*other));
}

TEST_F(YesNoPanelTest, WithCallbackAfterTheYesCallbackWaitsForTheNextFramePassButNoDoesNot) {
  Calls calls;
  // Starts as true so that the later false proves the callback ran and found the dialog already
  // off the stack.
  bool stackedAtYes = true;
  rt::Ref<YesNoPanel> panel;
  panel = Alert::yesno(
      "", "",
      [&] {
        calls.log.push_back("yes");
        stackedAtYes = stacked(*panel);
      },
      calls.record("no"), "确定", "取消", false);
  advance(300);
  click(*panel->ui->btn_yes);
  EXPECT_TRUE(calls.log.empty());
  EXPECT_FALSE(stacked(*panel));
  frame();
  EXPECT_EQ(calls.log, (std::vector<std::string>{"yes"}));
  EXPECT_FALSE(stackedAtYes);

  auto second =
      Alert::yesno("", "", calls.record("yes2"), calls.record("no2"), "确定", "取消", false);
  advance(300);
  // No frame pass follows this click, yet the callback has run: the flag leaves the no answer
  // immediate.
  click(*second->ui->btn_no);
  EXPECT_EQ(calls.log, (std::vector<std::string>{"yes", "no2"}));
}

TEST_F(YesNoPanelTest, TheClickGoesNoFurtherAndADialogWithoutCallbackJustCloses) {
  auto panel = Alert::yesno("", "");
  int further = 0;
  rt::Fn counter = [&] { ++further; };
  // This listener is added after the dialog's own, which stops the event before it gets here, so
  // the counter stays at 0.
  panel->ui->btn_yes->onClick(counter);
  advance(300);
  click(*panel->ui->btn_yes);
  EXPECT_EQ(further, 0);
  EXPECT_FALSE(panel->showing);
  EXPECT_TRUE(center()->panels().empty());
}

TEST_F(YesNoPanelTest, OpenDialogsCascadeByFourPixelsAndTheLiveCountFollowsDisposal) {
  // The 400 × 200 box stands centred on the panel's origin, a tenth of its height above.
  auto shiftOf = [](const YesNoPanel& p) { return std::pair{-p.ui->x() - 200, -p.ui->y() - 120}; };
  // The offset is four pixels for each dialog alive at construction: 0, 4 and 8. For the second
  // one, ui stands at (-204, -124); taking off half the width (200) and half the height plus a
  // tenth (100 + 20) leaves (4, 4).
  auto a = rt::make<YesNoPanel>(), b = rt::make<YesNoPanel>(), c = rt::make<YesNoPanel>();
  EXPECT_EQ(shiftOf(*a), (std::pair{0.0, 0.0}));
  EXPECT_EQ(shiftOf(*b), (std::pair{4.0, 4.0}));
  EXPECT_EQ(shiftOf(*c), (std::pair{8.0, 8.0}));
  EXPECT_EQ(YesNoPanel::panelCount, 3);
  a->dispose();
  EXPECT_EQ(YesNoPanel::panelCount, 2);
  auto d = rt::make<YesPanel>();
  // The offset follows the live count, not a running number: two dialogs remain, so the new one
  // gets 2 × 4 = 8 and lands on the same offset as c. YesPanel shares the counter.
  EXPECT_EQ(shiftOf(*d), (std::pair{8.0, 8.0}));

  // Disposing twice, or by closeAll after a close, leaves the count once.
  a->dispose();
  EXPECT_EQ(YesNoPanel::panelCount, 3);
  // Closes b by the ordinary route first, so that closeAll and the explicit dispose below reach a
  // dialog that has already gone through closing. The count must still drop once per dialog, from
  // 3 to 0.
  center::PopCenter::POP(*b);
  b->showOut();
  advance(300);
  center()->closeAll(true);
  b->dispose();
  c->dispose();
  d->dispose();
  d->dispose();
  EXPECT_EQ(YesNoPanel::panelCount, 0);
}

TEST_F(YesNoPanelTest, AResizeCentresThePlainDialogsBox) {
  auto panel = Alert::yesno("", "");
  stage->setViewportSize(1000, 600);
  const rt::Rectangle box = panel->ui->getBounds(stage.get());
  // The centre is exactly half of 1000 × 600, so after a resize the tenth-of-height lift used at
  // opening no longer applies.
  EXPECT_EQ(box.x + box.width / 2, 500);
  EXPECT_EQ(box.y + box.height / 2, 300);
}

TEST_F(YesNoPanelTest, EnterAnswersYesAndEscapeAnswersNoOnTheTopDialogOnly) {
  Calls calls;
  Alert::yesno("", "", calls.record("lower yes"), calls.record("lower no"));
  auto upper = Alert::yesno("", "", calls.record("upper yes"), calls.record("upper no"));
  // Keys obey the same fade-in rule as clicks, so neither dialog answers yet.
  key(rt::Keyboard::ENTER);  // still fading in
  EXPECT_TRUE(calls.log.empty());
  advance(300);
  key(rt::Keyboard::ESCAPE);
  EXPECT_EQ(calls.log, (std::vector<std::string>{"upper no"}));
  // The upper dialog has left the stack, so the lower one is now on top and gets the key without
  // any further advance.
  key(rt::Keyboard::ENTER);  // the lower one takes input again, it never stopped
  EXPECT_EQ(calls.log, (std::vector<std::string>{"upper no", "lower yes"}));

  auto yesOnly = Alert::yes("", "", calls.record("ok"));
  advance(300);
  key(rt::Keyboard::ESCAPE);  // the only answer of a one-button dialog
  EXPECT_EQ(calls.log.back(), "ok");

  auto hidden = Alert::yesno("", "", calls.record("hidden yes"));
  advance(300);
  // Hiding the buttons also disables their keys: Enter neither calls back nor closes the dialog
  // until showButton is called.
  hidden->hideButton();
  key(rt::Keyboard::ENTER);
  EXPECT_NE(calls.log.back(), "hidden yes");
  EXPECT_TRUE(hidden->showing);
  hidden->showButton();
  key(rt::Keyboard::ENTER);
  EXPECT_EQ(calls.log.back(), "hidden yes");
}

TEST_F(YesNoPanelTest, ACallbackThatRaisesStillClosesTheDialog) {
  auto panel = Alert::yes("", "", [] { throw rt::Error("坏回调"); });
  advance(300);
  // Holds the button through its own dispatch, during which the dialog closes.
  rt::Ref<vfw::ui::controls::VeButton> yes = panel->ui->btn_yes;
  // The click is dispatched straight to the button so that the callback's error surfaces at this
  // call, where the test can expect it.
  EXPECT_THROW(yes->dispatchEvent(rt::make<rt::MouseEvent>(rt::MouseEvent::CLICK)), rt::Error);
  EXPECT_FALSE(panel->showing);
  EXPECT_TRUE(center()->panels().empty());
}

TEST_F(YesNoPanelTest, YesBuildsAOneButtonDialogWithTheYesSkin) {
  auto panel = Alert::yes("标题", "内容", nullptr, "知道了");
  EXPECT_EQ(panel->rtClass().qualifiedName(), "common.view::YesPanel");
  EXPECT_TRUE(dynamic_cast<testing::YesDialogSkin*>(panel->ui->skin().get()));
  EXPECT_EQ(panel->ui->btn_no, nullptr);
  EXPECT_EQ(label(*panel->ui->btn_yes), "知道了");
  // Without the argument, the callback runs before closing.
  EXPECT_TRUE(panel->callBackFirst);
}

TEST_F(YesNoPanelTest, ASkinThatIsMissingOrLacksAButtonIsRefusedByName) {
  // withNo picks the kind of dialog and with it which skin name matters: yesNoSkin when true,
  // yesSkin when false. The rows cover an unknown class, a two-button dialog given a one-button
  // skin, and a one-button dialog given a skin with no button.
  struct Case {
    std::string yesNoSkin, yesSkin;
    bool withNo;
    std::string message;
  } cases[] = {
      {"test.Nothing", "test.YesDialogSkin", true, "对话框皮肤[test.Nothing]不存在"},
      {"test.YesDialogSkin", "test.YesDialogSkin", true,
       "对话框皮肤[test.YesDialogSkin]缺少按钮btn_no"},
      {"test.YesNoDialogSkin", "test.NoButtonDialogSkin", false,
       "对话框皮肤[test.NoButtonDialogSkin]缺少按钮btn_yes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // These settings are static; the fixture's destructor puts the defaults back after the loop.
    utils::SysSetting::baseYesNoPanel = c.yesNoSkin;
    utils::SysSetting::baseYesPanel = c.yesSkin;
    try {
      if (c.withNo)
        Alert::yesno("", "");
      else
        Alert::yes("", "");
      ADD_FAILURE() << "no error";
    } catch (const rt::Error& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    // A refused dialog must leave nothing behind: a stale count would shift the next dialog by
    // four pixels, and a leftover entry would stay on the stack or the layer. Checking inside the
    // loop ties a leak to its case.
    EXPECT_EQ(YesNoPanel::panelCount, 0);
    EXPECT_TRUE(center()->panels().empty());
    EXPECT_EQ(layer->numChildren(), 0);
  }
}

}  // namespace
}  // namespace common::view
