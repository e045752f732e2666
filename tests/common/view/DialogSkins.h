// Dialog skins of the tests' own, registered by class name, and a stage with the pop-up stack on
// which the dialogs take their skins from them. Every skin is a 400 × 200 card at the origin with
// a title and a content field; the buttons are 5-frame clips with a label, 150 × 50, on the card's
// lower edge. The light buttons of "test.LightDialogSkin" lie hidden under the plain ones.
#pragma once

#include <string>

#include "common/center/PopStage.h"
#include "common/utils/SysSetting.h"
#include "common/view/YesNoPanel.h"
#include "rt/core/ClassBuilder.h"
#include "rt/display/Artwork.h"
#include "rt/display/InputRouter.h"
#include "rt/display/MovieClip.h"
#include "vfw/utils/Oncer.h"

namespace common::testing {

inline rt::Ref<rt::MovieClip> dialogButton(const std::string& name, double x, uint32_t color) {
  auto clip = rt::make<rt::MovieClip>();
  clip->setName(name);
  clip->setTotalFrames(5);
  for (int f = 1; f <= 5; ++f)
    clip->addTimelineChild(rt::art::shape("face",
                                          [=](rt::Graphics& g) {
                                            g.beginFill(f == 3 ? color / 2 : color);
                                            g.drawRoundRect(0, 0, 150, 50, 16);
                                          }),
                           f, f);
  clip->addTimelineChild(
      rt::art::text("text_text", {0, 10, 150, 30}, rt::art::format(20, 0xFFFFFF, true)), 1, 5);
  clip->gotoAndStop(1);
  clip->setX(x);
  clip->setY(140);
  return clip;
}

class DialogSkin : public rt::MovieClip {
 public:
  DialogSkin(bool yes, bool no, bool light = false) {
    addChild(rt::art::shape("card", [](rt::Graphics& g) {
      g.beginFill(0xF4EBDD);
      g.drawRoundRect(0, 0, 400, 200, 20);
    }));
    addChild(rt::art::text("text_title", {20, 10, 360, 36}, rt::art::format(24, 0x553311, true)));
    addChild(rt::art::text("text_content", {20, 56, 360, 70}, rt::art::format(20, 0x333333)));
    auto add = [&](const std::string& name, double x, uint32_t color, bool hidden) {
      rt::Ref<rt::MovieClip> button = dialogButton(name, x, color);
      button->setVisible(!hidden);
      addChild(button);
    };
    if (light && yes) add("lbtn_yes", 30, 0xE0A030, true);
    if (light && no) add("lbtn_no", 220, 0x5080B0, true);
    if (yes) add("btn_yes", no ? 30 : 125, 0xD08020, false);
    if (no) add("btn_no", 220, 0x406090, false);
    stop();
  }
};

struct YesNoDialogSkin : DialogSkin {
  YesNoDialogSkin() : DialogSkin(true, true) {}
};
struct YesDialogSkin : DialogSkin {
  YesDialogSkin() : DialogSkin(true, false) {}
};
struct LightDialogSkin : DialogSkin {
  LightDialogSkin() : DialogSkin(true, true, true) {}
};
struct NoButtonDialogSkin : DialogSkin {
  NoButtonDialogSkin() : DialogSkin(true, false) { removeChild(*getChildByName("btn_yes")); }
};

inline const rt::ClassRegistration yesNoSkin =
    rt::describe<YesNoDialogSkin>("test.YesNoDialogSkin").base<rt::MovieClip>();
inline const rt::ClassRegistration yesSkin =
    rt::describe<YesDialogSkin>("test.YesDialogSkin").base<rt::MovieClip>();
inline const rt::ClassRegistration lightSkin =
    rt::describe<LightDialogSkin>("test.LightDialogSkin").base<rt::MovieClip>();
inline const rt::ClassRegistration noButtonSkin =
    rt::describe<NoButtonDialogSkin>("test.NoButtonDialogSkin").base<rt::MovieClip>();

// Counts calls of a callback and records their order in a shared log.
struct Calls {
  std::vector<std::string> log;
  rt::Fn record(const std::string& what) {
    return [this, what] { log.push_back(what); };
  }
};

class DialogStage : public PopStage {
 protected:
  DialogStage() {
    utils::SysSetting::baseYesNoPanel = "test.YesNoDialogSkin";
    utils::SysSetting::baseYesPanel = "test.YesDialogSkin";
  }
  ~DialogStage() override {
    layer->removeChildren();
    utils::SysSetting::baseYesNoPanel = "skin.YesNoPanelUI";
    utils::SysSetting::baseYesPanel = "skin.YesPanelUI";
    view::YesNoPanel::panelCount = 0;
  }

  // A pointer press and release at the centre of the object, through the stage's input.
  void click(const rt::DisplayObject& object) {
    const rt::Rectangle box = object.getBounds(stage.get());
    const double x = box.x + box.width / 2, y = box.y + box.height / 2;
    stage->input().pointerMove(x, y);
    stage->input().pointerDown(x, y);
    stage->input().pointerUp(x, y);
  }
  void key(uint32_t code) { stage->input().keyDown(code); }
  // One frame pass (the deferred calls of the frame run in it).
  void frame() { advance(20); }
};

}  // namespace common::testing
