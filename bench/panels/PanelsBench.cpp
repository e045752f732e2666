// One frame of the pop-up stack mid-fade: the full-stage dimming mask and a 600 × 400 panel at half
// opacity drawn through the display tree and the renderer, against cairo painting the same two
// surfaces with cairo_paint_with_alpha. Screen messages: the allocations of each release once the
// pool is warm, and one frame with six live notices against six raw tweens on six text fields.
// Dialogs: Alert.yesno up to the first frame in which the dialog takes input, against adding the
// same skin to the stage without binding it and drawing one frame (see benchDialogs).
#include <cairo.h>

#include <cstdio>
#include <vector>

#include "common/center/PopCenter.h"
#include "common/center/ScreenCenter.h"
#include "common/driver/StageDriver.h"
#include "common/system/AppLayer.h"
#include "common/utils/Alert.h"
#include "common/utils/SysSetting.h"
#include "common/view/AlphaPopPanel.h"
#include "rt/core/ClassBuilder.h"
#include "rt/core/ClassSpace.h"
#include "rt/display/Artwork.h"
#include "rt/display/Bitmap.h"
#include "rt/display/MovieClip.h"
#include "rt/display/Stage.h"
#include "rt/display/TextField.h"
#include "rt/gfx/CairoMatrix.h"
#include "rt/loop/Runtime.h"
#include "rt/screen/HeadlessScreen.h"
#include "rt/screen/Renderer.h"
#include "rt/tween/Tween.h"
#include "support/AllocationCounter.h"
#include "support/SideBySide.h"
#include "vfw/utils/core/Singleton.h"

namespace {

constexpr int kWidth = 720, kHeight = 1280;

// A 600 × 400 face with a gradient, so the panel is not a flat fill.
rt::Ref<rt::BitmapData> face() {
  auto bmd = rt::make<rt::BitmapData>(600, 400, true, 0);
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 600; ++x)
      bmd->setPixel32(x, y, 0xFF000000u | uint32_t(x * 255 / 600) << 16 | uint32_t(y * 255 / 400));
  return bmd;
}

// The 720 × 1280 stage each benchmark draws, at 50 frames a second and known to the stage driver;
// leaving it lets go of the framework's singletons and of the driver's stage.
struct BenchStage {
  rt::Runtime runtime;
  rt::Ref<rt::Stage> stage;
  BenchStage() {
    runtime.setFrameRate(50);
    stage = rt::make<rt::Stage>(kWidth, kHeight);
    stage->setViewportSize(kWidth, kHeight);
    common::driver::StageDriver::startup(stage);
  }
  ~BenchStage() {
    vfw::utils::core::Singleton::removeAll();
    common::driver::StageDriver::stage = nullptr;
  }
};

