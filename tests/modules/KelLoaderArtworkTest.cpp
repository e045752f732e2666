// The loader screen's artwork module from the package: its class, its four parts, the buttons'
// state frames, the layout on the 720 x 1280 stage, and what it looks like.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PackageSupport.h"
#include "rt/codec/ImageCodec.h"
#include "rt/core/ClassSpace.h"
#include "rt/display/Bitmap.h"
#include "rt/display/MovieClip.h"
#include "rt/display/Sprite.h"
#include "rt/display/TextField.h"
#include "rt/loop/Runtime.h"
#include "rt/module/ModuleLoader.h"

namespace rt {
namespace {

using modulestest::colourCount;
using modulestest::packagePath;
using modulestest::picture;

// Loads the package's ui/kelLoader module, creates the artwork class by name and checks the clip
// from several sides. The fixture loads the module and makes a new clip for each test, and the
// tests then reach the parts by child name through part() and boundsOf(). Structure, button frames
// and layout are read from the clip itself. The last test instead draws the clip over the
// background picture and samples the pixels, so it relies on the clip standing unmoved at the
// scene's origin.
constexpr const char* kArtworkClass = "ui.KELLoaderUI";

// Members are initialised in declaration order, and the order matters: the module has to be loaded
// before art is created, because loading is what registers the class name.
struct KelLoaderArtwork : ::testing::Test {
  Runtime runtime;
  Ref<Module> module = ModuleLoader().load(packagePath("ui/kelLoader").string());
  Ref<MovieClip> art = cast<MovieClip>(ClassSpace::global().create(kArtworkClass));

  void TearDown() override {
    // The clip's class comes from the module, so the reference is dropped before the unload takes
    // that class away.
    art = nullptr;
    module->unload();
  }
  template <typename T>
  T* part(const char* name) const {
    // Gives null both for a missing child and for a child of another type, so one null check
    // covers name and type. The pointer is borrowed from art.
    return dynamic_cast<T*>(art->getChildByName(name));
  }
  Rectangle boundsOf(const char* name) const {
    // Measured in art's own coordinates. The child is not checked for null, so the name must be
    // one that exists.
    return art->getChildByName(name)->getBounds(art.get());
  }
};

TEST_F(KelLoaderArtwork, IsAnAuthoredClipCreatedByNameWithItsFourParts) {
  const Class* c = ClassSpace::global().find(kArtworkClass);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->is(ClassKind::MovieClip));
  EXPECT_FALSE(c->isRuntimeClass()) << "the skin binding tells artwork from runtime classes";
  ASSERT_NE(art, nullptr);
  // The module's root is of the same class; here its name is written with "::", while the lookup
  // uses a dot.
  EXPECT_EQ(module->root()->rtClass().qualifiedName(), "ui::KELLoaderUI");

  ASSERT_NE(part<MovieClip>("btn_yes"), nullptr);
  ASSERT_NE(part<MovieClip>("btn_no"), nullptr);
  TextField* title = part<TextField>("text_title");
  TextField* content = part<TextField>("text_content");
  ASSERT_NE(title, nullptr);
  ASSERT_NE(content, nullptr);
  EXPECT_TRUE(content->multiline() && content->wordWrap());
  for (TextField* f : {title, content}) {
    EXPECT_EQ(f->text(), "");
    EXPECT_FALSE(f->selectable() || f->editable());
    EXPECT_EQ(f->defaultTextFormat().font, std::string(DEFAULT_FONT));
  }
}

TEST_F(KelLoaderArtwork, ButtonsHaveOneLabelledFramePerStateAndRestOnTheFirst) {
  const std::vector<std::string> states = {"normal", "hover", "down", "selected", "disabled"};
  for (auto [name, label] : {std::pair{"btn_yes", "确定"}, std::pair{"btn_no", "取消"}}) {
    SCOPED_TRACE(name);
    MovieClip* button = part<MovieClip>(name);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->rtClass().is(ClassKind::MovieClip));
    ASSERT_EQ(button->totalFrames(), 5);
    EXPECT_EQ(button->currentFrame(), 1);
    EXPECT_FALSE(button->isPlaying());
    // Given to picture() in place of the button's own matrix, which would draw it at its place in
    // the panel and not at 10,10 of the small frame.
    const Matrix margin{1, 0, 0, 1, 10, 10};  // room for the selected state's ring
    std::vector<std::vector<uint32_t>> looks;
    for (int frame = 1; frame <= 5; ++frame) {
      button->gotoAndStop(frame);
      // Frames count from 1 and the list from 0, so frame 5 is compared with states[4],
      // "disabled".
      EXPECT_EQ(button->currentFrameLabel(), states[frame - 1]);
      auto* text = dynamic_cast<TextField*>(button->getChildByName("text_text"));
      ASSERT_NE(text, nullptr) << "frame " << frame;
      EXPECT_EQ(text->text(), label);
      looks.push_back(picture(*button, 240, 100, &margin)->toImage().argb);
    }
    // Every state looks different from every other.
    for (size_t a = 0; a < looks.size(); ++a)
      for (size_t b = a + 1; b < looks.size(); ++b)
        EXPECT_TRUE(looks[a] != looks[b]) << states[a] << " looks like " << states[b];
    // The loop leaves the button on frame 5, so this counts the colours of the disabled state.
    EXPECT_GT(modulestest::colourCount(*picture(*button, 240, 100, &margin), 0, 0, 240, 100), 8u);
  }
}

