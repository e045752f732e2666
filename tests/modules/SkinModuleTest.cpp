// The framework's default skins from the package: every class the settings name, the parts the
// dialogs, messages and waiting panels bind, the buttons' state frames, and what they look like.
#include <gtest/gtest.h>

#include <string>

#include "PackageSupport.h"
#include "common/utils/SysSetting.h"
#include "rt/core/ClassSpace.h"
#include "rt/display/MovieClip.h"
#include "rt/display/Sprite.h"
#include "rt/display/TextField.h"
#include "rt/loop/Runtime.h"
#include "rt/module/ModuleLoader.h"
#include "rt/screen/ImageCompare.h"

namespace rt {
namespace {

using common::utils::SysSetting;

// Loads the package's ui/skin module and checks the artwork classes that SysSetting names, which
// ties the settings to the parts inside the artwork. The fixture loads the module for each test,
// and create() then makes clips by class name from the global class space. Tests keep their clips
// in local references, which end with the test body, before TearDown unloads the module their
// classes come from. Most tests inspect parts and properties directly; the last one lays the skins
// out on one sheet and compares the drawing with a stored reference.
struct SkinModule : ::testing::Test {
  Runtime runtime;
  Ref<Module> module = ModuleLoader().load(modulestest::packagePath("ui/skin").string());