void benchFadingPanel() {
  BenchStage scene;
  rt::Runtime& runtime = scene.runtime;
  const rt::Ref<rt::Stage>& stage = scene.stage;
  auto layer = rt::make<rt::Sprite>();
  stage->addChild(layer);
  auto center = common::center::PopCenter::getInstance();
  center->startup(layer);
  auto panel = rt::make<common::view::AlphaPopPanel>(1, 1);
  auto picture = face();
  auto image = rt::make<rt::Bitmap>(picture);
  image->setX(-300);
  image->setY(-200);
  panel->addChild(image);
  common::center::PopCenter::POP(*panel);
  runtime.advance(500);  // half-way through its fade-in

  auto frame = rt::make<rt::BitmapData>(kWidth, kHeight, false, 0xFFFFFFFF);
  rt::Renderer renderer;
  const rt::Bitmap& maskImage = dynamic_cast<rt::Bitmap&>(center->mask()->getChildAt(0));
  cairo_surface_t* raw = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  bench::compare(
      "stack frame: full-stage mask and a fading 600x400 panel (renderer)",
      [&] { renderer.renderStage(*stage, *frame, 0xFFFFFF); }, "cairo_paint_with_alpha",
      [&] {
        cairo_t* cr = cairo_create(raw);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_matrix_t m = rt::toCairoMatrix(center->mask()->matrix());
        cairo_set_matrix(cr, &m);
        cairo_set_source_surface(cr, maskImage.bitmapData()->surface(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint_with_alpha(cr, maskImage.alpha());
        cairo_identity_matrix(cr);
        cairo_set_source_surface(cr, picture->surface(), panel->x() - 300, panel->y() - 200);
        cairo_paint_with_alpha(cr, panel->alpha());
        cairo_destroy(cr);
        cairo_surface_flush(raw);
      },
      15, "<= 1.2x");
  cairo_surface_destroy(raw);
}

// The notices' skin: a dark plate under the content field.
class BenchMessageSkin : public rt::MovieClip {
 public:
  BenchMessageSkin() {
    addChild(rt::art::shape("plate", [](rt::Graphics& g) {
      g.beginFill(0x222222, 0.8);
      g.drawRoundRect(0, 0, 400, 50, 24);
    }));
    addChild(rt::art::text("text_content", {10, 8, 380, 34}, rt::art::format(22, 0xFFFFFF)));
  }
};
const rt::ClassRegistration skinRegistration =
    rt::describe<BenchMessageSkin>("bench.BenchMessageSkin").base<rt::MovieClip>();

void benchMessages() {
  BenchStage scene;
  rt::Runtime& runtime = scene.runtime;
  const rt::Ref<rt::Stage>& stage = scene.stage;
  stage->addChild(common::system::AppLayer::app());
  common::utils::SysSetting::baseScreenMsg = "bench.BenchMessageSkin";
  auto center = common::center::ScreenCenter::getInstance();
  const double interval = common::utils::SysSetting::screenDelay;

  // A burst of 1,000: the first 500 releases warm the pool; the next 500 are counted.
  for (int i = 0; i < 1000; ++i) common::center::ScreenCenter::showMsg("获得金币×100");
  runtime.advance(static_cast<int64_t>(500 * interval));
  testsupport::startCountingAllocations();
  runtime.advance(static_cast<int64_t>(500 * interval));
  const long allocations = testsupport::stopCountingAllocations();
  std::printf(
      "screen messages: %.2f allocations per release after warm-up (%ld over 500, goal 0)\n",
      allocations / 500.0, allocations);
  // The same span with the releases paused: what the notices' frames (tween steps) cost alone.
  center->pause();
  testsupport::startCountingAllocations();
  runtime.advance(static_cast<int64_t>(interval));
  std::printf("  of which frames without a release: %ld per interval\n",
              testsupport::stopCountingAllocations());
  center->resume();

  // Six live notices (one released every interval, each living about 1.9 s) against six tweens of
  // y on six text fields, one frame of tween steps and drawing each.
  runtime.advance(3000);
  for (int i = 0; i < 6; ++i) common::center::ScreenCenter::showMsg("经验 +250");
  runtime.advance(static_cast<int64_t>(5 * interval));
  auto fields = rt::make<rt::Sprite>();
  std::vector<rt::Ref<rt::TextField>> texts;
  for (int i = 0; i < 6; ++i) {
    auto field = rt::art::text("t", {160, 560.0 + i * 10, 400, 40}, rt::art::format(22, 0xFFFFFF));
    field->setHtmlText("经验 +250");
    fields->addChild(field);
    texts.push_back(field);
  }
  auto frame = rt::make<rt::BitmapData>(kWidth, kHeight, false, 0xFFFFFFFF);
  rt::Renderer renderer;
  auto rawStage = rt::make<rt::Stage>(kWidth, kHeight);
  rawStage->addChild(fields);
  bench::compare(
      "frame with six live screen messages (tween steps and drawing)",
      [&] {
        runtime.advance(20);
        renderer.renderStage(*stage, *frame, 0xFFFFFF);
      },
      "six raw tweens on six text fields",
      [&] {
        for (auto& t : texts)
          if (!rt::Tween::isTweening(*t)) rt::Tween::to(*t, 1.6, {rt::Tween::Property("y", 0)});
        runtime.advance(20);
        renderer.renderStage(*rawStage, *frame, 0xFFFFFF);
      },
      15, "<= 1.5x");
  stage->removeChild(*common::system::AppLayer::app());
}

// The dialogs' skin: a 600 × 380 card with a title, a content field and two 5-frame buttons.
class BenchDialogSkin : public rt::MovieClip {
 public:
  BenchDialogSkin() {
    addChild(rt::art::shape("card", [](rt::Graphics& g) {
      g.beginFill(0xF4EBDD);
      g.drawRoundRect(0, 0, 600, 380, 28);
    }));
    addChild(rt::art::text("text_title", {30, 28, 540, 50}, rt::art::format(30, 0x553311, true)));
    addChild(rt::art::text("text_content", {30, 110, 540, 160}, rt::art::format(24, 0x333333)));
    addChild(button("btn_yes", 80, 0xF0A030));
    addChild(button("btn_no", 320, 0x5F8DB5));
    stop();
  }

 private:
  static rt::Ref<rt::MovieClip> button(const char* name, double x, uint32_t color) {
    auto clip = rt::make<rt::MovieClip>();
    clip->setName(name);
    clip->setTotalFrames(5);
    for (int f = 1; f <= 5; ++f)
      clip->addTimelineChild(rt::art::shape("face",
                                            [=](rt::Graphics& g) {
                                              g.beginFill(color);
                                              g.drawRoundRect(0, 0, 200, 72, 36);
                                            }),
                             f, f);
    auto label = rt::art::text("text_text", {0, 13, 200, 42}, rt::art::format(28, 0xFFFFFF, true));
    label->setText(std::string(name) == "btn_yes" ? "确定" : "取消");
    clip->addTimelineChild(label, 1, 5);
    clip->gotoAndStop(1);
    clip->setX(x);
    clip->setY(284);
    return clip;
  }
};
const rt::ClassRegistration dialogRegistration =
    rt::describe<BenchDialogSkin>("bench.BenchDialogSkin").base<rt::MovieClip>();

// Ours: Alert.yesno makes the dialog (the skin by name, the face binding its parts, the panel
// with its button handlers and labels) and pops it over the dimming mask; the virtual clock then
// runs the frame passes of its 0.3 s fade-in (tween steps, frame drivers) until the dialog takes
// input, and the first frame in which it does is drawn in full: the dialog over the full-stage
// mask. The fade's own frames are not drawn and no real time is waited: what is measured is the
// work from the call to that frame. The baseline is what showing the same artwork takes without
// the dialog: the skin made by name, its title and content written, added to the stage where the
// dialog's face stands, one frame pass and the same full frame drawn. Each side then takes its
// dialog away (disposed, removed), so every round starts from the same stage.
void benchDialogs() {
  BenchStage scene;
  rt::Runtime& runtime = scene.runtime;
  const rt::Ref<rt::Stage>& stage = scene.stage;
  auto layer = rt::make<rt::Sprite>();
  stage->addChild(layer);
  common::center::PopCenter::getInstance()->startup(layer);
  common::utils::SysSetting::baseYesNoPanel = "bench.BenchDialogSkin";
  const char* title = "提示";
  const char* content = "是否下载更新？<br/>共 <b>3.2MB</b>";
  auto dialogFrame = rt::make<rt::BitmapData>(kWidth, kHeight, false, 0xFFFFFFFF);
  auto skinFrame = rt::make<rt::BitmapData>(kWidth, kHeight, false, 0xFFFFFFFF);
  rt::Renderer renderer;
  constexpr int kDialogs = 20;
  const int64_t frameMs = 20;
  // Each shows kDialogs dialogs one after another; with `drawFrame` it draws the frame in full.
  auto showDialogs = [&](bool drawFrame) {
    for (int i = 0; i < kDialogs; ++i) {
      rt::Ref<common::view::YesNoPanel> panel = common::utils::Alert::yesno(title, content);
      while (!panel->mouseEnabled()) runtime.advance(frameMs);
      if (drawFrame) renderer.renderStage(*stage, *dialogFrame, 0xFFFFFF);
      panel->dispose();
    }
  };
  auto showSkins = [&](bool drawFrame) {
    for (int i = 0; i < kDialogs; ++i) {
      auto skin = rt::cast<rt::MovieClip>(rt::ClassSpace::global().create("bench.BenchDialogSkin"));
      dynamic_cast<rt::TextField&>(*skin->getChildByName("text_title")).setText(title);
      dynamic_cast<rt::TextField&>(*skin->getChildByName("text_content")).setHtmlText(content);
      skin->setX(60);
      skin->setY(412);
      layer->addChild(skin);
      runtime.advance(frameMs);
      if (drawFrame) renderer.renderStage(*stage, *skinFrame, 0xFFFFFF);
      layer->removeChild(*skin);
    }
  };
  bench::compare(
      "Alert.yesno to the first frame the dialog takes input (x20)", [&] { showDialogs(true); },
      "the same skin added without binding, one frame", [&] { showSkins(true); }, 15, "<= 2x",
      bench::Timing::ThreadCpu);
  // Both sides drew the same artwork at the same place: inside the card (clear of its rounded
  // corners, where the mask shows) the two frames agree pixel for pixel.
  int differing = 0;
  for (int y = 412 + 28; y < 412 + 380 - 28; ++y)
    for (int x = 60 + 28; x < 60 + 600 - 28; ++x)
      differing += dialogFrame->getPixel32(x, y) != skinFrame->getPixel32(x, y);
  std::printf("  the two frames differ in %d pixels inside the card (expected 0)\n", differing);
  // For scale, not a goal: the same with every frame drawn as the screen draws them (only what
  // changed), so that the dialog's side also draws the frames of its fade-in.
  rt::HeadlessScreen screen(*stage);
  screen.attach(runtime);
  bench::compare(
      "  with every frame drawn by the screen (the dialog's fade-in frames too)",
      [&] { showDialogs(false); }, "the skin's frames", [&] { showSkins(false); }, 15, nullptr,
      bench::Timing::ThreadCpu);
  screen.detach();
  common::utils::SysSetting::baseYesNoPanel = "skin.YesNoPanelUI";
}

}  // namespace

int main() {
  benchFadingPanel();
  benchMessages();
  benchDialogs();
}
