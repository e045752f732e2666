// The controls side by side with what a user would otherwise write:
// - Scale9Grid redrawn at 1000 × 600 against nine cairo paints of the same slices into a new
//   surface of that size;
// - 10,000 pointer moves over 1,000 tip targets against the same moves with no tips registered;
// - 100 buttons driven through the input router (over, down, up, out) against the same clips
//   driven through it by listeners that call gotoAndStop and setText;
// - VeBitTextField in map mode: a text seen before against a new text.
#include <cairo.h>

#include <string>
#include <utility>
#include <vector>

#include "common/driver/StageDriver.h"
#include "common/driver/TipDriver.h"
#include "common/utils/MobiTools.h"
#include "rt/display/Artwork.h"
#include "rt/display/InputRouter.h"
#include "rt/display/MouseEvent.h"
#include "rt/display/MovieClip.h"
#include "rt/display/Sprite.h"
#include "rt/display/Stage.h"
#include "rt/gfx/BitmapData.h"
#include "rt/loop/Runtime.h"
#include "support/SideBySide.h"
#include "vfw/display/Scale9Grid.h"
#include "vfw/ui/controls/VeBitTextField.h"
#include "vfw/ui/controls/VeButton.h"

namespace {

void nineGridRedraw() {
  auto src = rt::make<rt::BitmapData>(60, 60, true, 0xFF336699);
  src->fillRect({20, 20, 20, 20}, 0xFFEEDDCC);
  auto grid = rt::make<vfw::display::Scale9Grid>(src, rt::Rectangle{20, 20, 20, 20}, true);
  constexpr int kRedraws = 200;
  // The slices of a 60 × 60 source with 20-pixel borders stretched to w × 600.
  auto paintNine = [&](int w) {
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, 600);
    cairo_t* cr = cairo_create(out);
    const double sx[4] = {0, 20, 40, 60}, dx[4] = {0, 20, w - 20.0, double(w)};
    const double sy[4] = {0, 20, 40, 60}, dy[4] = {0, 20, 580, 600};
    for (int c = 0; c < 3; ++c)
      for (int r = 0; r < 3; ++r) {
        cairo_save(cr);
        cairo_rectangle(cr, dx[c], dy[r], dx[c + 1] - dx[c], dy[r + 1] - dy[r]);
        cairo_clip(cr);
        cairo_translate(cr, dx[c], dy[r]);
        cairo_scale(cr, (dx[c + 1] - dx[c]) / (sx[c + 1] - sx[c]),
                    (dy[r + 1] - dy[r]) / (sy[r + 1] - sy[r]));
        cairo_set_source_surface(cr, src->surface(), -sx[c], -sy[r]);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
        cairo_paint(cr);
        cairo_restore(cr);
      }
    cairo_destroy(cr);
    cairo_surface_flush(out);
    cairo_surface_destroy(out);
  };
  bench::compare(
      "Scale9Grid redraw at 1000 x 600",
      [&] {
        for (int i = 0; i < kRedraws; ++i) grid->setSize(1000 + (i & 1), 600);
      },
      "nine cairo paints into a new surface",
      [&] {
        for (int i = 0; i < kRedraws; ++i) paintNine(1000 + (i & 1));
      },
      7, "<= 1.3x");
}

// 1,000 targets of 20 × 24 in a 40 × 25 grid over an 800 × 600 stage.
struct TargetField {
  rt::Ref<rt::Stage> stage = rt::make<rt::Stage>(800, 600);
  std::vector<rt::Ref<rt::Sprite>> targets;
  TargetField() {
    for (int i = 0; i < 1000; ++i) {
      auto t = rt::make<rt::Sprite>();
      t->graphics().beginFill(0x336699);
      t->graphics().drawRect(0, 0, 18, 22);
      t->setX((i % 40) * 20);
      t->setY((i / 40) * 24);
      stage->addChild(t);
      targets.push_back(t);
    }
  }
  // A zigzag over the field, crossing a target edge at most moves.
  void moves() {
    for (int i = 0; i < 10000; ++i)
      stage->input().pointerMove((i * 7) % 800, ((i / 114) * 13 + (i % 3)) % 600);
  }
};

