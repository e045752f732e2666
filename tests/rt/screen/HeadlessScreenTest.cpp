// The headless screen: frames of the stage on the virtual clock and PNG screenshots.
#include "rt/screen/HeadlessScreen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "ImageCompare.h"
#include "Scenes.h"
#include "rt/core/Error.h"
#include "rt/loop/Runtime.h"

namespace rt {
namespace {

// Puts small stages behind a HeadlessScreen and checks what comes out: a PNG read back from disk,
// the error for an unwritable path, and the frames drawn as the runtime's clock is advanced. A
// Runtime is constructed first in each test, and the screen is declared after the stage it draws,
// so it is destroyed before it.
TEST(HeadlessScreen, WritesAScreenshotOfTheStage) {
  Runtime runtime;
  auto stage = make<Stage>(120, 80);
  scenes::addShapes(*stage);
  HeadlessScreen screen(*stage, 0x336699);
  // The process id keeps test runs at the same time from overwriting each other's file.
  auto path = std::filesystem::temp_directory_path() /
              ("kel_screenshot_" + std::to_string(::getpid()) + ".png");
  screen.writeScreenshot(path.string());
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  Image shot = decodePng(bytes);
  EXPECT_EQ(shot.width, 120);
  EXPECT_EQ(shot.height, 80);
  // PNG is lossless, so no tolerance is needed. A size mismatch would also leave the maximum at 0,
  // hence the size checks above.
  EXPECT_EQ(testing::compareImages(shot, screen.frame().toImage()).maximum, 0);
  EXPECT_EQ(shot.pixel(119, 79), 0xFF336699u);  // the background
  EXPECT_EQ(shot.pixel(20, 20), 0xFFFFCC00u);   // the yellow rectangle
}

TEST(HeadlessScreen, AScreenshotThatCannotBeWrittenRaisesAnIOError) {
  Runtime runtime;
  auto stage = make<Stage>(10, 10);
  HeadlessScreen screen(*stage);
  EXPECT_THROW(screen.writeScreenshot("/nonexistent-folder/shot.png"), IOError);
  EXPECT_FALSE(std::filesystem::exists("/nonexistent-folder/shot.png.tmp"));
}

TEST(HeadlessScreen, DrawsEveryFrameWhileAttachedAndFollowsTheViewport) {
  Runtime runtime;
  runtime.setFrameRate(10);
  auto stage = make<Stage>(100, 50);
  stage->setScaleMode(StageScaleMode::ShowAll);
  auto shape = make<Shape>();
  shape->graphics().beginFill(0x000000);
  shape->graphics().drawRect(0, 0, 100, 50);
  stage->addChild(shape);
  HeadlessScreen screen(*stage, 0xFFFFFF);
  screen.attach(runtime);
  runtime.advance(1000);
  // Ten frames per second over 1000 ms makes about ten; 9 leaves room for one at the boundary.
  EXPECT_GE(screen.framesDrawn(), 9u);
  EXPECT_EQ(screen.frame().getPixel(50, 25), 0x000000u);

  // A square viewport shows the whole stage centred, with bars above and below.
  stage->setViewportSize(200, 200);
  runtime.advance(100);
  EXPECT_EQ(screen.frame().width(), 200);
  // The scale is min(200/100, 200/50) = 2, so the stage covers y 50..150 and rows 10 and 190 fall
  // in the bars.
  EXPECT_EQ(screen.frame().getPixel(100, 100), 0x000000u);
  EXPECT_EQ(screen.frame().getPixel(100, 10), 0xFFFFFFu);
  EXPECT_EQ(screen.frame().getPixel(100, 190), 0xFFFFFFu);

  screen.detach();
  uint64_t drawn = screen.framesDrawn();
  runtime.advance(1000);
  EXPECT_EQ(screen.framesDrawn(), drawn);
}

}  // namespace
}  // namespace rt
