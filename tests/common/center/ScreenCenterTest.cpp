// Screen messages: releases one per interval from a queue, pausing, the rise with cubic ease-out
// and the fade of each notice, its return to the pool and its reuse, on a 720 × 1280 stage.
#include "common/center/ScreenCenter.h"

#include <gtest/gtest.h>

#include "common/driver/StageDriver.h"
#include "common/system/AppLayer.h"
#include "common/utils/Alert.h"
#include "common/utils/SysSetting.h"
#include "common/view/ScreenMessage.h"
#include "rt/core/ClassBuilder.h"
#include "rt/display/Artwork.h"
#include "rt/display/InputRouter.h"
#include "rt/display/MovieClip.h"
#include "rt/loop/Runtime.h"
#include "rt/screen/HeadlessScreen.h"
#include "rt/screen/ImageCompare.h"
#include "rt/tween/Easing.h"
#include "vfw/utils/core/Singleton.h"

namespace common::center {

// A message skin of the test's own: a dark 400 × 50 plate with the content field.
class TestMessageSkin : public rt::MovieClip {
 public:
  // The field is named text_content because the tests read a notice's text through
  // ScreenMessage::text_content. The plate's width of 400 is what puts the centred skin at x -200.
  TestMessageSkin() {
    addChild(rt::art::shape("plate", [](rt::Graphics& g) {
      g.beginFill(0x222222, 0.8);
      g.drawRoundRect(0, 0, 400, 50, 24);
    }));
    addChild(rt::art::text("text_content", {10, 8, 380, 34}, rt::art::format(22, 0xFFFFFF)));
  }
};

namespace {

// Registers the skin during static initialisation, before a test runs. The string must equal the
// one the fixture puts in SysSetting::baseScreenMsg, since the skin is chosen by that name.
const rt::ClassRegistration skinRegistration =
    rt::describe<TestMessageSkin>("test.TestMessageSkin").base<rt::MovieClip>();

using system::AppLayer;
using view::ScreenMessage;

// Puts the app layer on a driven stage and lets the tests read the notices back as children of
// LAYER_MOUSE, oldest at index 0. The clock moves only through runtime.advance, so every time
// below is exact.
class ScreenCenterTest : public ::testing::Test {
 protected:
  ScreenCenterTest() {
    // 50 frames a second make a frame 20 ms long, the step in which the rise and the fade move on.
    runtime.setFrameRate(50);
    stage->setViewportSize(720, 1280);
    driver::StageDriver::startup(stage);
    stage->addChild(AppLayer::app());
    utils::SysSetting::baseScreenMsg = "test.TestMessageSkin";
  }
  ~ScreenCenterTest() override {
    // The calls that go through AppLayer::app() come before the singletons are dropped, so no
    // notice is carried on the layer into the next test.
    layer().removeChildren();
    stage->removeChild(*AppLayer::app());
    vfw::utils::core::Singleton::removeAll();
    driver::StageDriver::stage = nullptr;
    // The skin name is a static that outlives the fixture, so it is put back for tests that run
    // later in the same process.
    utils::SysSetting::baseScreenMsg = "skin.ScreenMsgUI";
  }
  static rt::Sprite& layer() { return *AppLayer::app()->LAYER_MOUSE; }
  static rt::Ref<ScreenCenter> center() { return ScreenCenter::getInstance(); }
  static ScreenMessage& shown(int index) {
    // A cast to a reference throws std::bad_cast when the child is of another type, so a wrong
    // child fails the test at once.
    return dynamic_cast<ScreenMessage&>(layer().getChildAt(index));
  }
  static std::string text(int index) { return shown(index).text_content->text(); }

