/*
 * Checks device detection, the event names that depend on it, the handling of activation and
 * hardware keys, quitting, and the opening of addresses. Detection is cached in static fields of
 * MobiTools, so device() clears them to make the next question detect afresh. The lifecycle tests
 * set hooks that write to a log, start the tools and then add a key listener of their own; the log
 * shows which hook ran and whether the event travelled on. Quitting is tried both with a Runtime
 * and without one.
 */
#include "common/utils/MobiTools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/event/MobiEvent.h"
#include "common/utils/Browser.h"
#include "rt/app/Application.h"
#include "rt/app/Keyboard.h"
#include "rt/app/Multitouch.h"
#include "rt/app/SystemInfo.h"
#include "rt/app/UrlOpener.h"
#include "rt/core/KeyboardEvent.h"
#include "rt/loop/Runtime.h"
#include "vfw/utils/core/Singleton.h"

namespace common::utils {
namespace {

// Forgets the detection and plays a device with the given operating-system description.
class DeviceTest : public ::testing::Test {
 protected:
  // Keeps the real system description, which the destructor puts back so that later tests see the
  // actual machine.
  DeviceTest() : machineOs(rt::SystemInfo::os()) {}
  ~DeviceTest() override {
    rt::SystemInfo::setOs(machineOs);
    device("");
  }
  // An empty description leaves the system setting alone and only resets the detection and the
  // input mode.
  static void device(const std::string& os) {
    if (!os.empty()) rt::SystemInfo::setOs(os);
    MobiTools::platformsString = "";
    // -1 stands for undecided; detection replaces it, with 1 for a mobile device.
    MobiTools::_isMobi = -1;
    rt::Multitouch::setInputMode(rt::Multitouch::GESTURE);
  }
  std::string machineOs;
};

TEST_F(DeviceTest, DetectsThePlatformFromTheSystemDescriptionOnce) {
  struct Case {
    const char* os;
    const char* platform;
    bool mobi;
  };
  // Matching is case-sensitive, as "linux 5.0" counts as a pc. "Mac OS" must not be taken for ios
  // either.
  const Case cases[] = {{"Windows 10", "pc", false},     {"Linux 3.4.67", "android", true},
                        {"iPhone OS 17.0", "ios", true}, {"iOS 12", "ios", true},
                        {"Mac OS 10.15.7", "pc", false}, {"linux 5.0", "pc", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.os);
    device(c.os);
    EXPECT_EQ(MobiTools::getProtable(), c.platform);
    EXPECT_EQ(MobiTools::isMobi(), c.mobi);
    // Detecting a mobile device switches the input mode to touchPoint; on a pc it keeps the
    // gesture mode set by device().
    EXPECT_EQ(rt::Multitouch::inputMode(), c.mobi ? "touchPoint" : "gesture");
  }
  device("Linux 3.4");
  EXPECT_TRUE(MobiTools::isMobi());
  // The system changes here without clearing the cache, so the answers must still be those for
  // Linux.
  rt::SystemInfo::setOs("Windows 7");
  rt::Multitouch::setInputMode(rt::Multitouch::GESTURE);
  EXPECT_TRUE(MobiTools::isMobi()) << "decided once";
  EXPECT_EQ(MobiTools::getProtable(), "android");
  EXPECT_EQ(rt::Multitouch::inputMode(), "gesture") << "later answers leave the input mode alone";
}

TEST_F(DeviceTest, EventTypesFollowTheDeviceAndTheFirstUseDecides) {
  device("Linux 4.9");
  // Nothing has asked for the platform yet, so asking for an event name must trigger the detection
  // itself.
  EXPECT_STREQ(common::event::MobiEvent::CLICK(), "touchTap");
  EXPECT_EQ(MobiTools::_isMobi, 1);
  EXPECT_STREQ(common::event::MobiEvent::MOUSE_DOWN(), "touchBegin");
  EXPECT_STREQ(common::event::MobiEvent::MOUSE_UP(), "touchEnd");
  EXPECT_STREQ(common::event::MobiEvent::MOUSE_MOVE(), "touchMove");
  device("Windows 10");
  EXPECT_STREQ(common::event::MobiEvent::CLICK(), "click");
  EXPECT_STREQ(common::event::MobiEvent::MOUSE_DOWN(), "mouseDown");
  EXPECT_STREQ(common::event::MobiEvent::MOUSE_UP(), "mouseUp");
  EXPECT_STREQ(common::event::MobiEvent::MOUSE_MOVE(), "mouseMove");
}

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tools = MobiTools::getIns();
    tools->onBackFun = [this] { log.push_back("back"); };
    tools->onMenuFun = [this] { log.push_back("menu"); };
    tools->onActioveteFun = [this] { log.push_back("activate"); };
    tools->onDeactivateFun = [this] { log.push_back("deactivate"); };
    tools->startup();
    // Added after startup on purpose: the tools' listener runs first and can stop the event, in
    // which case no "later" entry is logged.
    app.addEventListener(rt::KeyboardEvent::KEY_DOWN, later);
  }
  // The listeners go first, so that activating the shared application again does not call hooks of
  // a finished test. The application outlives the fixture, hence the reset of its state and of any
  // quit request.
  void TearDown() override {
    app.removeAllListeners();
    app.activate();
    rt::Application::clearQuitRequest();
    vfw::utils::core::Singleton::removeAll();
  }
  rt::Runtime runtime;
  rt::Application& app = rt::Application::instance();
  rt::Ref<MobiTools> tools;
  std::vector<std::string> log;
  // A listener registered after the tools' own.
  rt::Fn later = [this](rt::KeyboardEvent& e) {
    log.push_back("later " + std::to_string(e.keyCode()));
  };
};

