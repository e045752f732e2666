// A one-colour buffer drawn as a filled box gives exactly the pixels of painting the image with
// nearest sampling, or the fill declines and draws nothing: over a table of transforms, colours,
// alphas and targets, and through the renderer.
#include "rt/screen/UniformBitmapFill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "rt/display/Bitmap.h"
#include "rt/display/Sprite.h"
#include "rt/screen/Renderer.h"

namespace rt {
namespace {

// A target whose pixels all differ, so that any difference in blending shows; translucent ones
// in a transparent target.
Ref<BitmapData> background(int w, int h, bool transparent) {
  auto target = make<BitmapData>(w, h, transparent, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t alpha = transparent ? 0x40 + (x * 7 + y * 13) % 0xC0 : 0xFF;
      target->setPixel32(x, y, alpha << 24 | (x * 41 % 256) << 16 | (y * 23 % 256) << 8 | 0x5A);
    }
  return target;
}

Ref<BitmapData> uniform(int w, int h, uint32_t argb, bool transparent = false) {
  return make<BitmapData>(w, h, transparent, argb);
}

struct Drawing {
  cairo_matrix_t matrix;
  double alpha = 1;
  std::vector<Rectangle> clip;  // none when empty
};

cairo_t* contextFor(BitmapData& target, const Drawing& d) {
  cairo_t* cr = cairo_create(target.surface());
  for (const Rectangle& r : d.clip) cairo_rectangle(cr, r.x, r.y, r.width, r.height);
  if (!d.clip.empty()) cairo_clip(cr);
  cairo_set_matrix(cr, &d.matrix);
  return cr;
}

// What drawing the image gives: the buffer as a nearest-sampled source, painted at the alpha.
void paintImage(BitmapData& target, const BitmapData& image, const Drawing& d) {
  cairo_t* cr = contextFor(target, d);
  cairo_set_source_surface(cr, image.surface(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  if (d.alpha >= 1)
    cairo_paint(cr);
  else
    cairo_paint_with_alpha(cr, d.alpha);
  cairo_destroy(cr);
  cairo_surface_flush(target.surface());
}

bool fill(BitmapData& target, const BitmapData& image, const Drawing& d) {
  cairo_t* cr = contextFor(target, d);
  const bool applied = fillUniformBitmap(cr, image, d.alpha);
  cairo_destroy(cr);
  cairo_surface_flush(target.surface());
  return applied;
}

// Draws both ways onto copies of `bg`: the fill must match the painting wherever it applies and
// leave the target untouched where it does not. Returns whether it applied.
bool fillMatchesPainting(const BitmapData& bg, const BitmapData& image, const Drawing& d,
                         const std::string& what) {
  Ref<BitmapData> painted = bg.clone(), filled = bg.clone();
  paintImage(*painted, image, d);
  const bool applied = fill(*filled, image, d);
  EXPECT_TRUE(filled->pixelsEqual(applied ? *painted : bg))
      << what << (applied ? ": the fill differs from painting" : ": declined but drew");
  return applied;
}

cairo_matrix_t matrix(double xx, double yx, double xy, double yy, double x0, double y0) {
  cairo_matrix_t m;
  cairo_matrix_init(&m, xx, yx, xy, yy, x0, y0);
  return m;
}
cairo_matrix_t scaling(double sx, double sy, double x0 = 0, double y0 = 0) {
  return matrix(sx, 0, 0, sy, x0, y0);
}
cairo_matrix_t rotation(double degrees, double x0, double y0) {
  const double r = degrees * std::numbers::pi / 180;
  return matrix(4 * std::cos(r), 4 * std::sin(r), -4 * std::sin(r), 4 * std::cos(r), x0, y0);
}

TEST(UniformBitmapFill, MatchesPaintingOrDeclinesOverTransforms) {
  auto black = uniform(50, 50, 0xFF000000);
  auto small = uniform(5, 4, 0xFF2080C0);
  struct Case {
    const char* name;
    const BitmapData& image;
    int targetW, targetH;
    cairo_matrix_t matrix;
    bool applies;
  };
  const Case cases[] = {
      {"the dimming mask stretched to a 720 x 1280 stage", *black, 720, 1280, scaling(14.4, 25.6),
       true},
      {"the mask on a 1080 x 1920 stage", *black, 1080, 1920, scaling(21.6, 38.4), true},
      {"the mask stretched so far that painting leaves its edge pixels", *black, 64, 2778,
       scaling(1.28, 55.56), false},
      {"whole-pixel position", *small, 20, 20, scaling(1, 1, 3, 7), true},
      {"fractional position and scale", *small, 40, 40, scaling(3.7, 2.3, 1.3, 0.8), true},
      {"scaled down to a third", *small, 10, 10, scaling(1.0 / 3, 1.0 / 3, 2.1, 1.1), true},
      {"mirrored", *small, 40, 40, scaling(-3, -2.5, 33.2, 21), true},
      {"partly off the target", *small, 30, 30, scaling(12.5, 10, -20.25, -7.75), true},
      {"covering no pixel centre", *small, 10, 10, scaling(0.04, 0.04, 2.1, 2.1), true},
      {"an edge on pixel centres", *small, 30, 30, scaling(2, 2, 0.5, 3), false},
      {"an edge a hair from a pixel centre", *small, 30, 30, scaling(2, 2, 3.5 + 1e-5, 3), false},
      {"far beyond any target", *small, 10, 10, scaling(1, 1, 30000, 0), false},
      {"rotated a quarter turn", *small, 40, 40, rotation(90, 30, 5), false},
      {"rotated 30 degrees", *small, 40, 40, rotation(30, 12, 3), false},
      {"skewed", *small, 40, 40, matrix(3, 0, 1.5, 3, 4, 4), false},
  };
  for (const Case& c : cases) {
    for (bool transparent : {false, true}) {
      auto bg = background(c.targetW, c.targetH, transparent);
      for (double alpha : {1.0, 0.4}) {
        const std::string what = std::string(c.name) + (transparent ? ", transparent target" : "") +
                                 ", alpha " + std::to_string(alpha);
        EXPECT_EQ(fillMatchesPainting(*bg, c.image, {c.matrix, alpha, {}}, what), c.applies)
            << what;
      }
    }
  }
}

TEST(UniformBitmapFill, DeclinesBuffersOfSeveralColoursOrTooManyPixels) {
  auto bg = background(40, 40, false);
  auto speckled = uniform(8, 8, 0xFF000000);
  speckled->setPixel32(7, 7, 0xFF000001);
  auto translucentSpeck = uniform(8, 8, 0x80000000, true);
  translucentSpeck->setPixel32(0, 3, 0x81000000);
  auto large = uniform(65, 64, 0xFF000000);
  for (const BitmapData* image : {speckled.get(), translucentSpeck.get(), large.get()})
    EXPECT_FALSE(fillMatchesPainting(*bg, *image, {scaling(0.5, 0.5), 1, {}}, "several colours"));
}

TEST(UniformBitmapFill, MatchesPaintingForEveryAlphaAndColour) {
  const uint32_t colours[] = {0xFF000000, 0xFFFFFFFF, 0xFF123456, 0xFFFE0180};
  const uint32_t translucent[] = {0x80FF8000, 0x01FFFFFF, 0xC0102030, 0x00000000};
  std::vector<double> alphas = {0.4, 0.6, 1.0 / 3, 0.0039, 0.00390, 0.996, 0.99999, 1.5};
  for (int k = 0; k <= 255; ++k) alphas.push_back(k / 255.0);
  const Drawing base{scaling(6.25, 5, 1, 2), 1, {}};
  for (bool transparentTarget : {false, true}) {
    auto bg = background(34, 24, transparentTarget);
    auto check = [&](const BitmapData& image, uint32_t colour) {
      for (double alpha : alphas) {
        Drawing d = base;
        d.alpha = alpha;
        char what[96];
        std::snprintf(what, sizeof what, "colour %08X at alpha %.6f onto a %s target", colour,
                      alpha, transparentTarget ? "transparent" : "opaque");
        EXPECT_TRUE(fillMatchesPainting(*bg, image, d, what)) << what;
      }
    };
    for (uint32_t c : colours) check(*uniform(5, 4, c), c);
    for (uint32_t c : translucent) check(*uniform(5, 4, c, true), c);
  }
}

// Every offset in sixteenths of a pixel at scales that round differently in fixed point: the
// fill is exact wherever it applies, and it applies to most of them.
TEST(UniformBitmapFill, IsExactOrDeclinesAtEveryFractionalPosition) {
  auto image = uniform(3, 2, 0xFF336699);
  int applied = 0, tried = 0;
  for (double scale : {1.0, 1.5, 2.0, 7.3, 14.4, 25.6, 50.01, 1.0 / 3}) {
    const int side = static_cast<int>(std::ceil(scale * 3)) + 4;
    auto bg = background(side, side, true);
    for (int sixteenths = 0; sixteenths < 32; ++sixteenths) {
      const double offset = sixteenths / 16.0;
      const std::string what =
          "scale " + std::to_string(scale) + " at offset " + std::to_string(offset);
      ++tried;
      if (fillMatchesPainting(*bg, *image, {scaling(scale, scale, offset, offset), 0.55, {}}, what))
        ++applied;
    }
  }
  EXPECT_GT(applied, tried / 2);
}

// A clip of whole pixels (the renderer's damage, one box or several) keeps the fill; one with
// partly covered pixels blends its coverage in another order, so the image is painted.
TEST(UniformBitmapFill, AppliesUnderAClipOfWholePixelsOnly) {
  auto bg = background(60, 60, false);
  auto image = uniform(5, 5, 0xFF000000);
  const struct {
    const char* name;
    std::vector<Rectangle> clip;
    bool applies;
  } clips[] = {
      {"whole pixels", {{10, 12, 30, 20}}, true},
      {"two boxes of whole pixels", {{0, 0, 9, 60}, {30, 40, 25, 7}}, true},
      {"fractions", {{10.25, 12.5, 30.4, 20.7}}, false},
  };
  for (const auto& c : clips)
    EXPECT_EQ(fillMatchesPainting(*bg, *image, {scaling(10, 10, 2, 3), 0.4, c.clip}, c.name),
              c.applies)
        << c.name;
}

// Through the renderer: the stretched mask gives the painted pixels, and what the fill must not
// take (smoothing, a tint) is still drawn as the image.
TEST(UniformBitmapFill, TheRendererDrawsUniformBitmapsAsTheirImages) {
  auto black = uniform(50, 50, 0xFF000000);
  struct Case {
    const char* name;
    bool smoothing;
    uint32_t tintOffsetRed;
    uint32_t expectedImage;
  };
  const Case cases[] = {
      {"dimming mask", false, 0, 0xFF000000},
      {"smoothed", true, 0, 0xFF000000},
      {"tinted red", false, 255, 0xFFFF0000},
  };
  for (const Case& c : cases) {
    auto bg = background(90, 160, false);
    auto drawn = bg->clone();
    auto bitmap = make<Bitmap>(black, PixelSnapping::Never, c.smoothing);
    ColorTransform tint;
    tint.redOffset = c.tintOffsetRed;
    tint.alphaMultiplier = 0.4;
    bitmap->setColorTransform(tint);
    auto mask = make<Sprite>();
    mask->addChild(bitmap);
    mask->setWidth(90);
    mask->setHeight(160);
    auto root = make<Sprite>();
    root->addChild(mask);
    drawInto(*drawn, *root);

    auto painted = bg->clone();
    cairo_t* cr = cairo_create(painted->surface());
    cairo_scale(cr, 90 / 50.0, 160 / 50.0);
    auto image = uniform(50, 50, c.expectedImage);
    cairo_set_source_surface(cr, image->surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr),
                             c.smoothing ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    cairo_paint_with_alpha(cr, 0.4);
    cairo_destroy(cr);
    cairo_surface_flush(painted->surface());
    EXPECT_TRUE(drawn->pixelsEqual(*painted)) << c.name;
  }
}

}  // namespace
}  // namespace rt