TEST_F(KelLoaderArtwork, PanelSitsInTheLowerHalfWithTitleContentAndButtonsInOrder) {
  // The lower half of the 720 x 1280 stage: y runs from 640 to 1280.
  const Rectangle stage{0, 640, 720, 640};
  for (const char* name : {"text_title", "text_content", "btn_yes", "btn_no"}) {
    Rectangle r = boundsOf(name);
    EXPECT_TRUE(stage.containsRect(r))
        << name << " at " << r.x << "," << r.y << " " << r.width << "x" << r.height;
  }
  Rectangle title = boundsOf("text_title"), content = boundsOf("text_content");
  Rectangle yes = boundsOf("btn_yes"), no = boundsOf("btn_no");
  EXPECT_LE(title.bottom(), content.top());
  EXPECT_LE(content.bottom(), yes.top());
  EXPECT_EQ(yes.top(), no.top());
  EXPECT_LT(yes.right(), no.left());
  // 360 is the middle of the 720 wide stage. A field from 60 to 660 would give 60 + 600 / 2 = 360;
  // one pixel of rounding is allowed.
  for (const Rectangle& r : {title, content}) EXPECT_NEAR(r.left() + r.width / 2, 360, 1);
  // The buttons are centred as a pair: the middle between the outer edges counts, not either
  // button alone.
  EXPECT_NEAR((yes.left() + no.right()) / 2, 360, 1);
}

TEST_F(KelLoaderArtwork, ShowsRichTextOnThePanelOverTheBackground) {
  // The launcher's download question and its background picture at the launcher's offset.
  auto scene = make<Sprite>();
  auto background = make<Bitmap>(
      BitmapData::fromImage(decodeImage(modulestest::readBytes(packagePath("data/gc.jpg")))));
  // The picture is 800 x 1456, so these offsets centre it: 80 spare pixels across leave 40 on each
  // side, and 176 down leave 88 above and below.
  background->setX(-40);
  background->setY(-88);
  scene->addChild(background);
  scene->addChild(art);
  part<TextField>("text_title")->setHtmlText("检测到新的内容");
  TextField* content = part<TextField>("text_content");
  content->setHtmlText(
      "本次更新包<font color=\"#aa6633\" size=\"18\">(v1→v2)</font>大小：<font "
      "color=\"#aa6633\">1.5MB</font>"
      "<br/><br/>是否立即更新？");
  EXPECT_EQ(content->text().find('<'), std::string::npos) << "tags are markup, not text";
  // The two breaks alone make three lines, the middle one blank; wrapping can only add more.
  EXPECT_GE(content->numLines(), 3);
  // The prefix is 16 bytes in UTF-8, five characters of three bytes and one bracket. As a byte
  // offset that is the "v" of "v1", inside the first font tag.
  EXPECT_EQ(content->getTextFormat(static_cast<int>(std::string_view("本次更新包(").size())).color,
            0xAA6633u);

  Ref<BitmapData> question = picture(*scene);
  modulestest::saveScreenshot(*question, "loader-question");
  // The title and content areas hold drawn text, not just the panel's face.
  Rectangle t = boundsOf("text_title"), c = boundsOf("text_content");
  EXPECT_GT(colourCount(*question, int(t.x), int(t.y), int(t.width), int(t.height)), 4u);
  // Only the top 60 pixels of the content box are sampled, where its first text stands.
  EXPECT_GT(colourCount(*question, int(c.x), int(c.y), int(c.width), 60), 4u);
  // The brown of the version step is drawn, and only inside the content's box.
  Rectangle brown = question->getColorBoundsRect(0x00F0F0F0, 0x00A06030, true);
  // The mask keeps the high four bits of each channel, so 0xAA6633 becomes 0xA06030 and near
  // shades match too. The whole frame is searched, so the background must not hold this shade
  // outside the box either.
  EXPECT_TRUE(c.containsRect(brown))
      << brown.x << "," << brown.y << " " << brown.width << "x" << brown.height;

  // The waiting form: the buttons hidden, a progress line in the content.
  part<MovieClip>("btn_yes")->setVisible(false);
  part<MovieClip>("btn_no")->setVisible(false);
  part<TextField>("text_title")->setHtmlText("更新中");
  content->setHtmlText(
      "正在更新文件：1/3<br/><font color=\"#006600\" size=\"34\"><b>45%</b></font><br/>"
      "<font color=\"#006600\" size=\"18\">460.8KB/1MB</font>");
  Ref<BitmapData> waiting = picture(*scene);
  modulestest::saveScreenshot(*waiting, "loader-waiting");
  Rectangle y = boundsOf("btn_yes");
  // Compares the number of distinct colours in the button's box, not the pixels. The earlier
  // picture is a separate bitmap, so hiding the buttons did not change it.
  EXPECT_NE(colourCount(*question, int(y.x), int(y.y), int(y.width), int(y.height)),
            colourCount(*waiting, int(y.x), int(y.y), int(y.width), int(y.height)));
  // Takes the clip out of the scene, leaving the fixture's own reference for TearDown to drop
  // before the unload.
  scene->removeChildren();
}

}  // namespace
}  // namespace rt
