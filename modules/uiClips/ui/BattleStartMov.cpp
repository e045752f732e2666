/*
 * Assembles the battle-start animation from sword, flash and banner drawings on adjoining
 * stretches that share the name "swords". Frame scripts tie it to its user: one sends an event
 * while the clip plays on, one halts it, and the last reports completion. Nothing here resumes
 * play after the halt at frame 52, so the user has to.
 */
#include "ui/BattleStartMov.h"

#include "ClipArt.h"
#include "rt/core/ClassBuilder.h"
#include "rt/core/Event.h"
#include "rt/display/Artwork.h"

namespace ui {

namespace {

using clipart::mix;

// A sword from (x, y) pointing along (dx, dy), a unit direction.
void drawSword(rt::Graphics& g, double x, double y, double dx, double dy) {
  // The direction turned by a quarter. As (dx, dy) has length 1, the factors below are pixels: a
  // blade 130 long and 12 wide at its base.
  const double nx = -dy, ny = dx;
  g.beginFill(0xD8DEE6);
  clipart::polygon(
      g, {{x + nx * 6, y + ny * 6}, {x + dx * 130, y + dy * 130}, {x - nx * 6, y - ny * 6}});
  g.beginFill(0xC8A03C);
  clipart::polygon(g, {{x + nx * 20, y + ny * 20},
                       {x - nx * 20, y - ny * 20},
                       {x - nx * 20 - dx * 8, y - ny * 20 - dy * 8},
                       {x + nx * 20 - dx * 8, y + ny * 20 - dy * 8}});
  g.beginFill(0x5A3A1E);
  g.drawCircle(x - dx * 24, y - dy * 24, 8);
  g.endFill();
}

// The swords, `t` of the way from the edges to their crossing over the middle.
void drawSwords(rt::Graphics& g, double t) {
  // The two swords mirror each other about x = 120. At t = 1 they start from 55 and 185 and their
  // tips reach 133 and 107, past each other.
  drawSword(g, mix(-80, 55, t), 185, 0.6, -0.8);
  drawSword(g, mix(320, 185, t), 185, -0.6, -0.8);
}

void drawBanner(rt::Graphics& g, double width, double alpha) {
  g.beginFill(0x9E1B1B, alpha);
  g.drawRect(120 - width / 2, 100, width, 40);
  g.beginFill(0xF2C14E, alpha);
  g.drawRect(120 - width / 2, 96, width, 4);
  g.drawRect(120 - width / 2, 140, width, 4);
  g.endFill();
}

}  // namespace

BattleStartMov::BattleStartMov() {
  setTotalFrames(FRAMES);
  clipart::addBackdrop(*this, 0x1B1F3A);
  clipart::addMotion(*this, "swords", 1, 36, 8, drawSwords);
  clipart::addMotion(*this, "swords", 37, 51, 4, [](rt::Graphics& g, double t) {
    // Drawn before the swords, so the growing flash stays behind them.
    g.beginFill(0xFFF4C2, 0.9 - 0.6 * t);
    g.drawCircle(120, 120, mix(20, 90, t));
    drawSwords(g, 1);
  });
  clipart::addMotion(*this, "swords", 52, 52, 1, [](rt::Graphics& g, double) {
    drawSwords(g, 1);
    drawBanner(g, 160, 1);
  });
  // Starts from the resting banner's width and opacity, so playing on shows no jump; the last pose
  // still has an opacity of 0.2.
  clipart::addMotion(*this, "swords", 53, FRAMES, 6, [](rt::Graphics& g, double t) {
    drawSwords(g, 1);
    drawBanner(g, mix(160, 240, t), 1 - 0.8 * t);
  });

  addFrameScript(37, [this] { clipart::send(*this, "showTip"); });
  addFrameScript(52, [this] { stop(); });
  addFrameScript(FRAMES, [this] {
    // The stop comes after the event, so it also overrides a play() made by a completion handler.
    clipart::send(*this, rt::Event::COMPLETE);
    stop();
  });
}

namespace {
const rt::ClassRegistration registration = rt::describe<BattleStartMov>().base<rt::MovieClip>();
}

}  // namespace ui
