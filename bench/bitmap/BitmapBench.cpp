// Bitmap animation against what a user would otherwise write:
// - 10,000 bitmap clips stepping in one frame pass of the frame driver, against a bare loop that
//   swaps the pixel buffer and position of one bitmap per clip;
// - capturing a 60-frame 256 x 256 clip into cropped, shared frames, against drawing the same
//   frames with raw cairo, scanning their alpha for the crop and comparing them with memcmp
//   (and the bytes that shared identical frames save);
// - 2,000 turning sprites drawn from a rotation cache, against the same sprites turned for real
//   and drawn smoothed, each frame.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "rt/display/Bitmap.h"
#include "rt/display/MovieClip.h"
#include "rt/display/Shape.h"
#include "rt/display/Sprite.h"
#include "rt/loop/Runtime.h"
#include "rt/screen/Renderer.h"
#include "support/SideBySide.h"
#include "vfw/display/BitFactory.h"
#include "vfw/display/BitMovieClip.h"
#include "vfw/display/BitSprite.h"
#include "vfw/display/FrameCatcher.h"
#include "vfw/display/struct/BitFrame.h"
#include "vfw/driver/EnterFrameDriver.h"

namespace {

using vfw::display::BitMovieClip;
using vfw::display::BitSprite;
using vfw::display::FrameCatcher;
using vfw::display::struct_::BitFrame;
using vfw::display::struct_::FrameCollector;

// Both sides take kPasses × kClips steps per timed call, 50 × 10,000 = 500,000, and show the same
// twelve pixel buffers. The clips share one FrameCollector, so what is compared is the cost of a
// step and not of building frames.
void benchStepping() {
  constexpr int kClips = 10000, kFrames = 12, kPasses = 50;
  auto frames = rt::make<FrameCollector>(kFrames);
  std::vector<rt::Ref<rt::BitmapData>> pixels;
  for (int i = 0; i < kFrames; ++i) {
    // Widths run from 8 to 19 and offsets from (0, 0) to (-11, 11), so no two frames share a size
    // or a position and each step has to change both.
    pixels.push_back(rt::make<rt::BitmapData>(8 + i, 8, true, 0xFF336699));
    frames->set(i, rt::make<BitFrame>(pixels.back(), -i, i));
  }
  std::vector<rt::Ref<BitMovieClip>> clips;
  for (int i = 0; i < kClips; ++i) clips.push_back(rt::make<BitMovieClip>(frames));

  // The bare alternative: one bitmap and a frame index per clip.
  struct Bare {
    rt::Ref<rt::Bitmap> bitmap = rt::make<rt::Bitmap>();
    int index = 0;
  };
  // The vector constructs its elements one by one, so the member initialiser runs for each and
  // every clip gets a Bitmap of its own.
  std::vector<Bare> bare(kClips);
  auto driver = vfw::driver::EnterFrameDriver::getIns();
  bench::compare(
      "10000 BitMovieClips stepping in one frame pass",
      [&] {
        for (int p = 0; p < kPasses; ++p) driver->resume();
      },
      "bare loop swapping one bitmap's pixels per clip",
      [&] {
        for (int p = 0; p < kPasses; ++p)
          for (Bare& b : bare) {
            // Wraps after the last frame: index 10 goes to 11, and 11 goes to 0.
            b.index = b.index + 1 < kFrames ? b.index + 1 : 0;
            const rt::Ref<rt::BitmapData>& shown = pixels[b.index];
            b.bitmap->setBitmapData(shown);
            // The same offsets, -i and i, that the BitFrames were built with, so that the bare
            // side places its bitmaps as the clips' frames ask.
            b.bitmap->setX(-b.index);
            b.bitmap->setY(b.index);
            b.bitmap->setSmoothing(true);
          }
      },
      7, "<= 2x");
  bench::keep(clips[0]->currentFrame());
  for (auto& clip : clips) clip->dispose();
}

// Frame n of the 60-frame clip: a disc that grows and moves, over a bar; frames 20 to 39 repeat
// one picture. Drawn through a cairo context, so that both sides draw the same paths.
void drawFrame(cairo_t* cr, int n) {
  // Frame 19 gives 19, frames 20 to 39 all give 20, and frame 40 jumps to 40. The disc's right
  // edge lies at 90 + 3k, so from k = 56 it runs past the 257-pixel surface of benchCapture and is
  // cut there.
  const int k = n >= 20 && n < 40 ? 20 : n;
  cairo_set_source_rgba(cr, 0.2, 0.4, 0.8, 1);
  cairo_rectangle(cr, 20, 200, 160 + k, 24);
  cairo_fill(cr);
  cairo_set_source_rgba(cr, 1, 0.8, 0, 0.9);
  // cairo_fill has cleared the bar's path, so the arc starts a new one and no line joins it to the
  // rectangle.
  cairo_arc(cr, 60 + k * 2, 100, 30 + k, 0, 2 * M_PI);
  cairo_fill(cr);
}

// Builds the drawFrame pictures as a timeline: the same k, the same geometry, and the same
// colours, since 0.2, 0.4, 0.8 is 0x3366CC. A change to one has to be made in the other, or the
// two sides of benchCapture no longer do equal work. Frames 20 to 39 get separate Shape objects
// with equal drawings, so their sameness shows in the pixels and not in the objects.
rt::Ref<rt::MovieClip> vectorClip() {
  auto clip = rt::make<rt::MovieClip>();
  clip->setTotalFrames(60);
  for (int n = 0; n < 60; ++n) {
    const int k = n >= 20 && n < 40 ? 20 : n;
    auto shape = rt::make<rt::Shape>();
    shape->graphics().beginFill(0x3366CC, 1);
    shape->graphics().drawRect(20, 200, 160 + k, 24);
    shape->graphics().endFill();
    shape->graphics().beginFill(0xFFCC00, 0.9);
    shape->graphics().drawCircle(60 + k * 2, 100, 30 + k);
    shape->graphics().endFill();
    auto frame = rt::make<rt::Sprite>();
    frame->addChild(shape);
    // Timeline frames count from 1, so picture n stands on frame n + 1 alone.
    clip->addTimelineChild(frame, n + 1, n + 1);
  }
  return clip;
}

// The crop of a premultiplied ARGB surface: the bounds of the pixels whose alpha is not 0.
struct Crop {
  // All four bounds are inclusive: a width is x1 - x0 + 1.
  int x0, y0, x1, y1;
};
Crop alphaBounds(cairo_surface_t* s) {
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  // Starts inverted so that the first visible pixel sets all four bounds. A surface without one
  // returns this value, whose width x1 - x0 + 1 is negative; the bar in every frame of
  // benchCapture rules that out.
  Crop c{w, h, -1, -1};
  for (int y = 0; y < h; ++y) {
    // The stride counts bytes, so it is added before the cast. ARGB32 pixels are native-endian
    // 32-bit words, which puts alpha in the top byte on any machine.
    const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x)
      if (row[x] >> 24) {
        c.x0 = std::min(c.x0, x);
        c.x1 = std::max(c.x1, x);
        c.y0 = std::min(c.y0, y);
        c.y1 = std::max(c.y1, y);
      }
  }
  return c;
}

