// The application's path: the real clock, a window, and the system's sound device (OpenAL's null
// output under the virtual X server of CI). Sound plays, completes and closes with the window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

#include "AudioTestSupport.h"
#include "rt/app/Application.h"
#include "rt/display/Stage.h"
#include "rt/loop/Runtime.h"
#include "rt/screen/WindowScreen.h"

namespace rt {
namespace {

TEST(SystemDevice, PlaysToCompletionBesideTheWindowAndCloses) {
  if (!WindowScreen::displayAvailable()) GTEST_SKIP() << "no display";
  Runtime runtime(Runtime::Clock::Real);
  auto stage = make<Stage>(64, 64);
  WindowScreen window(*stage, "kel sound test");
  window.attach(runtime);
  AudioEngine& engine = runtime.service<AudioEngine>();
  const char* drivers = std::getenv("ALSOFT_DRIVERS");
  if (drivers && std::string_view(drivers) == "null") {
    EXPECT_FALSE(engine.loopback());
  }
  ASSERT_TRUE(engine.ready());

  auto channel = test::toneSound(60)->play(0, 2);
  ASSERT_TRUE(channel);
  bool complete = false;
  channel->addEventListener(SoundChannel::SOUND_COMPLETE, Fn([&](Event&) { complete = true; }));
  Application::instance().deactivate();
  Application::instance().activate();
  EXPECT_TRUE(runtime.runUntil([&] { return complete; }, 5000));
  EXPECT_EQ(engine.voices(), 0u);
  window.detach();
}

}  // namespace
}  // namespace rt
