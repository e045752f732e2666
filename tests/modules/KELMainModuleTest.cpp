// The sample main module from the package, loaded from its bytes as the launcher loads it: a
// display container that draws the running game's scene, shows the installed version and the
// welcome file (the storage copy before the package's), and says so in the trace log on stage,
// where it starts its music.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "PackageSupport.h"
#include "kelloader/center/KelUpdateCenter.h"
#include "rt/core/NumberText.h"
#include "rt/core/Trace.h"
#include "rt/display/DisplayObjectContainer.h"
#include "rt/display/Stage.h"
#include "rt/display/TextField.h"
#include "rt/io/File.h"
#include "rt/loop/Runtime.h"
#include "rt/module/ModuleLoader.h"
#include "support/TempDir.h"

namespace rt {
namespace {

using kelloader::center::KelUpdateCenter;
using modulestest::packagePath;

// The content file whose text the main module shows.
constexpr const char* kWelcomeFile = "data/welcome.txt";

struct KELMainModule : ::testing::Test {
  Runtime runtime;
  TraceCapture trace;
  testsupport::TempDir app;
  testsupport::TempDir storage;
  Ref<Module> module;
  Ref<DisplayObjectContainer> root;

  void SetUp() override {
    File::setApplicationDirectoryPath(app.path());
    File::setStorageDirectoryPath(storage.path());
    module =
        ModuleLoader().loadBytes(modulestest::readBytes(packagePath("KELMain.app")), "KELMain.app");
    root = cast<DisplayObjectContainer>(ref(module->root()));
  }
  void TearDown() override {
    root = nullptr;
    module->unload();
  }
  std::string text(const char* name) const {
    auto* field = dynamic_cast<TextField*>(root->getChildByName(name));
    return field ? field->text() : "<no field " + std::string(name) + ">";
  }
};

TEST_F(KELMainModule, RootIsAContainerThatTracesOnceItReachesTheStage) {
  ASSERT_NE(root, nullptr);
  auto stage = make<Stage>(720, 1280);
  EXPECT_FALSE(trace.contains("KELMain running"));
  stage->addChild(root);
  EXPECT_EQ(trace.lines(), (std::vector<std::string>{"KELMain running", "play bgm sound/tune.mp3",
                                                     "播放了BGM 0"}));
  EXPECT_EQ(text("text_title"), "游戏已启动");
  stage->removeChild(*root);
}

TEST_F(KELMainModule, ShowsTheInstalledVersionAndTheNewestWelcomeFile) {
  struct Case {
    const char* what;
    std::optional<std::string> packaged, stored;
    double version;
    std::string shown;
  };
  const Case cases[] = {
      {"no welcome file", std::nullopt, std::nullopt, 1, ""},
      {"the package's copy", "  包内的欢迎词\n", std::nullopt, 1, "包内的欢迎词"},
      {"the downloaded copy first", "包内的欢迎词", "第二版：新的冒险开始了！", 2.5,
       "第二版：新的冒险开始了！"},
  };
  auto stage = make<Stage>(720, 1280);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(app / "data");
    std::filesystem::remove_all(storage / "data");
    if (c.packaged) app.put(kWelcomeFile, *c.packaged);
    if (c.stored) storage.put(kWelcomeFile, *c.stored);
    KelUpdateCenter::getIns()->version = c.version;
    stage->addChild(root);
    EXPECT_EQ(text("text_version"), "内容版本：v" + numberToString(c.version));
    EXPECT_EQ(text("text_welcome"), c.shown);
    stage->removeChild(*root);
  }
}

TEST_F(KELMainModule, DrawsAScene) {
  KelUpdateCenter::getIns()->version = 2;
  storage.put(kWelcomeFile, "欢迎回来，冒险者！");
  auto stage = make<Stage>(720, 1280);
  stage->addChild(root);
  Ref<BitmapData> frame = modulestest::picture(*root);
  modulestest::saveScreenshot(*frame, "main");
  EXPECT_GT(modulestest::colourCount(*frame, 0, 0, 720, 1280, 4), 50u);
  // The title's white text stands inside the card at the top.
  Rectangle white = frame->getColorBoundsRect(0x00FFFFFF, 0x00FFFFFF, true);
  EXPECT_LT(white.top(), 200);
  stage->removeChild(*root);
}

}  // namespace
}  // namespace rt