  // Declared first, so the runtime exists before the stage is made and is destroyed after it.
  rt::Runtime runtime;
  rt::Ref<rt::Stage> stage = rt::make<rt::Stage>(720, 1280);
};

// The first message shows at 0 ms, the second at 350 and the third at 700. The release of the last
// one does not stop the timer; the tick at 1050 ms does, because it finds nothing to release.
TEST_F(ScreenCenterTest, ABurstComesUpOnePerIntervalAndTheTimerStopsWhenTheQueueIsEmpty) {
  ScreenCenter::showMsg("一");
  ScreenCenter::showMsg("二");
  ScreenCenter::showMsg("三");
  EXPECT_EQ(layer().numChildren(), 1);
  EXPECT_EQ(text(0), "一");
  runtime.advance(349);
  EXPECT_EQ(layer().numChildren(), 1);
  runtime.advance(1);
  ASSERT_EQ(layer().numChildren(), 2);
  EXPECT_EQ(text(1), "二");
  runtime.advance(350);
  ASSERT_EQ(layer().numChildren(), 3);
  EXPECT_EQ(text(2), "三");
  EXPECT_TRUE(center()->delay->running());
  runtime.advance(349);
  EXPECT_TRUE(center()->delay->running());
  runtime.advance(1);  // 1050 ms: the tick finds the queue empty
  EXPECT_FALSE(center()->delay->running());

  // The next message of a quiet period shows at once again.
  ScreenCenter::showMsg("四");
  // The burst's three notices are still up, as the oldest is 1050 ms old and a notice stays for
  // about 1.9 s.
  EXPECT_EQ(layer().numChildren(), 4);
}

TEST_F(ScreenCenterTest, TheIntervalCanBeChanged) {
  center()->setShowMsgDelay(100);
  ScreenCenter::showMsg("a");
  ScreenCenter::showMsg("b");
  runtime.advance(100);
  EXPECT_EQ(layer().numChildren(), 2);
}

// Pausing holds back even the first message, which would otherwise show at once. Resuming releases
// it without waiting for a tick.
TEST_F(ScreenCenterTest, PausedMessagesWaitForResume) {
  center()->pause();
  ScreenCenter::showMsg("a");
  runtime.advance(1000);
  EXPECT_EQ(layer().numChildren(), 0);
  center()->resume();
  EXPECT_EQ(layer().numChildren(), 1);

  // Resuming with nothing queued releases nothing, and the timer stops at its next tick.
  runtime.advance(1000);
  center()->resume();
  EXPECT_EQ(layer().numChildren(), 1);
  EXPECT_TRUE(center()->delay->running());
  runtime.advance(350);
  EXPECT_FALSE(center()->delay->running());
}

TEST_F(ScreenCenterTest, ANoticeRisesFadesAndIsReusedByTheNextRelease) {
  ScreenCenter::showMsg("<b>升级</b>");
  // The reference keeps the notice alive after it leaves the layer, so the later pointer
  // comparison proves reuse and not a new object at the same address.
  rt::Ref<ScreenMessage> notice = rt::ref(&shown(0));
  // The message is read as HTML, so the tags do not reach the displayed text.
  EXPECT_EQ(notice->text_content->text(), "升级");
  EXPECT_EQ(notice->x(), 360);
  EXPECT_EQ(notice->y(), 590);
  EXPECT_EQ(notice->skin()->x(), -200);  // centred on its own origin
  EXPECT_FALSE(notice->mouseEnabled() || notice->mouseChildren());

  runtime.advance(800);
  // Halfway through the 1600 ms rise cubicOut gives 1 - 0.5³ = 0.875, so y is 590 - 61.25 =
  // 528.75.
  EXPECT_NEAR(notice->y(), 590 - 70 * rt::easing::cubicOut(0.5), 1e-9);
  runtime.advance(800);
  EXPECT_EQ(notice->y(), 520);
  EXPECT_EQ(notice->alpha(), 1);
  runtime.advance(150);
  // The tolerance covers one frame: 150 ms is no multiple of 20 ms, and a frame changes the alpha
  // of a 300 ms fade by about 0.067.
  EXPECT_NEAR(notice->alpha(), 0.5, 0.07);
  runtime.advance(140);
  EXPECT_EQ(notice->parent(), &layer());
  runtime.advance(20);  // 1.91 s after its release
  EXPECT_EQ(notice->parent(), nullptr);
  EXPECT_EQ(center()->messagePool->length(), 1);

  ScreenCenter::showMsg("");
  // The release takes the idle notice out of the pool, leaving it at length 0, and must undo the
  // last run: alpha returns to 1 and y from 520 to 590.
  EXPECT_EQ(&shown(0), notice.get());
  EXPECT_EQ(notice->text_content->text(), "");
  EXPECT_EQ(notice->alpha(), 1);
  EXPECT_EQ(notice->y(), 590);
  EXPECT_EQ(center()->messagePool->length(), 0);
}

TEST_F(ScreenCenterTest, AlertShowsMessagesForItsDefaultTimeAndPausesThem) {
  utils::Alert::showMsg("提示");
  EXPECT_EQ(shown(0).time, 1600);
  utils::Alert::alertScreenMsgTime = 500;
  utils::Alert::pauseMsg();
  // Queued while paused, after the default changed to 500, so the notice released on resume
  // carries the new time while the first one keeps 1600.
  utils::Alert::showMsg("稍后");
  runtime.advance(1000);
  EXPECT_EQ(layer().numChildren(), 1);
  utils::Alert::resumeMsg();
  ASSERT_EQ(layer().numChildren(), 2);
  EXPECT_EQ(shown(1).time, 500);
  utils::Alert::showMsg("x", 2000);
  // Resuming released a message just now, so this one waits a full interval. Its explicit time of
  // 2000 wins over the default.
  runtime.advance(350);
  EXPECT_EQ(shown(2).time, 2000);
  utils::Alert::alertScreenMsgTime = 1600;
}

TEST_F(ScreenCenterTest, ANegativeTimeRisesAtOnce) {
  ScreenCenter::showMsg("x", -500);
  // One frame is enough to reach the end position, 70 pixels up.
  runtime.advance(20);
  EXPECT_EQ(shown(0).y(), 520);
}

TEST_F(ScreenCenterTest, NoticesOffTheStagePileUpAndDisposingThePoolReleasesTheIdleOnes) {
  stage->removeChild(*AppLayer::app());
  ScreenCenter::showMsg("a");
  // Well past the 1.91 s that a notice on the stage lives.
  runtime.advance(3000);
  EXPECT_EQ(layer().numChildren(), 1);  // never reached the stage, so it never rose or went
  EXPECT_EQ(shown(0).y(), 590);

  stage->addChild(AppLayer::app());
  // Joining the stage starts the rise from its beginning, so 2000 ms cover the 1600 ms rise and
  // the fade that follows.
  runtime.advance(2000);
  EXPECT_EQ(layer().numChildren(), 0);
  ASSERT_EQ(center()->messagePool->length(), 1);
  center()->messagePool->dispose();
  EXPECT_EQ(center()->messagePool->length(), 0);
}

TEST_F(ScreenCenterTest, MessagesAtThreeMomentsMatchTheirReference) {
  // Releases fall at 0, 350 and 700 ms and the pictures are taken at 0, 600 and 1200 ms, so they
  // show one, two and three notices at different heights.
  for (const char* text : {"获得金币×100", "经验 +250", "任务完成"}) ScreenCenter::showMsg(text);
  rt::HeadlessScreen screen(*stage);
  // Each strip spans x 140 to 580, centred on the notices' x of 360, which leaves 20 pixels on
  // both sides of the 400-wide plate.
  auto sheet = rt::make<rt::BitmapData>(3 * 440, 240, false, 0xFFFFFFFF);
  for (int moment = 0; moment < 3; ++moment) {
    const rt::BitmapData& frame = screen.renderFrame();
    // The part of the stage the messages pass through, side by side.
    sheet->copyPixels(frame, {140, 460, 440, 240}, {moment * 440.0, 0});
    runtime.advance(600);
  }
  rt::testing::expectMatchesReference(*sheet, "messages", 96, 1.5, "tests/common/center/reference");
}

}  // namespace
}  // namespace common::center
