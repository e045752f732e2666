// Drawing 2,000 transformed (scaled, rotated, half-transparent) 64 x 64 bitmaps into a 720 x 1280
// frame through the display tree and the renderer, against raw cairo drawing the same surfaces
// with the same transforms; and 100 rich-text fields laid out and drawn, against Pango laying
// out the equivalent markup directly.
#include <pango/pangocairo.h>

#include <random>
#include <string>
#include <vector>

#include "rt/display/Bitmap.h"
#include "rt/display/Stage.h"
#include "rt/display/TextField.h"
#include "rt/gfx/CairoMatrix.h"
#include "rt/loop/Runtime.h"
#include "rt/screen/Renderer.h"
#include "support/SideBySide.h"

namespace {

constexpr int kWidth = 720, kHeight = 1280, kBitmaps = 2000, kFields = 100;

// A disc of radius 30 (900 is its square) is opaque and the rest has alpha 0x60, so each picture
// mixes both kinds of pixel. The seed shifts the red ramp by 40 a step and the mask wraps it: seed
// 7 at x = 0 gives 280 & 0xFF = 24. Green needs no mask, as y * 4 ends at 252.
rt::Ref<rt::BitmapData> picture(int seed) {
  auto bmd = rt::make<rt::BitmapData>(64, 64, true, 0);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      uint32_t alpha = (x - 32) * (x - 32) + (y - 32) * (y - 32) < 900 ? 0xFF : 0x60;
      bmd->setPixel32(
          x, y,
          alpha << 24 | uint32_t((x * 4 + seed * 40) & 0xFF) << 16 | uint32_t(y * 4) << 8 | 0x80);
    }
  return bmd;
}

void benchBitmaps() {
  rt::Runtime runtime;
  auto stage = rt::make<rt::Stage>(kWidth, kHeight);
  std::vector<rt::Ref<rt::BitmapData>> pictures;
  for (int i = 0; i < 16; ++i) pictures.push_back(picture(i));
  // The fixed seed gives the same scene on every run. Adding or reordering a draw below changes
  // every object after it, and so the work being measured.
  std::mt19937 random(42);
  std::uniform_real_distribution<double> unit(0, 1);
  // Plain pointers suffice here because the stage keeps its children alive until the function
  // ends.
  std::vector<rt::Bitmap*> bitmaps;
  for (int i = 0; i < kBitmaps; ++i) {
    auto bitmap = rt::make<rt::Bitmap>(pictures[i % pictures.size()]);
    bitmap->setX(unit(random) * kWidth);
    bitmap->setY(unit(random) * kHeight);
    // Scales run from 0.5 to 1.5, so a picture covers between 32 and 96 pixels a side before it is
    // rotated.
    bitmap->setScaleX(0.5 + unit(random));
    bitmap->setScaleY(0.5 + unit(random));
    bitmap->setRotation(unit(random) * 360 - 180);
    bitmap->setAlpha(0.3 + 0.7 * unit(random));
    bitmaps.push_back(bitmap.get());
    stage->addChild(bitmap);
  }
  auto frame = rt::make<rt::BitmapData>(kWidth, kHeight, false, 0xFFFFFFFF);
  rt::Renderer renderer;
  auto raw = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  bench::compare(
      "2000 transformed 64x64 bitmaps into 720x1280 (renderer)",
      [&] { renderer.renderStage(*stage, *frame, 0xFFFFFF); }, "raw cairo",
      [&] {
        cairo_t* cr = cairo_create(raw);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        // The order of insertion is also the stacking order in the tree; translucent pictures
        // overlap, so another order would blend to other pixels.
        for (const rt::Bitmap* b : bitmaps) {
          cairo_matrix_t m = rt::toCairoMatrix(b->matrix());
          // This replaces the previous object's matrix, so no save and restore is needed. It has
          // to come before the source is set, because cairo fixes a source to the matrix in force
          // at that moment.
          cairo_set_matrix(cr, &m);
          cairo_set_source_surface(cr, b->bitmapData()->surface(), 0, 0);
          // The filter belongs to the pattern that the line above has just created, so it has to
          // be set again for each bitmap.
          cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
          cairo_paint_with_alpha(cr, b->alpha());
        }
        cairo_destroy(cr);
        cairo_surface_flush(raw);
      },
      9, "<= 1.25x");
  cairo_surface_destroy(raw);
}

