// A face bound from the loader screen's artwork module, drawn against a reference picture: the
// buttons become sub-components standing where their parts stood, the texts are the parts
// themselves. Regenerate with KEL_UPDATE_REFERENCES=1 (see rt/screen/ImageCompare.h).
#include <gtest/gtest.h>

#include "PackageSupport.h"
#include "rt/core/ClassBuilder.h"
#include "rt/core/ClassSpace.h"
#include "rt/display/MovieClip.h"
#include "rt/display/TextField.h"
#include "rt/loop/Runtime.h"
#include "rt/module/ModuleLoader.h"
#include "rt/screen/HeadlessScreen.h"
#include "rt/screen/ImageCompare.h"
#include "vfw/ui/UIComponent.h"

namespace facetest {

class LoaderFace : public vfw::ui::UIComponent {
 public:
  using UIComponent::UIComponent;
  rt::Ref<UIComponent> btn_yes;
  rt::Ref<UIComponent> btn_no;
  rt::Ref<rt::TextField> text_title;
  rt::Ref<rt::TextField> text_content;
};

const rt::ClassRegistration registration = rt::describe<LoaderFace>()
                                               .base<vfw::ui::UIComponent>()
                                               .field("btn_yes", &LoaderFace::btn_yes)
                                               .field("btn_no", &LoaderFace::btn_no)
                                               .field("text_title", &LoaderFace::text_title)
                                               .field("text_content", &LoaderFace::text_content);

struct BoundFace : ::testing::Test {
  rt::Runtime runtime;
  rt::Ref<rt::Module> module =
      rt::ModuleLoader().load(modulestest::packagePath("ui/kelLoader").string());
  void TearDown() override { module->unload(); }
};

TEST_F(BoundFace, LooksLikeItsReference) {
  auto stage = rt::make<rt::Stage>(720, 1280);
  stage->setViewportSize(360, 640);
  auto art = rt::cast<rt::MovieClip>(rt::ClassSpace::global().create("ui.KELLoaderUI"));
  ASSERT_TRUE(art);
  rt::Rectangle yesPlace = art->getChildByName("btn_yes")->getBounds(art.get());
  auto face = rt::make<LoaderFace>(art);
  stage->addChild(face);
  ASSERT_TRUE(face->btn_yes && face->btn_no && face->text_title && face->text_content);
  EXPECT_EQ(face->btn_yes->getBounds(art.get()), yesPlace);
  EXPECT_NE(face->btn_yes->y(), 0) << "the button stands where its part stood";
  EXPECT_EQ(face->btn_yes->skin()->y(), 0) << "and its part at the button's origin";
  face->text_title->setHtmlText("检测到新的内容");
  face->text_content->setHtmlText(
      "本次更新包大小：<font color=\"#aa6633\">1.5MB</font>"
      "<br/><br/>是否立即更新？");
  rt::HeadlessScreen screen(*stage, 0x203040);
  // Antialiased edges and glyphs may differ a little between library versions; a part out of
  // place or missing differs by far more.
  rt::testing::expectMatchesReference(screen.renderFrame(), "bound_face", 96, 1.5,
                                      "tests/modules/reference");
  stage->removeChildren();
}

}  // namespace facetest