void benchCapture() {
  constexpr int kSize = 256, kFrames = 60;
  rt::Ref<rt::MovieClip> clip = vectorClip();
  size_t savedBytes = 0;
  bench::compare(
      "capturing a 60-frame 256x256 clip",
      [&] {
        rt::Ref<FrameCollector> frames = FrameCatcher::catchFrameCollector(clip.get());
        // Reset in each run, so the figure printed at the end is that of one capture and not a sum
        // over the repeats.
        savedBytes = 0;
        // Compares the buffers of neighbouring frames by identity. A run of 20 frames on one
        // buffer adds its size 19 times, as the first of them has to be stored anyway.
        for (int i = 1; i < frames->length(); ++i)
          if (frames->get(i)->bitmapData() == frames->get(i - 1)->bitmapData())
            savedBytes += size_t(frames->get(i)->bitmapData()->width()) *
                          frames->get(i)->bitmapData()->height() * 4;
        frames->dispose();
      },
      "raw cairo, alpha scan and memcmp",
      [&] {
        std::vector<cairo_surface_t*> kept;
        cairo_surface_t* previous = nullptr;
        for (int n = 0; n < kFrames; ++n) {
          cairo_surface_t* s =
              cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize + 1, kSize + 1);
          cairo_t* cr = cairo_create(s);
          cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
          drawFrame(cr, n);
          cairo_destroy(cr);
          // Cairo requires a flush before the pixels are read directly, as alphaBounds does.
          cairo_surface_flush(s);
          Crop c = alphaBounds(s);
          const int w = c.x1 - c.x0 + 1, h = c.y1 - c.y0 + 1;
          cairo_surface_t* cropped = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
          cr = cairo_create(cropped);
          // Shifts the source so that the crop's top left pixel lands on (0, 0). Frame 20 covers
          // columns 20 to 199 and rows 50 to 223, which gives a 180 × 174 crop.
          cairo_set_source_surface(cr, s, -c.x0, -c.y0);
          cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
          cairo_paint(cr);
          cairo_destroy(cr);
          cairo_surface_destroy(s);
          cairo_surface_flush(cropped);
          // The sizes are compared first, because memcmp reads stride × h bytes from both buffers;
          // equal format and width give equal strides. On the first frame previous is null and
          // nothing is read.
          bool same = previous && cairo_image_surface_get_width(previous) == w &&
                      cairo_image_surface_get_height(previous) == h &&
                      std::memcmp(cairo_image_surface_get_data(previous),
                                  cairo_image_surface_get_data(cropped),
                                  size_t(cairo_image_surface_get_stride(cropped)) * h) == 0;
          if (same) {
            cairo_surface_destroy(cropped);
          } else {
            kept.push_back(cropped);
            // A second pointer to a surface that kept owns, valid until the loop below destroys
            // it. A repeated frame leaves it alone, so frames 21 to 39 are all compared with frame
            // 20, and 41 surfaces are kept.
            previous = cropped;
          }
        }
        for (cairo_surface_t* s : kept) cairo_surface_destroy(s);
      },
      5, "<= 1.3x");
  std::printf("bytes saved by shared identical frames: %zu\n", savedBytes);
}

