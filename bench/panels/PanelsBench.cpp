// One frame of the pop-up stack mid-fade: the full-stage dimming mask and a 600 × 400 panel at half
// opacity drawn through the display tree and the renderer, against cairo painting the same two
// surfaces with cairo_paint_with_alpha.
#include <cairo.h>

#include "common/center/PopCenter.h"
#include "common/driver/StageDriver.h"
#include "common/view/AlphaPopPanel.h"
#include "rt/display/Bitmap.h"
#include "rt/display/Stage.h"
#include "rt/gfx/CairoMatrix.h"
#include "rt/loop/Runtime.h"
#include "rt/screen/Renderer.h"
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

}  // namespace

int main() {
  benchFadingPanel();
}
