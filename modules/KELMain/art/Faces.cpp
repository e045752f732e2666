// The artwork of the town's controls and panels, made by class name: the town backdrop, the two
// button faces (five state frames under the label "text_text"), the purse plate, the shop panel
// and one row of the shop's list. The code binds their named parts.
#include <array>
#include <string>

#include "art/Scenery.h"
#include "rt/core/ClassBuilder.h"
#include "rt/display/Artwork.h"
#include "rt/display/MovieClip.h"

namespace kelmain::art {

namespace {

constexpr std::array<const char*, 5> STATES = {"normal", "hover", "down", "selected", "disabled"};
constexpr std::array<uint32_t, 5> FACE = {0x3E8E5A, 0x4FA56B, 0x2F7448, 0x357E51, 0xA9A39A};
constexpr std::array<uint32_t, 5> LIP = {0x245C38, 0x2C6A42, 0x1E4C2F, 0x225634, 0x7F7A72};
constexpr double LIP_HEIGHT = 6;
constexpr uint32_t CARD_FACE = 0xFFF8EC;
constexpr uint32_t CARD_RIM = 0xC9A46A;
constexpr uint32_t TITLE_COLOR = 0x6B4423;
constexpr uint32_t TEXT_COLOR = 0x4A4036;

// A button face of w × h with one frame per state; the label is written by the code.
void buildButton(rt::MovieClip& clip, double w, double h, double textSize) {
  const int frames = static_cast<int>(STATES.size());
  clip.setTotalFrames(frames);
  for (int f = 1; f <= frames; ++f) {
    clip.addFrameLabel(f, STATES[f - 1]);
    clip.addTimelineChild(rt::art::shape(STATES[f - 1],
                                         [&](rt::Graphics& g) {
                                           const double sink = f == 3 ? LIP_HEIGHT / 2 : 0;
                                           g.beginFill(LIP[f - 1]);
                                           g.drawRoundRect(0, LIP_HEIGHT, w, h - LIP_HEIGHT, h / 2);
                                           g.beginFill(FACE[f - 1]);
                                           g.drawRoundRect(0, sink, w, h - LIP_HEIGHT, h / 2);
                                           g.beginFill(0xFFFFFF, 0.18);
                                           g.drawRoundRect(8, sink + 4, w - 16, h / 2 - 8, h / 3);
                                           g.endFill();
                                         }),
                          f, f);
  }
  const double textHeight = textSize * 1.5;
  clip.addTimelineChild(
      rt::art::text("text_text", {0, (h - LIP_HEIGHT - textHeight) / 2, w, textHeight},
                    rt::art::format(textSize, 0xFFFFFF, true)),
      1, frames);
  clip.stop();
}

// A parchment card of w × h with a gilded rim.
rt::Ref<rt::Shape> card(const std::string& name, double w, double h) {
  return rt::art::shape(name, [w, h](rt::Graphics& g) {
    g.beginFill(0x000000, 0.25);
    g.drawRoundRect(4, 10, w, h, 40);
    g.beginFill(CARD_RIM);
    g.drawRoundRect(0, 0, w, h, 40);
    g.beginFill(CARD_FACE);
    g.drawRoundRect(8, 8, w - 16, h - 16, 32);
    g.endFill();
  });
}

// An empty marker where the code puts something of its own.
rt::Ref<rt::Shape> point(const std::string& name, double x, double y) {
  return rt::art::shape(
      name, [](rt::Graphics&) {}, x, y);
}

}  // namespace

// The town behind everything, a single frame.
class TownBackdrop : public rt::MovieClip {
 public:
  TownBackdrop() { addTimelineChild(drawScenery(), 1, 1); }
};

// The large button face (220 × 80).
class GameButton : public rt::MovieClip {
 public:
  GameButton() { buildButton(*this, 220, 80, 30); }
};

// The small button face of the shop's rows (130 × 60).
class SmallButton : public rt::MovieClip {
 public:
  SmallButton() { buildButton(*this, 130, 60, 24); }
};

// The purse plate: gold ("text_gold") and the last purchase ("text_last").
class PurseUI : public rt::MovieClip {
 public:
  static constexpr double W = 320, H = 112;
  PurseUI() {
    addTimelineChild(rt::art::shape("plate",
                                    [](rt::Graphics& g) {
                                      g.beginFill(0x2B2118, 0.72);
                                      g.drawRoundRect(0, 0, W, H, 28);
                                      g.beginFill(0xFFD24A);
                                      g.drawCircle(34, 36, 16);
                                      g.beginFill(0xE0A82E);
                                      g.drawCircle(34, 36, 10);
                                      g.endFill();
                                    }),
                     1, 1);
    addTimelineChild(rt::art::text("text_gold", {60, 14, W - 72, 44},
                                   rt::art::format(30, 0xFFE9A8, true, rt::TextAlign::Left)),
                     1, 1);
    addTimelineChild(rt::art::text("text_last", {18, 64, W - 30, 36},
                                   rt::art::format(22, 0xFFFFFF, false, rt::TextAlign::Left)),
                     1, 1);
  }
};

// The shop panel: a card with the title, the purse line, markers for the show clip
// ("point_show"), the notice picture ("point_poster") and the list ("point_list"), and the close
// button.
class ShopPanelUI : public rt::MovieClip {
 public:
  static constexpr double W = 620, H = 1000;
  ShopPanelUI() {
    addTimelineChild(card("bg", W, H), 1, 1);
    auto title =
        rt::art::text("text_title", {0, 26, W, 60}, rt::art::format(40, TITLE_COLOR, true));
    title->setText("道具商店");
    addTimelineChild(title, 1, 1);
    addTimelineChild(point("point_show", 30, 96), 1, 1);
    addTimelineChild(point("point_poster", 250, 110), 1, 1);
    addTimelineChild(
        rt::art::text("text_gold", {30, 300, W - 60, 40}, rt::art::format(26, TEXT_COLOR, true)), 1,
        1);
    addTimelineChild(point("point_list", 30, 352), 1, 1);
    auto close = rt::make<GameButton>();
    close->setName("btn_close");
    close->setX((W - 220) / 2);
    close->setY(H - 110);
    addTimelineChild(close, 1, 1);
  }
};

// One row of the shop's list (560 × 88): the item's name, its price and the buy button.
class ShopRowUI : public rt::MovieClip {
 public:
  static constexpr double W = 560, H = 88;
  ShopRowUI() {
    addTimelineChild(rt::art::shape("bg",
                                    [](rt::Graphics& g) {
                                      g.beginFill(0xF3E6CC);
                                      g.drawRoundRect(0, 0, W, H - 8, 24);
                                      g.endFill();
                                    }),
                     1, 1);
    addTimelineChild(rt::art::text("text_name", {20, 20, 230, 40},
                                   rt::art::format(28, TEXT_COLOR, true, rt::TextAlign::Left)),
                     1, 1);
    addTimelineChild(rt::art::text("text_price", {250, 22, 160, 40},
                                   rt::art::format(26, TEXT_COLOR, false, rt::TextAlign::Left)),
                     1, 1);
    auto buy = rt::make<SmallButton>();
    buy->setName("btn_buy");
    buy->setX(W - 150);
    buy->setY(10);
    addTimelineChild(buy, 1, 1);
  }
};

namespace {
const rt::ClassRegistration registrations[] = {
    rt::describe<TownBackdrop>().base<rt::MovieClip>(),
    rt::describe<GameButton>().base<rt::MovieClip>(),
    rt::describe<SmallButton>().base<rt::MovieClip>(),
    rt::describe<PurseUI>().base<rt::MovieClip>(),
    rt::describe<ShopPanelUI>().base<rt::MovieClip>(),
    rt::describe<ShopRowUI>().base<rt::MovieClip>(),
};
}  // namespace

}  // namespace kelmain::art