void benchRotation() {
  constexpr int kSprites = 2000, kWidth = 1024, kHeight = 768, kFramesDrawn = 10;
  auto bar = rt::make<rt::BitmapData>(48, 16, true, 0);
  // The red term ends at 47 × 5 = 235 and the green at 15 × 15 = 225, so neither spills into the
  // next channel.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 48; ++x)
      bar->setPixel32(x, y, 0xFF000000u | uint32_t(x * 5) << 16 | uint32_t(y * 15) << 8 | 0x80);
  auto cached = rt::make<rt::Sprite>();
  auto turned = rt::make<rt::Sprite>();
  std::vector<rt::Ref<BitSprite>> cachedSprites, turnedSprites;
  for (int i = 0; i < kSprites; ++i) {
    // A grid of 50 columns and 40 rows, from (12, 10) to (992, 751), so every sprite's position
    // falls inside the 1024 × 768 frame. The division i / 50 is meant to be whole.
    const double x = (i % 50) * 20 + 12, y = (i / 50) * 19 + 10;
    auto a = rt::make<BitSprite>(rt::make<rt::Bitmap>(bar, rt::PixelSnapping::Auto, true));
    a->setX(x);
    a->setY(y);
    a->openRotationCacheMode("bench-bar", 36);
    cached->addChild(a);
    cachedSprites.push_back(a);
    auto b = rt::make<BitSprite>(rt::make<rt::Bitmap>(bar, rt::PixelSnapping::Auto, true));
    b->setX(x);
    b->setY(y);
    turned->addChild(b);
    turnedSprites.push_back(b);
  }
  auto frame = rt::make<rt::BitmapData>(kWidth, kHeight, false, 0xFFFFFFFF);
  // Shared by both sides and never reset, so each run turns on by 70 degrees from where the last
  // one stopped. As 7 and 360 have no common factor, 360 steps pass through every whole degree.
  double angle = 0;
  bench::compare(
      "2000 turning BitSprites from the rotation cache",
      [&] {
        for (int f = 0; f < kFramesDrawn; ++f) {
          angle += 7;
          for (auto& s : cachedSprites) s->setRotation(angle);
          rt::drawInto(*frame, *cached);
        }
      },
      "the same sprites turned and drawn smoothed",
      [&] {
        for (int f = 0; f < kFramesDrawn; ++f) {
          angle += 7;
          for (auto& s : turnedSprites) s->setRotation(angle);
          rt::drawInto(*frame, *turned, {}, {}, nullptr, true);
        }
      },
      5, "<= 0.5x");
  for (auto& s : cachedSprites) s->closeRotationCacheMode(false);
}

}  // namespace

int main() {
  rt::Runtime runtime;
  benchStepping();
  benchCapture();
  benchRotation();
  // The key is the name benchRotation gave to openRotationCacheMode with "_rtc" added, so the two
  // strings have to change together. It runs after every cached sprite has closed its cache mode.
  vfw::display::BitFactory::removeFrameCollector("bench-bar_rtc");
}
