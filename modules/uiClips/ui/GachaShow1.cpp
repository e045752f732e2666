/*
 * Lays out the chest's rest, shake and opening as adjoining motions, all named "chest", and adds a
 * prize holder that shares the final stretch. GET_FRAME ties the parts together: the beams, the
 * fully open lid, the holder and the "GET" event all begin there. The holder is created with the
 * clip, so its member is already set before that frame is reached.
 */
#include "ui/GachaShow1.h"

#include <cmath>

#include "ClipArt.h"
#include "rt/core/ClassBuilder.h"
#include "rt/core/Event.h"
#include "rt/display/Artwork.h"

namespace ui {

namespace {

using clipart::mix;

// The chest shaken by `shake` pixels with its lid opened by `open` (0..1).
void drawChest(rt::Graphics& g, double shake, double open) {
  g.beginFill(0x7A4A22);
  g.drawRect(70 + shake, 140, 100, 60);
  g.beginFill(0xD4A437);
  g.drawRect(70 + shake, 162, 100, 8);
  g.beginFill(0x8E5A2C);
  // Closed, the lid's lower edge meets the box at y = 140; fully open it sits 34 pixels higher.
  g.drawRect(70 + shake, 140 - 34 * open - 24, 100, 24);
  g.endFill();
}

void drawBeams(rt::Graphics& g, double t) {
  for (int i = 0; i < 7; ++i) {
    // Dividing by 8 leaves out both horizontals; i = 3 points straight up.
    double a = -3.14159 * (i + 1) / 8;
    g.beginFill(0xFFF1A8, 0.5 * (1 - 0.5 * t));
    clipart::polygon(g, {{115, 140},
                         {120 + std::cos(a) * 150 - 8, 140 + std::sin(a) * 150},
                         {120 + std::cos(a) * 150 + 8, 140 + std::sin(a) * 150},
                         {125, 140}});
  }
  g.endFill();
}

}  // namespace

GachaShow1::GachaShow1() {
  setTotalFrames(FRAMES);
  clipart::addBackdrop(*this, 0x2E2440);
  clipart::addMotion(*this, "chest", 1, 1, 1, [](rt::Graphics& g, double) { drawChest(g, 0, 0); });
  clipart::addMotion(*this, "chest", 2, GET_FRAME - 1, 8, [](rt::Graphics& g, double t) {
    // The lid stays shut until t passes 0.7, then opens halfway by t = 1. The eight poses step t
    // by 1/7, so the last three give about 0.02, 0.26 and 0.5.
    drawChest(g, 6 * std::sin(t * 40), t > 0.7 ? (t - 0.7) / 0.3 * 0.5 : 0);
  });
  clipart::addMotion(*this, "chest", GET_FRAME, FRAMES, 6, [](rt::Graphics& g, double t) {
    drawBeams(g, t);
    drawChest(g, 0, 1);
  });
  // The prize holder over the open chest: a card frame, where the code puts the prize.
  mc_container = rt::make<rt::MovieClip>();
  mc_container->setName("mc_container");
  // The card is drawn around the holder's own origin, so setX and setY below place its centre.
  mc_container->addChild(rt::art::shape("card", [](rt::Graphics& g) {
    g.beginFill(0xF4E9D0);
    g.drawRoundRect(-30, -40, 60, 80, 10);
    g.beginFill(0xC9A04A);
    g.drawRoundRect(-24, -34, 48, 68, 8);
    g.endFill();
  }));
  mc_container->setX(120);
  mc_container->setY(80);
  addTimelineChild(mc_container, GET_FRAME, FRAMES);

  addFrameScript(1, [this] { stop(); });
  addFrameScript(GET_FRAME, [this] { clipart::send(*this, "GET"); });
  addFrameScript(FRAMES, [this] {
    // Stopped first, so a play() from a completion handler holds.
    stop();
    clipart::send(*this, rt::Event::COMPLETE);
  });
}

namespace {
const rt::ClassRegistration registration = rt::describe<GachaShow1>().base<rt::MovieClip>().field(
    "mc_container", &GachaShow1::mc_container);
}

}  // namespace ui
