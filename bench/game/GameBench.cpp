// The sample game's town as a player runs it:
//   G1: the frame time with everything live (ten bitmap clips, the shop open over the mask with a
//       tip and a screen message, the chest clip, background music once the sound centre plays it),
//       headless with drawing on the virtual clock at 60 frames a second, one thread: the median
//       and the 99th percentile against the 16.7 ms budget (goal: at most 25 % of it);
//   G2: the start to the scene's first drawn frame with nothing to update (the launcher against a
//       local nginx, until its screenshot of the built town is written), against the start of an
//       empty program linked against libkel (goal: at most 150 ms more). Best of several rounds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "common/driver/TipDriver.h"
#include "common/system/AppLayer.h"
#include "common/utils/Alert.h"
#include "common/view/FF.h"
#include "launcher/LauncherProcess.h"
#include "rt/core/Trace.h"
#include "rt/display/InputRouter.h"
#include "rt/display/Stage.h"
#include "rt/io/File.h"
#include "rt/loop/Runtime.h"
#include "rt/module/ModuleLoader.h"
#include "rt/screen/HeadlessScreen.h"
#include "support/NginxServer.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

const fs::path BINARY_DIR = KEL_BENCH_BINARY_DIR;
const fs::path SOURCE_DIR = KEL_BENCH_SOURCE_DIR;
constexpr double BUDGET_MS = 1000.0 / 60;
constexpr int FRAMES = 1200;
constexpr int ROUNDS = 5;

std::vector<uint8_t> readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

rt::DisplayObject* find(rt::DisplayObject& from, const std::string& name) {
  auto* container = dynamic_cast<rt::DisplayObjectContainer*>(&from);
  if (!container) return nullptr;
  for (const auto& child : container->children()) {
    if (child->name() == name) return child.get();
    if (rt::DisplayObject* found = find(*child, name)) return found;
  }
  return nullptr;
}

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

void frameTime() {
  testsupport::TempDir storage;
  rt::File::setApplicationDirectoryPath(BINARY_DIR / "package");
  rt::File::setStorageDirectoryPath(storage.path());
  rt::TraceCapture trace;
  rt::Runtime runtime;
  runtime.setFrameRate(60);
  auto stage = rt::make<rt::Stage>(720, 1280);
  rt::HeadlessScreen screen(*stage, 0);
  screen.attach(runtime);
  auto module = rt::ModuleLoader().loadBytes(readBytes(BINARY_DIR / "package" / "KELMain.app"),
                                             "KELMain.app");
  stage->addChild(rt::cast<rt::DisplayObjectContainer>(rt::ref(module->root())));
  if (!runtime.runUntil([&] { return trace.contains("KELMain running"); }, 30000))
    throw std::runtime_error("the town did not start");

  // Ten bitmap clips: the town's six and four more slimes on the square.
  auto& town =
      dynamic_cast<rt::DisplayObjectContainer&>(*find(*common::system::AppLayer::app(), "town"));
  for (int i = 0; i < 4; ++i) {
    auto slime = common::view::FF::getBMC("kelmain.art.Slime", 10);
    slime->setX(120 + 140 * i);
    slime->setY(1240);
    town.addChild(slime);
  }
  rt::DisplayObject& button = *find(*common::system::AppLayer::app(), "btn_shop");
  const rt::Rectangle r = button.getBounds(stage.get());
  stage->input().pointerMove(r.x + r.width / 2, r.y + r.height / 2);
  stage->input().pointerDown(r.x + r.width / 2, r.y + r.height / 2);
  stage->input().pointerUp(r.x + r.width / 2, r.y + r.height / 2);
  runtime.advance(500);
  common::driver::TipDriver::getInstance()->showTip(button);

  std::vector<double> frames;
  frames.reserve(FRAMES);
  for (int i = 0; i < FRAMES; ++i) {
    // A message is always rising: a new one before the last has faded.
    if (i % 90 == 0) common::utils::Alert::showMsg("购买成功：木剑");
    const auto start = std::chrono::steady_clock::now();
    runtime.advance(static_cast<int64_t>(BUDGET_MS + 0.5));
    frames.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  const double median = percentile(frames, 0.5), p99 = percentile(frames, 0.99);
  std::printf(
      "G1 town frame with everything live, %d frames drawn: median %.2f ms (%.1f%% of the %.1f ms "
      "budget), p99 %.2f ms (%.1f%%), %llu frames drawn (goal 25%%)\n",
      FRAMES, median, 100 * median / BUDGET_MS, BUDGET_MS, p99, 100 * p99 / BUDGET_MS,
      static_cast<unsigned long long>(screen.framesDrawn()));
  std::fflush(stdout);
  // Leave without tearing down: the scene's objects live until exit, as in the launcher.
}

double timeUntil(const std::vector<std::string>& args, const std::string& line) {
  launchertest::ChildProcess child(args);
  double at = -1;
  launchertest::RunResult r = child.wait([&](const std::string& l) {
    if (at < 0 && l == line) at = child.elapsedMs();
  });
  if (at < 0) throw std::runtime_error(args[0] + " never printed " + line);
  return at;
}

double best(const std::function<double()>& run) {
  double result = std::numeric_limits<double>::max();
  for (int i = 0; i < ROUNDS; ++i) result = std::min(result, run());
  return result;
}

void startToFirstFrame() {
  testsupport::NginxServer nginx;
  testsupport::TempDir work;
  // The package's own content as version 1: nothing to update.
  const fs::path content = work / "content";
  fs::create_directories(content / "data");
  fs::copy_file(BINARY_DIR / "package" / "data" / "gc.jpg", content / "data" / "gc.jpg");
  if (launchertest::runToEnd({(BINARY_DIR / "tools" / "publish" / "kel-publish").string(),
                              "--content", content.string(), "--out",
                              (nginx.root() / "updateserver" / "android").string(), "--version",
                              "1"}) != 0)
    throw std::runtime_error("kel-publish failed");
  std::ofstream(work / "first.txt") << "await 30000 KELMain running\nwait 0 first\n";
  const std::vector<std::string> args = {(BINARY_DIR / "bin" / "kel-launcher").string(),
                                         "--package",
                                         (BINARY_DIR / "package").string(),
                                         "--storage",
                                         (work / "storage").string(),
                                         "--server",
                                         nginx.url("/"),
                                         "--headless",
                                         "--screenshots",
                                         (work / "shots").string(),
                                         "--actions",
                                         (work / "first.txt").string(),
                                         "--run",
                                         "0"};
  const double emptyMs = best([] {
    launchertest::ChildProcess child({KEL_EMPTY_PROGRAM});
    child.wait();
    return child.elapsedMs();
  });
  const double builtMs = best([&] { return timeUntil(args, "ACTION 2 wait first"); });
  const double drawnMs = best([&] { return timeUntil(args, "SHOT scene-02-first.png"); });
  std::printf(
      "G2 start to the town's first drawn frame, nothing to update: %.1f ms (the scene built at "
      "%.1f ms), empty program on libkel %.1f ms, %.1f ms beyond (goal 150 ms beyond)\n",
      drawnMs, builtMs, emptyMs, drawnMs - emptyMs);
}

}  // namespace

int main() {
  startToFirstFrame();
  frameTime();
  std::_Exit(0);
}
