// The dialogs over the framework's default skins from the package: three open plain dialogs
// cascading over the dimmed screen, drawn against a reference picture, and the shared dialog
// answering through the skin's light buttons. Regenerate with KEL_UPDATE_REFERENCES=1 (see
// rt/screen/ImageCompare.h).
#include <gtest/gtest.h>

#include "PackageSupport.h"
#include "common/center/PopCenter.h"
#include "common/driver/StageDriver.h"
#include "common/utils/Alert.h"
#include "common/utils/StageLocator.h"
#include "rt/display/InputRouter.h"
#include "rt/display/Shape.h"
#include "rt/display/Sprite.h"
#include "rt/display/Stage.h"
#include "rt/loop/Runtime.h"
#include "rt/module/ModuleLoader.h"
#include "rt/screen/HeadlessScreen.h"
#include "rt/screen/ImageCompare.h"
#include "vfw/ui/controls/VeLightButton.h"
#include "vfw/utils/core/Singleton.h"
#include "vsg/ui/VSGYesNoPanel.h"

namespace dialogstest {
namespace {

using common::center::PopCenter;
using common::utils::Alert;

struct PackageDialogs : ::testing::Test {
  rt::Runtime runtime;
  rt::Ref<rt::Module> module =
      rt::ModuleLoader().load(modulestest::packagePath("ui/skin").string());
  rt::Ref<rt::Stage> stage = rt::make<rt::Stage>(720, 1280);
  rt::Ref<rt::Sprite> layer = rt::make<rt::Sprite>();

  PackageDialogs() {
    runtime.setFrameRate(50);
    stage->setViewportSize(720, 1280);
    common::driver::StageDriver::startup(stage);
    stage->addChild(layer);
    PopCenter::getInstance()->startup(layer);
  }
  void TearDown() override {
    Alert::VSGMode = false;
    vfw::utils::core::Singleton::removeAll();
    layer->removeChildren();
    stage->removeChildren();
    common::driver::StageDriver::stage = nullptr;
    common::utils::StageLocator::MainFixVo = nullptr;
    common::utils::StageLocator::popUpMask = nullptr;
    common::view::YesNoPanel::panelCount = 0;
    module->unload();
  }
};

TEST_F(PackageDialogs, CascadedDialogsMatchTheirReference) {
  // A striped scene under the stack, so that the dimming shows.
  auto scene = rt::make<rt::Shape>();
  for (int i = 0; i < 8; ++i) {
    scene->graphics().beginFill(i % 2 ? 0xE8C547 : 0x4FA36B);
    scene->graphics().drawRect(0, i * 160, 720, 160);
  }
  layer->addChild(scene);
  Alert::yesno("提示", "是否下载更新？<br/>共 <b>3.2MB</b>");
  Alert::yesno("网络", "连接已断开，是否重试？", nullptr, nullptr, "重试", "退出");
  Alert::yes("完成", "更新完毕，<font color=\"#CC3300\">请重新启动</font>。", nullptr, "好的");
  runtime.advance(300);
  rt::HeadlessScreen screen(*stage);
  // Antialiased edges and glyphs may differ a little between library versions; a dialog out of
  // place or missing differs by far more.
  rt::testing::expectMatchesReference(screen.renderFrame(), "cascaded_dialogs", 96, 1.5,
                                      "tests/modules/reference");
}

TEST_F(PackageDialogs, TheSharedDialogAnswersThroughTheSkinsLightButtons) {
  Alert::VSGMode = true;
  bool answered = false;
  Alert::yesno("提示", "确定吗？", nullptr, [&] { answered = true; });
  rt::Ref<vsg::ui::VSGYesNoPanel> panel = vsg::ui::VSGYesNoPanel::getInstance();
  ASSERT_TRUE(dynamic_cast<vfw::ui::controls::VeLightButton*>(panel->ui->btn_no.get()));
  runtime.advance(300);
  const rt::Rectangle box = panel->ui->btn_no->getBounds(stage.get());
  const double x = box.x + box.width / 2, y = box.y + box.height / 2;
  stage->input().pointerMove(x, y);
  stage->input().pointerDown(x, y);
  stage->input().pointerUp(x, y);
  EXPECT_TRUE(answered);
  runtime.advance(300);  // the fade-out holds the dialog until it ends
}

}  // namespace
}  // namespace dialogstest
