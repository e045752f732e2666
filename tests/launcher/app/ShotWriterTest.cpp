// Screenshots written behind the run: completions on the loop in the order taken, failures
// reported, and nothing lost when the run leaves its loop first.
#include "ShotWriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "rt/codec/ImageCodec.h"
#include "rt/gfx/BitmapData.h"
#include "rt/loop/Runtime.h"
#include "support/TempDir.h"

namespace kelloader::app {
namespace {

rt::Ref<rt::BitmapData> filled(uint32_t argb) {
  return rt::make<rt::BitmapData>(6, 4, false, argb);
}

rt::Image readPng(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return rt::decodePng(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
}

TEST(ShotWriter, CompletesOnTheLoopInOrderAndThenReportsIdle) {
  rt::Runtime runtime;
  testsupport::TempDir dir;
  ShotWriter writer(runtime);
  std::vector<std::string> events;
  const auto record = [&](std::string name) {
    return [&events, name](const std::string& error) {
      events.push_back(name + (error.empty() ? "" : " failed"));
    };
  };
  auto frame = filled(0xFF102030);
  const auto glass = rt::make<rt::BitmapData>(6, 4, true, 0x80FF4000);
  writer.write(*frame, (dir / "a.png").string(), record("a"));
  frame->fillRect(frame->rect(), 0xFFFFFFFF);  // the shot keeps the pixels it was given
  writer.write(*frame, (dir / "missing" / "b.png").string(), record("b"));
  writer.write(*glass, (dir / "c.png").string(), record("c"));
  writer.whenIdle([&] { events.push_back("idle"); });
  EXPECT_TRUE(events.empty());  // nothing is announced before the loop turns
  ASSERT_TRUE(runtime.runUntil([&] { return events.size() == 4; }));
  EXPECT_EQ(events, (std::vector<std::string>{"a", "b failed", "c", "idle"}));
  EXPECT_EQ(readPng(dir / "a.png").argb, filled(0xFF102030)->toImage().argb);
  const rt::Image c = readPng(dir / "c.png");
  EXPECT_TRUE(c.transparent);
  EXPECT_EQ(c.argb, glass->toImage().argb);
}

TEST(ShotWriter, FinishWritesWhatIsQueuedWithoutTheLoop) {
  rt::Runtime runtime;
  testsupport::TempDir dir;
  std::vector<std::string> done;
  {
    ShotWriter writer(runtime);
    bool idle = false;
    writer.whenIdle([&] { idle = true; });
    EXPECT_TRUE(idle);  // nothing queued: at once
    for (const char* name : {"x", "y"})
      writer.write(*filled(0xFFFFFFFF), (dir / (std::string(name) + ".png")).string(),
                   [&done, name](const std::string& error) {
                     if (error.empty()) done.push_back(name);
                   });
    writer.finish();
    EXPECT_EQ(done, (std::vector<std::string>{"x", "y"}));
    writer.write(*filled(0xFF000000), (dir / "z.png").string(),
                 [&done](const std::string&) { done.push_back("z"); });
  }
  // Leaving scope finishes the last one too.
  EXPECT_EQ(done, (std::vector<std::string>{"x", "y", "z"}));
  EXPECT_TRUE(std::filesystem::exists(dir / "z.png"));
}

}  // namespace
}  // namespace kelloader::app