// Both forms carry the same words and differ only in syntax: Pango takes sizes in 1024ths of a
// point (18 becomes 18432) and a newline in place of the br tag.
std::string markupOf(int i, bool pango) {
  std::string n = std::to_string(i);
  if (pango)
    return "<span foreground='#CC0000' size='" + std::to_string(18 * PANGO_SCALE) +
           "'><b>检测更新中 " + n + "</b></span>\n<span size='" + std::to_string(13 * PANGO_SCALE) +
           "'>下载 <i>12.5MB</i> &amp; 安装</span>";
  return "<font color='#CC0000' size='18'><b>检测更新中 " + n +
         "</b></font><br/><font size='13'>下载 <i>12.5MB</i> &amp; 安装</font>";
}

void benchText() {
  rt::Runtime runtime;
  auto stage = rt::make<rt::Stage>(kWidth, kHeight);
  std::vector<rt::TextField*> fields;
  for (int i = 0; i < kFields; ++i) {
    auto field = rt::make<rt::TextField>();
    field->setMultiline(true);
    field->setWordWrap(true);
    field->setWidth(300);
    field->setHeight(50);
    // Two columns of 50 rows, 25 apart: field 99 stands at x = 360, y = 1225 and ends at 1275,
    // just inside the stage.
    field->setX((i % 2) * 360);
    field->setY((i / 2) * 25);
    fields.push_back(field.get());
    stage->addChild(field);
  }
  auto frame = rt::make<rt::BitmapData>(kWidth, kHeight, false, 0xFFFFFFFF);
  rt::Renderer renderer;
  int round = 0;
  auto raw = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  PangoFontMap* fontMap = pango_cairo_font_map_get_default();
  bench::compare(
      "100 rich-text fields laid out and drawn (text fields)",
      [&] {
        // Round 1 numbers its texts 100 to 199, round 2 200 to 299, so none repeats. The Pango
        // side reads the counter without advancing it.
        ++round;  // new texts every round, so that every field lays out again
        for (int i = 0; i < kFields; ++i)
          fields[i]->setHtmlText(markupOf(i + round * kFields, false));
        renderer.renderStage(*stage, *frame, 0xFFFFFF);
      },
      "Pango markup layouts",
      [&] {
        cairo_t* cr = cairo_create(raw);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        PangoContext* context = pango_font_map_create_context(fontMap);
        PangoFontDescription* font = pango_font_description_from_string("WenQuanYi Micro Hei 12px");
        for (int i = 0; i < kFields; ++i) {
          PangoLayout* layout = pango_layout_new(context);
          pango_layout_set_font_description(layout, font);
          // The field's width of 300 less 2 on each side, matching the offset of 2 at which the
          // layout is drawn.
          pango_layout_set_width(layout, 296 * PANGO_SCALE);
          pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
          std::string markup = markupOf(i + round * kFields, true);
          pango_layout_set_markup(layout, markup.c_str(), -1);
          cairo_move_to(cr, (i % 2) * 360 + 2, (i / 2) * 25 + 2);
          pango_cairo_show_layout(cr, layout);
          g_object_unref(layout);
        }
        // Each layout copied the description when it was set, so one serves all the fields and is
        // freed once after the loop.
        pango_font_description_free(font);
        g_object_unref(context);
        cairo_destroy(cr);
      },
      7);
  cairo_surface_destroy(raw);
}

}  // namespace

int main() {
  benchBitmaps();
  benchText();
}
