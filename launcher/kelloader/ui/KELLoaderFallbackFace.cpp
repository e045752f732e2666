#include "kelloader/ui/KELLoaderFallbackFace.h"

#include <array>
#include <cstdint>

#include "rt/display/Artwork.h"

namespace kelloader::ui {

namespace {

constexpr double PANEL_X = 50, PANEL_Y = 700, PANEL_W = 620, PANEL_H = 440;
constexpr double BUTTON_W = 220, BUTTON_H = 72, BUTTON_Y = 1030, BUTTON_GAP = 40;

// Face colours of the states normal, hover, down, selected and disabled.
using StateColors = std::array<uint32_t, 5>;
constexpr StateColors YES_FACE = {0xF0A030, 0xF7B750, 0xD98A1E, 0xE39A2E, 0xBDB6AC};
constexpr StateColors NO_FACE = {0x5F8DB5, 0x74A1C8, 0x4E7BA2, 0x5682AA, 0xBDB6AC};

rt::Ref<rt::MovieClip> button(const char* name, const char* label, const StateColors& face,
                              double x) {
  auto clip = rt::make<rt::MovieClip>();
  clip->setName(name);
  clip->setTotalFrames(5);
  for (int frame = 1; frame <= 5; ++frame) {
    const uint32_t color = face[frame - 1];
    clip->addTimelineChild(rt::art::shape("face",
                                          [color](rt::Graphics& g) {
                                            g.beginFill(color);
                                            g.drawRoundRect(0, 0, BUTTON_W, BUTTON_H, 36);
                                          }),
                           frame, frame);
  }
  auto text =
      rt::art::text("text_text", {0, 14, BUTTON_W, 44}, rt::art::format(30, 0xFFFFFF, true));
  text->setText(label);
  clip->addTimelineChild(text, 1, 5);
  clip->gotoAndStop(1);
  clip->setX(x);
  clip->setY(BUTTON_Y);
  return clip;
}

}  // namespace

rt::Ref<rt::MovieClip> makeFallbackFace() {
  auto face = rt::make<rt::MovieClip>();
  face->addChild(rt::art::shape("panel", [](rt::Graphics& g) {
    g.beginFill(0xC9A46A);
    g.drawRoundRect(PANEL_X, PANEL_Y, PANEL_W, PANEL_H, 56);
    g.beginFill(0xFFF8EC);
    g.drawRoundRect(PANEL_X + 8, PANEL_Y + 8, PANEL_W - 16, PANEL_H - 16, 44);
  }));
  const double textX = PANEL_X + 30, textW = PANEL_W - 60;
  face->addChild(
      rt::art::text("text_title", {textX, 726, textW, 52}, rt::art::format(32, 0x6B4423, true)));
  face->addChild(
      rt::art::text("text_content", {textX, 810, textW, 200}, rt::art::format(24, 0x4A4036), true));
  const double rowX = (720 - 2 * BUTTON_W - BUTTON_GAP) / 2;
  face->addChild(button("btn_yes", "确定", YES_FACE, rowX));
  face->addChild(button("btn_no", "取消", NO_FACE, rowX + BUTTON_W + BUTTON_GAP));
  return face;
}

}  // namespace kelloader::ui
