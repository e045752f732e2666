// The timeline clips of the ui package from the package's module: made by class name through the
// asset factory, with their named parts, stopping and sending their events at the scripted
// frames, the order of stop and event within a frame, and a contact sheet of their key frames
// compared with the reference picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "PackageSupport.h"
#include "common/view/FF.h"
#include "rt/codec/ImageCodec.h"
#include "rt/core/ClassSpace.h"
#include "rt/core/Event.h"
#include "rt/core/Property.h"
#include "rt/display/MovieClip.h"
#include "rt/display/Stage.h"
#include "rt/loop/Runtime.h"
#include "rt/module/ModuleLoader.h"

namespace rt {
namespace {

constexpr const char* FORGE = "equipMakerPanel_datiemov_294";
// Where the forging clip's artwork puts its labels (checked below against the clip).
constexpr int LOADING = 10;
constexpr int FINISH = 100;
const char* const EVENT_TYPES[] = {"hit", "showTip", "GET", Event::COMPLETE};

struct UiClips : ::testing::Test {
  Runtime runtime;
  Ref<Stage> stage = make<Stage>(720, 1280);
  Ref<Module> module = ModuleLoader().load(modulestest::packagePath("ui/uiClips").string());
  std::vector<Ref<MovieClip>> made;
  std::string events;  // "type@frame " for every event the clips sent

