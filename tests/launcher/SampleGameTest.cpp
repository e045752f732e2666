// The sample game end to end, as the demo runs it: the package's content published as version 1,
// version 2 adding an item to the shop's table, the headless launcher updating from v1 to v2 and
// then walking through the town with the demo's own pointer actions (tools/walkthrough.txt), and a
// restart that finds the purse saved. Key screenshots are compared with reference pictures with a
// tolerance for what moves on the real clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "launcher/LauncherFixture.h"
#include "rt/codec/ImageCodec.h"

namespace launchertest {
namespace {

fs::path sourceDir() {
  const char* dir = std::getenv("KEL_SOURCE_DIR");
  return dir && *dir ? fs::path(dir) : fs::path(KEL_SOURCE_DIR);
}

// The part of the screenshot `name` that differs from the reference tests/launcher/reference/
// `name` inside `area` (x, y, w, h): pixels with a channel more than 24 apart, as a fraction of
// the area. With KEL_UPDATE_REFERENCES set, the screenshot becomes the reference.
double differingFraction(const fs::path& shot, const std::string& name, int x0, int y0, int w,
                         int h) {
  const fs::path reference = sourceDir() / "tests/launcher/reference" / name;
  const std::string bytes = readFile(shot);
  if (std::getenv("KEL_UPDATE_REFERENCES")) {
    fs::create_directories(reference.parent_path());
    fs::copy_file(shot, reference, fs::copy_options::overwrite_existing);
    return 0;
  }
  if (!fs::exists(reference) || bytes.empty()) return 1;
  const std::string expectedBytes = readFile(reference);
  rt::Image actual = rt::decodePng(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  rt::Image expected =
      rt::decodePng(std::vector<uint8_t>(expectedBytes.begin(), expectedBytes.end()));
  if (actual.width != expected.width || actual.height != expected.height) return 1;
  size_t differing = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      const size_t i = static_cast<size_t>(y) * actual.width + x;
      for (int shift = 0; shift < 32; shift += 8) {
        const int d = static_cast<int>((actual.argb[i] >> shift) & 0xFF) -
                      static_cast<int>((expected.argb[i] >> shift) & 0xFF);
        if (d > 24 || d < -24) {
          ++differing;
          break;
        }
      }
    }
  return static_cast<double>(differing) / (static_cast<double>(w) * h);
}

class SampleGame : public LauncherFixture {
 protected:
  // The package's modules and pictures with the sample content, as tools/demo.sh publishes them.
  void publishVersions() {
    const fs::path package = packageDir();
    for (const char* file : {"KELMain.app", "ui/kelLoader", "data/gc.jpg"}) {
      fs::create_directories((content.path() / file).parent_path());
      fs::copy_file(package / file, content.path() / file);
    }
    const auto copy = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
    fs::copy(sourceDir() / "modules/package/content", content.path(), copy);
    publish(1);
    fs::copy(sourceDir() / "modules/package/content-v2", content.path(), copy);
    publish(2);
  }
  RunResult walk(const std::string& answers) {
    return launch(answers, {"--actions", (sourceDir() / "tools/walkthrough.txt").string(),
                            "--screenshots", shots().string()});
  }
  fs::path shots() const { return work / "shots"; }
  fs::path shot(const std::string& name) const { return shots() / name; }
  static std::vector<std::string> shotLines(const RunResult& r) {
    std::vector<std::string> out;
    for (const auto& line : r.lines)
      if (line.starts_with("SHOT scene-")) out.push_back(line.substr(5));
    return out;
  }
};

TEST_F(SampleGame, UpdatesToVersionTwoWalksThroughTheTownAndFindsThePurseAfterARestart) {
  publishVersions();
  idleTimeout = "30";
  RunResult first = walk("yes");
  EXPECT_EQ(first.exitCode, 0);
  EXPECT_TRUE(first.hasLine("END main-running"));
  EXPECT_FALSE(first.hasLine("AWAIT timed out: KELMain running"));
  const std::vector<std::string> expectedShots = {
      "scene-02-town.png",       "scene-03-hero-dragged.png", "scene-04-shop-tip.png",
      "scene-05-shop-open.png",  "scene-06-confirm.png",      "scene-07-bought.png",
      "scene-08-shop-closed.png"};
  EXPECT_EQ(shotLines(first), expectedShots);

  const std::string log = trace();
  // The update brought version 2's table, which the shop lists with its new item.
  EXPECT_NE(log.find("【下载完毕】savepath:data/shop.csv"), std::string::npos) << log;
  for (const char* line :
       {"[KELMain] resources loaded 6 failed 0", "[KELMain] purse gold=1000 last=", "play bgm tune",
        "KELMain running", "[KELMain] hero at 520 1160", "[KELMain] shop open items=4",
        "[KELMain] shop chest opened", "[KELMain] asked to buy 1001",
        "[KELMain] bought 1001 木剑 price=90 gold=910"})
    EXPECT_NE(log.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << log;

  // The town and the open shop (its list fixed, the chest and the characters moving), and the
  // message of the purchase over the list with the lowered gold.
  EXPECT_LT(differingFraction(shot("scene-02-town.png"), "town.png", 0, 0, 720, 1280), 0.06);
  EXPECT_LT(differingFraction(shot("scene-05-shop-open.png"), "shop-open.png", 80, 440, 560, 430),
            0.005);
  EXPECT_LT(differingFraction(shot("scene-05-shop-open.png"), "shop-open.png", 0, 0, 720, 1280),
            0.06);
  EXPECT_LT(differingFraction(shot("scene-07-bought.png"), "bought.png", 60, 440, 600, 220), 0.06);
  EXPECT_LT(differingFraction(shot("scene-07-bought.png"), "bought.png", 20, 24, 320, 112), 0.005);

  // The restart: nothing newer to download, the purse as it was saved.
  fs::remove_all(shots());
  fs::remove(traceFile());
  RunResult second = walk("");
  EXPECT_EQ(second.exitCode, 0);
  EXPECT_TRUE(second.questions().empty());
  EXPECT_EQ(shotLines(second), expectedShots);
  const std::string again = trace();
  EXPECT_NE(again.find("[KELMain] purse gold=910 last=木剑\n"), std::string::npos) << again;
  EXPECT_NE(again.find("[KELMain] bought 1001 木剑 price=90 gold=820\n"), std::string::npos);
  // The purse plate shows the saved gold and purchase.
  EXPECT_LT(differingFraction(shot("scene-02-town.png"), "restart-purse.png", 20, 24, 320, 112),
            0.005);
}

TEST_F(SampleGame, ABadActionScriptIsRefusedWithItsLine) {
  content.put("data/a.txt", "a");
  publish(1);
  const fs::path script = work / "bad.txt";
  std::ofstream(script) << "wait 100 start\ntap 10 ten here\n";
  RunResult r = launch("", {"--actions", script.string()});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(readFile(work / "launcher.err").find("line 2: not a number: ten"), std::string::npos)
      << readFile(work / "launcher.err");
}

}  // namespace
}  // namespace launchertest