TEST_F(LifecycleTest, InTheForegroundKeysStopAndTheHardwareKeysNeverCloseTheApplication) {
  struct Case {
    uint32_t key;
    bool prevented;
    std::vector<std::string> log;
  };
  // HOME is prevented but has no hook, so its log is empty. Key 65 keeps its default action, yet
  // the log is empty too, because even ordinary keys are stopped before the later listener.
  const Case cases[] = {{rt::Keyboard::BACK, true, {"back"}},
                        {rt::Keyboard::MENU, true, {"menu"}},
                        {rt::Keyboard::HOME, true, {}},
                        {65, false, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    log.clear();
    // keyDown returns true when the default action was not prevented, which is why the expectation
    // is negated.
    EXPECT_EQ(app.keyDown(c.key), !c.prevented);
    EXPECT_EQ(log, c.log);
  }
  EXPECT_FALSE(runtime.quitting());
  tools->onBackFun = nullptr;
  EXPECT_FALSE(app.keyDown(rt::Keyboard::BACK)) << "a missing hook is skipped";
  EXPECT_FALSE(runtime.quitting());
}

TEST_F(LifecycleTest, InTheBackgroundKeysPassUntouched) {
  app.deactivate();
  EXPECT_FALSE(tools->activity);
  EXPECT_TRUE(app.keyDown(rt::Keyboard::BACK));
  // There is no "back" entry, and the later listener does receive the key: in the background the
  // tools neither call the hook nor stop the event.
  EXPECT_EQ(log, (std::vector<std::string>{"deactivate", "later 16777238"}));
  EXPECT_TRUE(runtime.quitting()) << "the back key keeps its default action";
  app.activate();
  EXPECT_TRUE(tools->activity);
  EXPECT_EQ(log.back(), "activate");
}

TEST_F(LifecycleTest, ExitQuitsAndFallsBackToTheQuitCommandWithoutRaising) {
  tools->exit();
  EXPECT_TRUE(runtime.quitting());
  // With a Runtime present, exit ends the loop directly and the quit command is not needed.
  EXPECT_FALSE(rt::Application::quitRequested());
}

// Uses no fixture, because LifecycleTest holds a Runtime and this case depends on there being
// none.
TEST(MobiToolsExit, WithoutARuntimeTheQuitCommandIsIssued) {
  ASSERT_FALSE(rt::Runtime::exists());
  auto tools = MobiTools::getIns();
  EXPECT_NO_THROW(tools->exit());
  EXPECT_TRUE(rt::Application::quitRequested());
  // The request is static state and would otherwise still be set for later tests.
  rt::Application::clearQuitRequest();
  vfw::utils::core::Singleton::removeAll();
}

TEST(Browser, PassesTheAddressToTheOpenerAsData) {
  // Keeps each address and target handed to the opener, so they can be compared unaltered,
  // including the shell characters.
  rt::UrlOpener::Recorder recorder;
  Browser::gotoPage("http://host.test/p?a=1&b=$(id);x");
  Browser::gotoPage("http://host.test/", "_self");
  // Native paths get backslashes in place of slashes, while the space in the folder name is kept.
  // The target defaults to "_blank".
  Browser::gotoNativePath("C:/games/my game/readme.txt");
  using Opened = rt::UrlOpener::Recorder::Opened;
  EXPECT_EQ(recorder.opened(), (std::vector<Opened>{{"http://host.test/p?a=1&b=$(id);x", "_blank"},
                                                    {"http://host.test/", "_self"},
                                                    {"C:\\games\\my game\\readme.txt", "_blank"}}));
}

}  // namespace
}  // namespace common::utils
