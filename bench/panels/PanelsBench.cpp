// One frame of the pop-up stack mid-fade: the full-stage dimming mask and a 600 × 400 panel at half
// opacity drawn through the display tree and the renderer, against cairo painting the same two
// surfaces with cairo_paint_with_alpha. Screen messages: the allocations of each release once the
// pool is warm, and one frame with six live notices against six raw tweens on six text fields.
#include <cairo.h>

#include <cstdio>
#include <vector>

#include "common/center/PopCenter.h"
#include "common/center/ScreenCenter.h"
#include "common/driver/StageDriver.h"
#include "common/system/AppLayer.h"
#include "common/utils/SysSetting.h"
#include "common/view/AlphaPopPanel.h"
#include "rt/core/ClassBuilder.h"
#include "rt/display/Artwork.h"
#include "rt/display/Bitmap.h"
#include "rt/display/MovieClip.h"
#include "rt/display/Stage.h"
#include "rt/gfx/CairoMatrix.h"
#include "rt/loop/Runtime.h"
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

void benchFadingPanel() {
  rt::Runtime runtime;
  runtime.setFrameRate(50);
  auto stage = rt::make<rt::Stage>(kWidth, kHeight);
  stage->setViewportSize(kWidth, kHeight);
  common::driver::StageDriver::startup(stage);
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
  vfw::utils::core::Singleton::removeAll();
  common::driver::StageDriver::stage = nullptr;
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
  rt::Runtime runtime;
  runtime.setFrameRate(50);
  auto stage = rt::make<rt::Stage>(kWidth, kHeight);
  stage->setViewportSize(kWidth, kHeight);
  common::driver::StageDriver::startup(stage);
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
  vfw::utils::core::Singleton::removeAll();
  stage->removeChild(*common::system::AppLayer::app());
  common::driver::StageDriver::stage = nullptr;
}

}  // namespace

int main() {
  benchFadingPanel();
  benchMessages();
}
