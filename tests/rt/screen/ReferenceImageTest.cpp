// The drawing of small scenes against committed reference pictures (see ImageCompare.h for how
// to regenerate them).
#include <gtest/gtest.h>

#include <functional>

#include "ImageCompare.h"
#include "Scenes.h"
#include "rt/loop/Runtime.h"

namespace rt {
namespace {

struct Scene {
  const char* name;
  int width, height;
  std::function<void(Stage&)> build;
};

TEST(ReferenceImages, ScenesMatchTheirReferences) {
  const Scene scenes[] = {
      {"bitmaps", 180, 60, scenes::addBitmaps},
      {"shapes", 180, 90, scenes::addShapes},
      {"glow", 150, 60, scenes::addGlow},
      {"rich_text", 180, 90, scenes::addRichText},
  };
  for (const Scene& scene : scenes) {
    Runtime runtime;
    auto stage = make<Stage>(scene.width, scene.height);
    scene.build(*stage);
    HeadlessScreen screen(*stage, 0xF0F0F0);
    // Antialiased edges and glyphs may differ a little between library versions; a wrong
    // position, colour or missing object differs by far more.
    testing::expectMatchesReference(screen.renderFrame(), scene.name, 96, 1.5);
  }
}

TEST(ReferenceImages, ComparisonSeesAMovedObject) {
  Runtime runtime;
  auto stage = make<Stage>(180, 60);
  scenes::addBitmaps(*stage);
  HeadlessScreen screen(*stage, 0xF0F0F0);
  Image before = screen.renderFrame().toImage();
  stage->getChildAt(0).setX(12);
  testing::Difference d = testing::compareImages(before, screen.renderFrame().toImage());
  EXPECT_GT(d.maximum, 96);
}

}  // namespace
}  // namespace rt