  void SetUp() override { runtime.setFrameRate(50); }
  void TearDown() override {
    while (stage->numChildren() > 0) stage->removeChildAt(0);
    made.clear();
    module->unload();
  }
  // A clip made by the asset factory, its events logged; on the stage unless `offStage`.
  MovieClip& clip(const std::string& name, bool offStage = false) {
    Ref<MovieClip> c = common::view::FF::getMC(name);
    EXPECT_TRUE(c) << name;
    if (!c) throw std::runtime_error("no clip " + name);
    MovieClip* raw = c.get();
    for (const char* type : EVENT_TYPES)
      c->addEventListener(type, [this, raw](Event& e) {
        EXPECT_FALSE(e.bubbles());
        EXPECT_EQ(e.target(), raw);
        events += e.type() + "@" + std::to_string(raw->currentFrame()) + " ";
      });
    if (!offStage) stage->addChild(c);
    made.push_back(c);
    return *c;
  }
  void frames(int n) {
    runtime.advance(20 * n);  // 50 frames per second
  }
};

TEST_F(UiClips, AreMadeByTheirNamesWithTheirNamedParts) {
  struct Case {
    const char* name;
    int lastScriptedFrame;
    std::vector<const char*> parts;
  };
  for (const Case& c :
       {Case{FORGE, 125, {}}, Case{"ui.BattleStartMov", 76, {}},
        Case{"ui.EggBg", 46, {"mc_hole", "mc_star"}}, Case{"ui.GachaRabbit1", 90, {}},
        Case{"ui.GachaRabbit2", 89, {}}, Case{"ui.GachaShow1", 108, {"mc_container"}}}) {
    SCOPED_TRACE(c.name);
    const Class* type = ClassSpace::global().find(c.name);
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->is(ClassKind::MovieClip));
    EXPECT_FALSE(type->isRuntimeClass());
    MovieClip& m = clip(c.name, true);
    EXPECT_GE(m.totalFrames(), c.lastScriptedFrame);
    // A part shown only on later frames is bound from construction all the same.
    for (const char* part : c.parts) {
      Value field = getProperty(Value(ref(&m)), part);
      auto* nested = field.asPtr<MovieClip>();
      ASSERT_NE(nested, nullptr) << part;
      EXPECT_EQ(nested->name(), part);
      m.gotoAndStop(m.totalFrames());
      EXPECT_EQ(m.getChildByName(part), nested) << part;
    }
  }
  // The forging clip's labels stand so that its scripts hold: "loading" before the strike and
  // the jump back, "finish" after it and before the last scripted frame.
  MovieClip& forge = clip(FORGE, true);
  std::string labels;
  for (const FrameLabel& l : forge.currentLabels())
    labels += l.name + "@" + std::to_string(l.frame) + " ";
  EXPECT_EQ(labels,
            "loading@" + std::to_string(LOADING) + " finish@" + std::to_string(FINISH) + " ");
  EXPECT_TRUE(LOADING < 16 && 78 < FINISH && FINISH < 125);
}

// One step of a clip's story: an action by its user, frames played, and what must hold then.
struct Step {
  std::function<void(MovieClip&)> action;
  int frames;
  std::string events;
  int frame;
  bool playing;
};

TEST_F(UiClips, StopAndSendTheirEventsAtTheScriptedFrames) {
  auto play = [](MovieClip& m) { m.play(); };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"ui.BattleStartMov",
       {{nullptr, 51, "showTip@37 ", 52, false},
        {nullptr, 30, "showTip@37 ", 52, false},
        {play, 24, "showTip@37 complete@76 ", 76, false},
        {nullptr, 5, "showTip@37 complete@76 ", 76, false}}},
      {"ui.EggBg",
       {{nullptr, 45, "complete@46 ", 46, false}, {nullptr, 5, "complete@46 ", 46, false}}},
      {"ui.GachaRabbit1", {{nullptr, 89, "complete@90 ", 90, false}}},
      {"ui.GachaRabbit2", {{nullptr, 88, "complete@89 ", 89, false}}},
      // Created and added without a play request: frame 1, nothing sent.
      {"ui.GachaShow1",
       {{nullptr, 100, "", 1, false},
        {play, 84, "GET@85 ", 85, true},
        {nullptr, 23, "GET@85 complete@108 ", 108, false},
        {nullptr, 3, "GET@85 complete@108 ", 108, false}}},
      // The forging clip: the heating stretch loops from "loading" until its user moves it on,
      // then the shine loops from "finish".
      {FORGE,
       {{nullptr, 30, "", 1, false},
        {play, 15, "hit@16 ", 16, true},
        {nullptr, 62, "hit@16 ", LOADING, true},
        {nullptr, 6, "hit@16 hit@16 ", 16, true},
        {[](MovieClip& m) { m.gotoAndPlay(79); }, 46, "hit@16 hit@16 ", FINISH, true},
        {nullptr, 25, "hit@16 hit@16 ", FINISH, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    MovieClip& m = clip(c.name);
    EXPECT_EQ(events, "") << "nothing is sent on creation";
    int n = 0;
    for (const Step& step : c.steps) {
      SCOPED_TRACE("step " + std::to_string(++n));
      if (step.action) step.action(m);
      frames(step.frames);
      EXPECT_EQ(events, step.events);
      EXPECT_EQ(m.currentFrame(), step.frame);
      EXPECT_EQ(m.isPlaying(), step.playing);
    }
  }
}

TEST_F(UiClips, JumpingTheForgingClipToItsStrikeSendsHitOnce) {
  MovieClip& m = clip(FORGE);
  m.gotoAndStop(16);
  m.gotoAndStop(16);
  frames(3);
  EXPECT_EQ(events, "hit@16 ");
  m.gotoAndStop(78);  // its script jumps to "loading" and plays on from there
  EXPECT_EQ(m.currentFrame(), LOADING);
  EXPECT_TRUE(m.isPlaying());
}

TEST_F(UiClips, AStopBeforeTheEventLetsACompletionHandlerRestartTheClip) {
  // EggBg stops, then completes: a handler's play holds. GachaRabbit1 completes, then stops:
  // the stop overrides it.
  struct Case {
    const char* name;
    int lastFrame;
    bool playsOn;
  };
  for (Case c : {Case{"ui.EggBg", 46, true}, Case{"ui.GachaRabbit1", 90, false}}) {
    SCOPED_TRACE(c.name);
    MovieClip& m = clip(c.name);
    MovieClip* raw = &m;
    m.addEventListener(Event::COMPLETE, [raw](Event&) { raw->play(); });
    frames(c.lastFrame - 1);
    EXPECT_EQ(m.currentFrame(), c.lastFrame);
    EXPECT_EQ(m.isPlaying(), c.playsOn);
    frames(1);
    EXPECT_EQ(m.currentFrame(), c.playsOn ? 1 : c.lastFrame);
  }
}

TEST_F(UiClips, ContactSheetOfTheKeyFramesMatchesTheReference) {
  struct Row {
    const char* name;
    int keyFrames[4];
  };
  const Row rows[] = {{FORGE, {1, 16, 60, 110}},
                      {"ui.BattleStartMov", {10, 37, 52, 70}},
                      {"ui.EggBg", {1, 15, 30, 46}},
                      {"ui.GachaRabbit1", {1, 15, 45, 90}},
                      {"ui.GachaRabbit2", {1, 15, 45, 89}},
                      {"ui.GachaShow1", {1, 60, 85, 108}}};
  constexpr int CELL = 120;  // each clip's 240 x 240 box at half size
  auto sheet = make<BitmapData>(4 * CELL, 6 * CELL, false, 0xFF000000);
  for (int row = 0; row < 6; ++row) {
    MovieClip& m = clip(rows[row].name, true);
    for (int column = 0; column < 4; ++column) {
      m.gotoAndStop(rows[row].keyFrames[column]);
      Matrix place = Matrix::scaling(0.5, 0.5);
      place.tx = column * CELL;
      place.ty = row * CELL;
      drawInto(*sheet, m, place);
    }
  }
  modulestest::saveScreenshot(*sheet, "ui-clips-contact-sheet");
  modulestest::expectLooksLikeReference(*sheet, "ui-clips-contact-sheet.png");
}

}  // namespace
}  // namespace rt
