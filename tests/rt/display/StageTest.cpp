// The stage: sizes and scale modes, resize, render after invalidate, display states.
#include <gtest/gtest.h>

#include "rt/display/Sprite.h"
#include "rt/display/Stage.h"
#include "rt/loop/Runtime.h"

using namespace rt;

TEST(Stage, SizesFollowTheScaleMode) {
  Runtime runtime;
  auto stage = make<Stage>(720, 1280);
  int resizes = 0;
  stage->addEventListener(Event::RESIZE, [&](Event&) { ++resizes; });
  // The width allows a scale of 1080 / 720 = 1.5 and the height about 1.83. The smaller one is
  // used, and the 2340 - 1920 = 420 left over is split evenly above and below.
  stage->setViewportSize(1080, 2340);
  EXPECT_EQ(resizes, 0);  // scaled: the stage keeps its authored size
  EXPECT_EQ(stage->stageWidth(), 720);
  EXPECT_EQ(stage->contentMatrix(), (Matrix{1.5, 0, 0, 1.5, 0, (2340 - 1920) / 2.0}));
  stage->setAlign(StageAlign::Top);
  EXPECT_EQ(stage->contentMatrix().ty, 0);
  // Without scaling the stage takes on the viewport's size, so switching the mode is itself a
  // resize.
  stage->setScaleMode(StageScaleMode::NoScale);
  EXPECT_EQ(resizes, 1);
  EXPECT_EQ(stage->stageWidth(), 1080);
  EXPECT_EQ(stage->stageHeight(), 2340);
  // Setting the same size again must not send an event.
  stage->setViewportSize(1080, 2340);
  EXPECT_EQ(resizes, 1);
  stage->setViewportSize(800, 600);
  EXPECT_EQ(resizes, 2);
}

TEST(Stage, RenderRunsOnlyAfterInvalidateAndOnlyOnTheStage) {
  Runtime runtime;
  runtime.setFrameRate(10);
  auto stage = make<Stage>(100, 100);
  auto on = make<Sprite>(), off = make<Sprite>();
  stage->addChild(on);
  int onRenders = 0, offRenders = 0;
  on->addEventListener(Event::RENDER, [&](Event&) { ++onRenders; });
  off->addEventListener(Event::RENDER, [&](Event&) { ++offRenders; });
  // A whole frame passes without a render event, since nothing was invalidated.
  runtime.advance(100);
  EXPECT_EQ(onRenders, 0);
  stage->invalidate();
  // Two requests before a frame merge into one event, and the request is used up: three frames
  // pass here and the count is still 1.
  stage->invalidate();
  runtime.advance(300);
  EXPECT_EQ(onRenders, 1);
  EXPECT_EQ(offRenders, 0);
}

TEST(Stage, DisplayStateChangesSendTheFullScreenEvent) {
  Runtime runtime;
  auto stage = make<Stage>(100, 100);
  int events = 0;
  stage->addEventListener(Event::FULLSCREEN, [&](Event&) { ++events; });
  stage->setDisplayState(StageDisplayState::FullScreenInteractive);
  // Repeating the current state is no change, so the two events are for entering and for leaving.
  stage->setDisplayState(StageDisplayState::FullScreenInteractive);
  stage->setDisplayState(StageDisplayState::Normal);
  EXPECT_EQ(events, 2);
}