  void TearDown() override { module->unload(); }
  static Ref<MovieClip> create(const std::string& className) {
    return cast<MovieClip>(ClassSpace::global().create(className));
  }
};

TEST_F(SkinModule, EverySkinTheSettingsNameIsArtworkWithItsParts) {
  // One row per skin. An empty list means that no part of that kind is checked, so the nine-slice
  // skin is tested only for its class and its origin.
  struct Case {
    std::string className;
    std::vector<const char*> buttons, texts, clips;
  } cases[] = {
      {SysSetting::baseYesNoPanel,
       {"btn_yes", "btn_no", "lbtn_yes", "lbtn_no"},
       {"text_title", "text_content"},
       {}},
      {SysSetting::baseYesPanel, {"btn_yes", "lbtn_yes"}, {"text_title", "text_content"}, {}},
      {SysSetting::baseScreenMsg, {}, {"text_content"}, {}},
      {SysSetting::baseWaitingPanel, {}, {"text_content"}, {"mc_loading"}},
      {SysSetting::vsgWaitingPanel, {}, {"text_content"}, {"mc_loading"}},
      {SysSetting::baseTextTipUIName, {}, {"text_text"}, {}},
      {SysSetting::base9GridName, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    const Class* type = ClassSpace::global().find(c.className);
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->is(ClassKind::MovieClip));
    EXPECT_FALSE(type->isRuntimeClass());
    Ref<MovieClip> skin = create(c.className);
    ASSERT_NE(skin, nullptr);
    for (const char* name : c.buttons) {
      auto* button = dynamic_cast<MovieClip*>(skin->getChildByName(name));
      ASSERT_NE(button, nullptr) << name;
      EXPECT_EQ(button->totalFrames(), 5) << name;
      // Labels count from 0, so index 4 is the fifth label, which belongs to the last of the five
      // frames when each frame has one.
      EXPECT_EQ(button->currentLabels().at(4).name, "disabled") << name;
      EXPECT_NE(dynamic_cast<TextField*>(button->getChildByName("text_text")), nullptr) << name;
    }
    for (const char* name : c.texts) {
      auto* field = dynamic_cast<TextField*>(skin->getChildByName(name));
      ASSERT_NE(field, nullptr) << name;
      EXPECT_EQ(field->text(), "") << name;
      EXPECT_FALSE(field->selectable()) << name;
    }
    for (const char* name : c.clips) {
      auto* clip = dynamic_cast<MovieClip*>(skin->getChildByName(name));
      ASSERT_NE(clip, nullptr) << name;
      // A single frame could not animate, so a waiting panel's clip needs at least two.
      EXPECT_GT(clip->totalFrames(), 1) << name;
    }
    // The box starts at the origin, so a dialog can centre it by its size.
    const Rectangle box = skin->getBounds(skin.get());
    EXPECT_EQ(box.x, 0);
    EXPECT_EQ(box.y, 0);
  }
}

TEST_F(SkinModule, TheTipBackgroundStretchesByItsNineSliceCentre) {
  Ref<MovieClip> skin = create(SysSetting::base9GridName);
  // Stops the test when there is no grid, since the next line dereferences the optional.
  ASSERT_TRUE(skin->scale9Grid().has_value());
  const Rectangle centre = *skin->scale9Grid();
  EXPECT_GT(centre.x, 0);
  EXPECT_GT(centre.y, 0);
  // Together with the two checks above, this keeps a border on all four sides. For a skin 60 wide,
  // a centre from 10 to 50 passes, while one reaching 60 would leave no right border.
  EXPECT_LT(centre.right(), skin->width());
  EXPECT_LT(centre.bottom(), skin->height());
}

TEST_F(SkinModule, TheButtonsLabelTheirAnswers) {
  Ref<MovieClip> skin = create(SysSetting::baseYesNoPanel);
  auto label = [&](const char* button) {
    // A cast to a reference throws std::bad_cast on a wrong type, so the test fails there without
    // a separate check.
    auto& clip = dynamic_cast<MovieClip&>(*skin->getChildByName(button));
    return dynamic_cast<TextField&>(*clip.getChildByName("text_text")).text();
  };
  EXPECT_EQ(label("btn_yes"), "确定");
  EXPECT_EQ(label("btn_no"), "取消");
}

TEST_F(SkinModule, TheLightButtonsWaitHiddenInThePlainButtonsPlaces) {
  for (const std::string& className : {SysSetting::baseYesNoPanel, SysSetting::baseYesPanel}) {
    SCOPED_TRACE(className);
    Ref<MovieClip> skin = create(className);
    for (const char* answer : {"yes", "no"}) {
      DisplayObject* plain = skin->getChildByName(std::string("btn_") + answer);
      DisplayObject* light = skin->getChildByName(std::string("lbtn_") + answer);
      // The two buttons must exist together or be absent together. The panel with only a yes
      // answer finds neither for "no", passes here and is skipped by the next line.
      ASSERT_EQ(plain == nullptr, light == nullptr) << answer;
      if (!plain) continue;
      EXPECT_TRUE(plain->visible());
      EXPECT_FALSE(light->visible());
      EXPECT_EQ(light->x(), plain->x());
      EXPECT_EQ(light->y(), plain->y());
    }
  }
}

TEST_F(SkinModule, ContactSheetMatchesItsReference) {
  auto sheet = make<Sprite>();
  // Makes a skin, fills its texts and puts it on the sheet. The title is optional and is ignored
  // by skins without that field, but every skin placed this way must have text_content.
  auto place = [&](const std::string& className, double x, double y, const char* title,
                   const char* content) {
    Ref<MovieClip> skin = create(className);
    if (auto* field = dynamic_cast<TextField*>(skin->getChildByName("text_title")))
      field->setText(title);
    dynamic_cast<TextField&>(*skin->getChildByName("text_content")).setHtmlText(content);
    skin->setX(x);
    skin->setY(y);
    // The sheet holds the skin from here on, after the local reference ends.
    sheet->addChild(skin);
  };
  place(SysSetting::baseYesNoPanel, 20, 20, "提示", "是否下载更新？<br/>共 <b>3.2MB</b>");
  place(SysSetting::baseYesPanel, 20, 430, "提示", "网络连接失败，请稍后再试。");
  place(SysSetting::baseScreenMsg, 20, 840, "", "获得 <font color=\"#FFCC33\">金币×100</font>");
  place(SysSetting::baseWaitingPanel, 20, 930, "", "载入中...");
  // Shares the row at y 930 with the panel before it, in a second column starting at x 450.
  place(SysSetting::vsgWaitingPanel, 450, 930, "", "请稍候");
  Ref<MovieClip> tip = create(SysSetting::base9GridName);
  tip->setX(20);
  tip->setY(1170);
  sheet->addChild(tip);  // at its own size: the tips stretch it by its nine-slice centre
  // Background and text of a tip are separate skins. The text is added later, so it is drawn on
  // top, 70 pixels right and 10 down from the background's corner. Its field is text_text, which
  // is why place() is not used.
  Ref<MovieClip> tipText = create(SysSetting::baseTextTipUIName);
  dynamic_cast<TextField&>(*tipText->getChildByName("text_text")).setText("攻击力 +12");
  tipText->setX(90);
  tipText->setY(1180);
  sheet->addChild(tipText);
  // The height is 1240, not picture()'s default of 1280, so a change to it changes the size of the
  // picture being compared.
  Ref<BitmapData> frame = modulestest::picture(*sheet, 720, 1240);
  // Saved before the comparison, so the drawing can be looked at when the match fails. Nothing is
  // written unless KEL_BINARY_DIR is set.
  modulestest::saveScreenshot(*frame, "skins");
  testing::expectMatchesReference(*frame, "skins", 96, 1.5, "tests/modules/reference");
}

}  // namespace
}  // namespace rt
