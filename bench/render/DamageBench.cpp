// Damage-tracked frames against full redraws of the same 720 x 1280 scene of 2,000 transformed
// bitmaps, drawn by two headless screens of one stage (one tracking, one not): a frame where one
// 64 x 64 clip changes its picture, a frame where every object moves, and a frame where nothing
// changes (the tracker's walk over the static scene alone).
#include <random>
#include <vector>

#include "rt/display/Bitmap.h"
#include "rt/display/Stage.h"
#include "rt/loop/Runtime.h"
#include "rt/screen/HeadlessScreen.h"
#include "support/SideBySide.h"

namespace {

constexpr int kWidth = 720, kHeight = 1280, kObjects = 2000, kFramesPerRound = 20;

rt::Ref<rt::BitmapData> picture(uint32_t tint) {
  auto bmd = rt::make<rt::BitmapData>(64, 64, true, 0);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      bmd->setPixel32(x, y, ((x / 8 + y / 8) % 2 ? 0xFF000000u : 0x80000000u) | tint);
  return bmd;
}

}  // namespace

int main() {
  rt::Runtime runtime;
  auto stage = rt::make<rt::Stage>(kWidth, kHeight);
  std::vector<rt::Ref<rt::BitmapData>> pictures;
  for (uint32_t i = 0; i < 16; ++i) pictures.push_back(picture(0x102030u * i));
  std::mt19937 random(7);
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<rt::Bitmap*> objects;
  for (int i = 0; i < kObjects; ++i) {
    auto bitmap = rt::make<rt::Bitmap>(pictures[i % pictures.size()]);
    bitmap->setX(unit(random) * kWidth);
    bitmap->setY(unit(random) * kHeight);
    bitmap->setScaleX(0.5 + unit(random));
    bitmap->setScaleY(0.5 + unit(random));
    bitmap->setRotation(unit(random) * 360 - 180);
    bitmap->setAlpha(0.3 + 0.7 * unit(random));
    objects.push_back(bitmap.get());
    stage->addChild(bitmap);
  }
  auto clip = rt::make<rt::Bitmap>(pictures[0]);
  clip->setX(300);
  clip->setY(600);
  stage->addChild(clip);

  rt::HeadlessScreen tracked(*stage);
  rt::HeadlessScreen full(*stage);
  full.setDamageTracking(false);
  tracked.renderFrame();
  int step = 0;
  auto frames = [&](rt::HeadlessScreen& screen, auto change) {
    return [&screen, change, &step] {
      for (int i = 0; i < kFramesPerRound; ++i) {
        change(++step);
        screen.renderFrame();
      }
    };
  };

  auto stepClip = [&](int n) { clip->setBitmapData(pictures[n % pictures.size()]); };
  bench::compare("one 64x64 clip changing among 2000 objects (20 frames, damage-tracked)",
                 frames(tracked, stepClip), "full redraws", frames(full, stepClip), 7, "<= 0.1x");

  bench::compare("nothing changing among 2000 objects (20 frames, damage-tracked)",
                 frames(tracked, [](int) {}), "full redraws", frames(full, [](int) {}), 7);

  auto moveAll = [&](int n) {
    double d = n % 2 ? 1 : -1;
    for (rt::Bitmap* b : objects) b->setX(b->x() + d);
  };
  bench::compare("every one of 2000 objects moving (20 frames, damage-tracked)",
                 frames(tracked, moveAll), "full redraws", frames(full, moveAll), 7, "<= 1.05x");
  return 0;
}
