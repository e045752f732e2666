// The window: it opens on a display (a virtual X server in CI) and shows the same picture as
// the headless screen. Skipped without a display.
#include "rt/screen/WindowScreen.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "ImageCompare.h"
#include "Scenes.h"
#include "rt/app/Application.h"
#include "rt/display/InputRouter.h"
#include "rt/display/MouseEvent.h"
#include "rt/display/Sprite.h"
#include "rt/loop/Runtime.h"

namespace rt {
namespace {

TEST(WindowScreen, ShowsWhatTheHeadlessScreenDraws) {
  if (!WindowScreen::displayAvailable()) GTEST_SKIP() << "no display";
  Runtime runtime;
  auto stage = make<Stage>(180, 90);
  scenes::addRichText(*stage);
  WindowScreen window(*stage, "kel test", 0xF0F0F0);
  window.attach(runtime);
  runtime.advance(100);
  Image shown = window.readPixels();
  HeadlessScreen headless(*stage, 0xF0F0F0);
  testing::Difference d = testing::compareImages(shown, headless.renderFrame().toImage());
  ASSERT_TRUE(d.sameSize) << shown.width << " x " << shown.height;
  EXPECT_EQ(d.maximum, 0);
}

TEST(WindowScreen, ShowsTheHandCursorOverAButtonModeSprite) {
  if (!WindowScreen::displayAvailable()) GTEST_SKIP() << "no display";
  Runtime runtime;
  auto stage = make<Stage>(100, 100);
  auto button = make<Sprite>();
  button->graphics().beginFill(0xFF0000);
  button->graphics().drawRect(0, 0, 50, 50);
  button->setButtonMode(true);
  stage->addChild(button);
  WindowScreen window(*stage, "kel test");
  window.attach(runtime);
  runtime.advance(100);  // the window's own first events (the desktop's pointer entering it)
  stage->input().pointerMove(10, 10);
  runtime.advance(50);
  EXPECT_TRUE(window.showsHandCursor());
  stage->input().pointerMove(80, 80);
  runtime.advance(50);
  EXPECT_FALSE(window.showsHandCursor());
}

// The window's and the system's background events reach the application object, which pauses
// sound among others.
TEST(WindowScreen, SendsTheApplicationToTheBackgroundAndBack) {
  if (!WindowScreen::displayAvailable()) GTEST_SKIP() << "no display";
  Runtime runtime;
  auto stage = make<Stage>(60, 60);
  WindowScreen window(*stage, "kel test");
  window.attach(runtime);
  runtime.advance(100);
  Application& app = Application::instance();
  ASSERT_TRUE(app.active());
  auto windowEvent = [](SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
  };
  auto appEvent = [](SDL_EventType type) {
    SDL_Event e{};
    e.type = type;
    return e;
  };
  struct Case {
    SDL_Event event;
    bool active;
  };
  for (Case c : {Case{windowEvent(SDL_WINDOWEVENT_MINIMIZED), false},
                 Case{windowEvent(SDL_WINDOWEVENT_RESTORED), true},
                 Case{windowEvent(SDL_WINDOWEVENT_HIDDEN), false},
                 Case{windowEvent(SDL_WINDOWEVENT_SHOWN), true},
                 Case{windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), true},  // still in sight
                 Case{appEvent(SDL_APP_WILLENTERBACKGROUND), false},
                 Case{appEvent(SDL_APP_DIDENTERFOREGROUND), true}}) {
    ASSERT_EQ(SDL_PushEvent(&c.event), 1) << SDL_GetError();
    runtime.advance(100);  // a frame, which takes the window's events
    EXPECT_EQ(app.active(), c.active) << c.event.type << " " << int(c.event.window.event);
  }
}

}  // namespace
}  // namespace rt
