// 1,000 timeline clips of the ui package playing at 60 frames per second with their frame
// scripts, against the same clips with those scripts removed. In both runs a frame hook plays on
// every clip that stopped, so both play every frame and the difference is the scripts' work.
#include <cstdio>
#include <filesystem>
#include <vector>

#include "rt/core/ClassSpace.h"
#include "rt/display/MovieClip.h"
#include "rt/display/Stage.h"
#include "rt/loop/Runtime.h"
#include "rt/module/ModuleLoader.h"
#include "support/SideBySide.h"

namespace {

constexpr int CLIPS = 1000;
constexpr int FRAMES = 600;

struct Kind {
  const char* name;
  std::vector<int> scriptedFrames;
};
const Kind KINDS[] = {{"equipMakerPanel_datiemov_294", {1, 16, 78, 125}},
                      {"ui.BattleStartMov", {37, 52, 76}},
                      {"ui.EggBg", {46}},
                      {"ui.GachaRabbit1", {90}},
                      {"ui.GachaRabbit2", {89}},
                      {"ui.GachaShow1", {1, 85, 108}}};

// Plays FRAMES frames of CLIPS clips on a fresh stage.
void playClips(bool scripted) {
  rt::Runtime runtime;
  runtime.setFrameRate(60);
  auto stage = rt::make<rt::Stage>(720, 1280);
  std::vector<rt::Ref<rt::MovieClip>> clips;
  for (int i = 0; i < CLIPS; ++i) {
    const Kind& kind = KINDS[i % 6];
    auto clip = rt::cast<rt::MovieClip>(rt::ClassSpace::global().create(kind.name));
    if (!scripted)
      for (int frame : kind.scriptedFrames) clip->addFrameScript(frame, nullptr);
    clip->play();
    stage->addChild(clip);
    clips.push_back(clip);
  }
  runtime.addFrameHook(rt::Runtime::FramePhase::ExitFrame, [&] {
    for (const auto& clip : clips)
      if (!clip->isPlaying()) clip->play();
  });
  runtime.advance(FRAMES * 1000 / 60);
  bench::keep(clips.front()->currentFrame());
}

}  // namespace

int main() {
  auto module =
      rt::ModuleLoader().load((std::filesystem::path(KEL_PACKAGE_DIR) / "ui" / "uiClips").string());
  std::printf("%d clips, %d frames at 60 frames per second\n", CLIPS, FRAMES);
  auto c = bench::compare(
      "clips with their frame scripts", [] { playClips(true); }, "the same clips without scripts",
      [] { playClips(false); }, 5, "<= 1.3x");
  module->unload();
  return c.ratio() > 0 ? 0 : 1;
}