void tipMoves() {
  common::utils::MobiTools::_isMobi = 0;
  TargetField withTips, without;
  common::driver::StageDriver::startup(withTips.stage);
  auto layer = rt::make<rt::Sprite>();
  layer->setMouseEnabled(false);
  layer->setMouseChildren(false);
  withTips.stage->addChild(layer);
  auto driver = common::driver::TipDriver::getInstance();
  driver->startup(8, layer);
  auto tip = rt::make<common::view::BaseTip>();
  tip->graphics().beginFill(0xFFFFFF);
  tip->graphics().drawRect(0, 0, 60, 20);
  for (auto& t : withTips.targets) driver->regist(*t, tip, "tip");
  bench::compare(
      "10000 pointer moves over 1000 tip targets", [&] { withTips.moves(); },
      "the same moves without tips", [&] { without.moves(); }, 7, "<= 1.5x");
  common::driver::StageDriver::stage = nullptr;
}

// A five-frame button clip of 60 × 30 with a label.
rt::Ref<rt::MovieClip> buttonClip() {
  auto clip = rt::make<rt::MovieClip>();
  clip->setTotalFrames(5);
  for (int f = 1; f <= 5; ++f)
    clip->addTimelineChild(rt::art::shape("face",
                                          [f](rt::Graphics& g) {
                                            g.beginFill(0x203040 * f);
                                            g.drawRect(0, 0, 60, 30);
                                          }),
                           f, f);
  clip->addTimelineChild(rt::art::text("text_text", {4, 4, 52, 22}, rt::art::format(14, 0xFFFFFF)),
                         1, 5);
  clip->gotoAndStop(1);
  return clip;
}

// Over, down, up and out on each of 100 buttons of `stage`, `rounds` times.
void driveButtons(rt::Stage& stage, int rounds) {
  auto& input = stage.input();
  for (int r = 0; r < rounds; ++r)
    for (int i = 0; i < 100; ++i) {
      const double x = (i % 10) * 80 + 30, y = (i / 10) * 50 + 15;
      input.pointerMove(x, y);
      input.pointerDown(x, y);
      input.pointerUp(x, y);
      input.pointerMove(x, y + 30);
    }
}

void buttonInput() {
  constexpr int kRounds = 20;
  auto buttonStage = rt::make<rt::Stage>(800, 600), clipStage = rt::make<rt::Stage>(800, 600);
  for (int i = 0; i < 100; ++i) {
    auto b = rt::make<vfw::ui::controls::VeButton>(buttonClip());
    b->setText("按钮");
    b->setX((i % 10) * 80);
    b->setY((i / 10) * 50);
    buttonStage->addChild(b);
    // The same clip driven by hand: each pointer event shows its frame and rewrites the label.
    auto clip = buttonClip();
    clip->setMouseChildren(false);
    clip->setX(b->x());
    clip->setY(b->y());
    clipStage->addChild(clip);
    const std::pair<const char*, int> frames[] = {{rt::MouseEvent::MOUSE_OVER, 2},
                                                  {rt::MouseEvent::MOUSE_DOWN, 3},
                                                  {rt::MouseEvent::MOUSE_UP, 2},
                                                  {rt::MouseEvent::MOUSE_OUT, 1}};
    for (auto [type, frame] : frames) {
      rt::MovieClip* raw = clip.get();
      clip->addEventListener(
          type, rt::Fn([raw, frame] {
            raw->gotoAndStop(frame);
            static_cast<rt::TextField*>(raw->getChildByName("text_text"))->setText("按钮");
          }));
    }
  }
  bench::compare(
      "100 buttons over, down, up, out through the input router",
      [&] { driveButtons(*buttonStage, kRounds); },
      "the same clips with listeners calling gotoAndStop and setText",
      [&] { driveButtons(*clipStage, kRounds); }, 7, "<= 1.3x");
}

void bitmapTextMap() {
  auto clip = rt::make<rt::MovieClip>();
  clip->addChild(rt::art::text("text_text", {0, 0, 200, 30}, rt::art::format(18, 0x202020)));
  auto text =
      rt::make<vfw::ui::controls::VeBitTextField>(rt::ref(clip->getChildByName("text_text")));
  text->mapMode = true;
  text->setText("生命 100");
  text->setText("生命 200");
  int fresh = 0;
  bench::compare(
      "VeBitTextField: a text seen before",
      [&] {
        for (int i = 0; i < 200; ++i) text->setText(i % 2 ? "生命 100" : "生命 200");
      },
      "a new text",
      [&] {
        for (int i = 0; i < 200; ++i) text->setText("生命 " + std::to_string(1000 + fresh++));
      },
      7, "<= 0.05x");
}

}  // namespace

int main() {
  rt::Runtime runtime;
  nineGridRedraw();
  tipMoves();
  buttonInput();
  bitmapTextMap();
  return 0;
}
