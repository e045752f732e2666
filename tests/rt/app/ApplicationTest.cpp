/*
 * Drives the application singleton through its listeners and checks what it announces and when it
 * makes the runtime quit: activation changes, key presses, exit and the older quit command. The
 * fixture gives each test its own runtime, but the singleton outlives them, so teardown undoes
 * what a test left on it. The one case outside the fixture runs with no runtime at all.
 */
#include "rt/app/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rt/app/Keyboard.h"
#include "rt/core/Error.h"
#include "rt/core/KeyboardEvent.h"
#include "rt/loop/Runtime.h"

namespace rt {
namespace {

class ApplicationTest : public ::testing::Test {
 protected:
  // The listeners capture locals of a test body that has already ended. They must go before
  // activate(), which can announce a change and would call them.
  void TearDown() override {
    app.removeAllListeners();
    app.activate();
    Application::clearQuitRequest();
  }
  Runtime runtime;
  Application& app = Application::instance();
};

TEST_F(ApplicationTest, ForegroundAndBackgroundAreAnnouncedOnChangeOnly) {
  std::vector<std::string> seen;
  Fn record = [&](Event& e) { seen.push_back(e.type()); };
  app.addEventListener(Event::ACTIVATE, record);
  app.addEventListener(Event::DEACTIVATE, record);
  EXPECT_TRUE(app.active());
  // Already active, so nothing is recorded; the second deactivate() below is silent for the same
  // reason.
  app.activate();
  app.deactivate();
  app.deactivate();
  EXPECT_FALSE(app.active());
  app.activate();
  EXPECT_EQ(seen, (std::vector<std::string>{"deactivate", "activate"}));
}

TEST_F(ApplicationTest, BackKeyQuitsUnlessItsDefaultIsPrevented) {
  std::vector<uint32_t> codes;
  app.addEventListener(KeyboardEvent::KEY_DOWN,
                       Fn([&](KeyboardEvent& e) { codes.push_back(e.keyCode()); }));
  EXPECT_TRUE(app.keyDown(Keyboard::MENU));
  EXPECT_FALSE(runtime.quitting());
  // keyDown() returns true as long as no listener prevents the default, whether or not the key has
  // one: MENU also gives true but quits nothing.
  EXPECT_TRUE(app.keyDown(Keyboard::BACK));
  EXPECT_TRUE(runtime.quitting());
  EXPECT_EQ(codes, (std::vector<uint32_t>{Keyboard::MENU, Keyboard::BACK}));
}

TEST_F(ApplicationTest, PreventedBackKeyLeavesTheApplicationRunning) {
  app.addEventListener(KeyboardEvent::KEY_DOWN, Fn([](KeyboardEvent& e) { e.preventDefault(); }));
  EXPECT_FALSE(app.keyDown(Keyboard::BACK));
  EXPECT_FALSE(runtime.quitting());
}

TEST_F(ApplicationTest, ExitQuitsTheRuntime) {
  app.exit(3);
  EXPECT_TRUE(runtime.quitting());
}

// A plain TEST, because the fixture would create the runtime that must be absent here.
TEST(ApplicationWithoutRuntime, ExitFailsWhileTheOlderQuitCommandNeverRaises) {
  ASSERT_FALSE(Runtime::exists());
  EXPECT_THROW(Application::instance().exit(), Error);
  EXPECT_NO_THROW(Application::command("quit"));
  EXPECT_TRUE(Application::quitRequested());
  Application::clearQuitRequest();
}

TEST_F(ApplicationTest, QuitCommandEndsTheRunningLoopAndOthersAreIgnored) {
  Application::command("fullscreen");
  EXPECT_FALSE(Application::quitRequested());
  EXPECT_FALSE(runtime.quitting());
  Application::command("quit");
  EXPECT_TRUE(Application::quitRequested());
  EXPECT_TRUE(runtime.quitting());
}

}  // namespace
}  // namespace rt
