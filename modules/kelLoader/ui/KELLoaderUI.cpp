/*
 * Composes the loader screen's picture directly in stage coordinates. The constructor adds the
 * panel first, so that it lies behind the title, the content and the two buttons, and gives each
 * part the name it is found by. The button clips bring their own state frames, while this clip
 * itself stays on a single picture.
 */
#include "ui/KELLoaderUI.h"

#include "rt/core/ClassBuilder.h"
#include "rt/display/Artwork.h"
#include "ui/KELLoaderButton.h"

namespace ui {

namespace {

// The panel's box on the stage.
constexpr double PANEL_X = 50;
constexpr double PANEL_Y = 700;
constexpr double PANEL_W = 620;
constexpr double PANEL_H = 440;
// The parts' boxes: title, rule under it, content, then the row of buttons.
constexpr double TITLE_Y = 726;
constexpr double RULE_Y = 792;
constexpr double CONTENT_Y = 810;
constexpr double CONTENT_H = 200;
// The rows are absolute, not offsets from PANEL_Y, so they must move together with the panel. The
// content ends at 810 + 200 = 1010, 20 above the buttons, which end at 1108, inside the panel's
// bottom at 1140.
constexpr double BUTTON_Y = 1030;
constexpr double BUTTON_GAP = 40;

constexpr uint32_t PANEL_FACE = 0xFFF8EC;
constexpr uint32_t PANEL_RIM = 0xC9A46A;
constexpr uint32_t TITLE_COLOR = 0x6B4423;
constexpr uint32_t CONTENT_COLOR = 0x4A4036;

constexpr ButtonPalette YES_COLORS = {{0xF0A030, 0xF7B750, 0xD98A1E, 0xE39A2E, 0xBDB6AC},
                                      {0xB86E12, 0xC27A1C, 0xA05E0C, 0xA86510, 0x8F8880}};
constexpr ButtonPalette NO_COLORS = {{0x5F8DB5, 0x74A1C8, 0x4E7BA2, 0x5682AA, 0xBDB6AC},
                                     {0x3E6689, 0x4A7398, 0x345977, 0x385E80, 0x8F8880}};

// The panel: a soft shadow, a gilded rim around a parchment face, and a rule with a small
// diamond at each end between the title and the content.
void drawPanel(rt::Graphics& g) {
  g.beginFill(0x000000, 0.28);
  g.drawRoundRect(PANEL_X + 4, PANEL_Y + 10, PANEL_W, PANEL_H, 56);
  g.beginFill(PANEL_RIM);
  g.drawRoundRect(PANEL_X, PANEL_Y, PANEL_W, PANEL_H, 56);
  g.beginFill(PANEL_FACE);
  g.drawRoundRect(PANEL_X + 8, PANEL_Y + 8, PANEL_W - 16, PANEL_H - 16, 44);
  g.beginFill(PANEL_RIM, 0.7);
  g.drawRect(132, RULE_Y - 1, 456, 2);
  // Each diamond is centred 8 beyond an end of the rule and reaches 7 to either side: the left one
  // spans 117 to 131, just short of the rule's start at 132.
  for (double cx : {124.0, 596.0}) {
    g.moveTo(cx, RULE_Y - 7);
    g.lineTo(cx + 7, RULE_Y);
    g.lineTo(cx, RULE_Y + 7);
    g.lineTo(cx - 7, RULE_Y);
  }
  g.endFill();
}

rt::Ref<KELLoaderButton> button(const char* name, const char* label, const ButtonPalette& colors,
                                double x) {
  auto b = rt::make<KELLoaderButton>(label, colors);
  b->setName(name);
  b->setX(x);
  b->setY(BUTTON_Y);
  return b;
}

}  // namespace

KELLoaderUI::KELLoaderUI() {
  const double textX = PANEL_X + 30;
  const double textW = PANEL_W - 60;
  addChild(rt::art::shape("panel", drawPanel));
  addChild(rt::art::text("text_title", {textX, TITLE_Y, textW, 52},
                         rt::art::format(32, TITLE_COLOR, true)));
  rt::TextFormat content = rt::art::format(24, CONTENT_COLOR);
  content.leading = 8;
  addChild(rt::art::text("text_content", {textX, CONTENT_Y, textW, CONTENT_H}, content, true));
  // Centres both buttons and their gap on the stage: (720 - 440 - 40) / 2 = 120, so the second
  // starts at 380 and ends at 600.
  const double rowX = (STAGE_WIDTH - 2 * KELLoaderButton::WIDTH - BUTTON_GAP) / 2;
  addChild(button("btn_yes", "确定", YES_COLORS, rowX));
  addChild(button("btn_no", "取消", NO_COLORS, rowX + KELLoaderButton::WIDTH + BUTTON_GAP));
  stop();
}

namespace {
const rt::ClassRegistration registration = rt::describe<KELLoaderUI>().base<rt::MovieClip>();
}

}  // namespace ui
