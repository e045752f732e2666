/*
 * Checks services that keep process-wide settings: the machine description, the multitouch mode
 * and the handler that opens URLs. Since these settings outlast a test, the cases put back what
 * later ones rely on. The desktop opener is tested for real, by placing a script named xdg-open on
 * PATH and reading back the arguments it received.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "rt/app/Multitouch.h"
#include "rt/app/SystemInfo.h"
#include "rt/app/UrlOpener.h"
#include "rt/core/Error.h"
#include "rt/core/Trace.h"
#include "rt/loop/Runtime.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

TEST(SystemInfo, DescribesTheMachineUntilSet) {
  const std::string machine = SystemInfo::os();
  EXPECT_EQ(machine.rfind("Desktop Linux ", 0), 0u) << machine;  // not taken for a phone
  EXPECT_GT(SystemInfo::screenResolutionX(), 0);
  EXPECT_GT(SystemInfo::screenResolutionY(), 0);
  // From here the set values replace the detected ones. The rejected width of 0 below must leave
  // the earlier 1080 in place.
  SystemInfo::setOs("iPhone OS 17.0");
  SystemInfo::setScreenResolution(1080, 2340);
  EXPECT_EQ(SystemInfo::os(), "iPhone OS 17.0");
  EXPECT_EQ(SystemInfo::screenResolutionX(), 1080);
  EXPECT_EQ(SystemInfo::screenResolutionY(), 2340);
  EXPECT_THROW(SystemInfo::setScreenResolution(0, 10), ArgumentError);
  EXPECT_EQ(SystemInfo::screenResolutionX(), 1080);
  SystemInfo::setOs(machine);
}

TEST(Multitouch, AcceptsOnlyTheThreeModes) {
  EXPECT_EQ(Multitouch::inputMode(), Multitouch::GESTURE);
  Multitouch::setInputMode(Multitouch::TOUCH_POINT);
  EXPECT_EQ(Multitouch::inputMode(), "touchPoint");
  // The match is case-sensitive: "touchpoint" differs from "touchPoint" only in one letter, and
  // its refusal keeps the mode set before.
  EXPECT_THROW(Multitouch::setInputMode("touchpoint"), ArgumentError);
  EXPECT_EQ(Multitouch::inputMode(), "touchPoint");
  Multitouch::setInputMode(Multitouch::GESTURE);
}

TEST(UrlOpener, RecorderKeepsRequestsAndRestoresThePreviousHandler) {
  std::vector<std::string> outer;
  // This handler captures the local `outer` by reference, so the previous one has to be back
  // before the test returns.
  UrlOpener::Handler previous = UrlOpener::setHandler(
      [&](const std::string& url, const std::string&) { outer.push_back(url); });
  {
    UrlOpener::Recorder recorder;
    UrlOpener::open("http://a.test/x");
    UrlOpener::open("http://b.test/", "_self");
    EXPECT_EQ(recorder.opened(), (std::vector<UrlOpener::Recorder::Opened>{
                                     {"http://a.test/x", "_blank"}, {"http://b.test/", "_self"}}));
  }
  // The recorder's scope has ended, so this request reaches the outer handler. That `outer` holds
  // only this URL also shows that the recorder kept its two requests to itself.
  UrlOpener::open("http://c.test/");
  EXPECT_EQ(outer, std::vector<std::string>{"http://c.test/"});
  UrlOpener::setHandler(previous);
}

// A stand-in for xdg-open, first on PATH, that writes its argument count and arguments to a file.
class DesktopOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("kel-opener-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path script = dir / "xdg-open";
    // The script writes to args.tmp and then renames it to args. The test waits for args to exist,
    // so it can never read a half-written file.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \""
                          << (dir / "args.tmp").string() << "\"\nmv \""
                          << (dir / "args.tmp").string() << "\" \"" << (dir / "args").string()
                          << "\"\n";
    fs::permissions(script, fs::perms::owner_all);
    // Saved for TearDown, as the environment belongs to the whole process. The directory goes in
    // front of the old PATH, so the script is found before an installed xdg-open while printf and
    // mv still resolve.
    oldPath = std::getenv("PATH");
    ::setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
  }
  void TearDown() override {
    ::setenv("PATH", oldPath.c_str(), 1);
    fs::remove_all(dir);
  }
  fs::path dir;
  std::string oldPath;
};

TEST_F(DesktopOpenerTest, PassesTheUrlAsOneArgumentThatNoShellReads) {
  Runtime runtime;
  // The text is full of characters a shell would act on: a space, a semicolon, quotes, $( ) and
  // backticks. If a shell parsed it, touch would create the file "owned".
  const std::string url =
      "http://x.test/a b;touch \"" + (dir / "owned").string() + "\" $(id) `id` &q='1'";
  UrlOpener::openOnDesktop(url, "_blank");
  // The opener runs as a separate process, so its output has to be waited for.
  ASSERT_TRUE(runtime.runUntil([&] { return fs::exists(dir / "args"); }, 10000));
  std::ifstream in(dir / "args");
  std::stringstream text;
  text << in.rdbuf();
  // The first line is the argument count: 1 means the space did not split the URL, and the second
  // line is the URL unchanged.
  EXPECT_EQ(text.str(), "1\n" + url + "\n");
  EXPECT_FALSE(fs::exists(dir / "owned"));
}

TEST_F(DesktopOpenerTest, AMissingOpenerIsTracedNotRaised) {
  ::setenv("PATH", dir.string().c_str(), 1);
  // PATH now names this directory alone, so with the script removed even a machine that has
  // xdg-open installed cannot find one.
  fs::remove(dir / "xdg-open");
  TraceCapture capture;
  EXPECT_NO_THROW(UrlOpener::openOnDesktop("http://x.test/", "_blank"));
  EXPECT_TRUE(capture.contains("[UrlOpener] cannot start xdg-open:"));
}

}  // namespace
}  // namespace rt
