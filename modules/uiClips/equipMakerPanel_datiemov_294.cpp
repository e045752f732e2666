/*
 * Lays the forging animation on one timeline, with loops made by frame scripts that jump back to
 * labels. The motions cover adjoining stretches, "hammer" up to frame 78 and "blade" from 79, so
 * one pose shows at a time over the backdrop and the anvil. Moving a boundary means moving the
 * matching stretch and script together.
 */
#include "equipMakerPanel_datiemov_294.h"

#include <cmath>

#include "ClipArt.h"
#include "ForgeArt.h"
#include "rt/core/ClassBuilder.h"
#include "rt/display/Artwork.h"

using clipart::mix;

equipMakerPanel_datiemov_294::equipMakerPanel_datiemov_294() {
  setTotalFrames(FRAMES);
  addFrameLabel(LOADING_FRAME, "loading");
  addFrameLabel(FINISH_FRAME, "finish");
  clipart::addBackdrop(*this, 0x2B2F36);
  addTimelineChild(rt::art::shape("anvil", forgeart::drawAnvil), 1, FRAMES);
  // Resting, raising the hammer, the strike, then the heating stretch that "loading" loops.
  clipart::addMotion(*this, "hammer", 1, 9, 1,
                     [](rt::Graphics& g, double) { forgeart::drawHammer(g, -0.9, 0xB03A1A); });
  clipart::addMotion(*this, "hammer", 10, 15, 3, [](rt::Graphics& g, double t) {
    forgeart::drawHammer(g, mix(-0.9, -1.4, t), 0xC8461C);
  });
  clipart::addMotion(*this, "hammer", 16, 20, 2, [](rt::Graphics& g, double t) {
    forgeart::drawHammer(g, 0.05, 0xE0601E);
    forgeart::drawSparks(g, 1 - 0.5 * t);
  });
  // The half sine lifts the hammer from -0.2 towards -1.2 and brings it back, while the metal
  // heats steadily.
  clipart::addMotion(*this, "hammer", 21, 78, 8, [](rt::Graphics& g, double t) {
    forgeart::drawHammer(g, mix(-0.2, -1.2, std::sin(t * 3.14159)), forgeart::heat(t));
  });
  // Quenching, then the finished blade whose shine "finish" loops.
  clipart::addMotion(*this, "blade", 79, 99, 5, [](rt::Graphics& g, double t) {
    forgeart::drawBlade(g, forgeart::heat(1 - t), -1);
    forgeart::drawSteam(g, t);
  });
  clipart::addMotion(*this, "blade", FINISH_FRAME, FRAMES, 6,
                     [](rt::Graphics& g, double t) { forgeart::drawBlade(g, 0xC9D3DC, t); });

  addFrameScript(1, [this] { stop(); });
  addFrameScript(16, [this] { clipart::send(*this, "hit"); });
  // The label is at frame 10, so every round replays the raise and the strike and sends "hit"
  // again.
  addFrameScript(78, [this] { clipart::playFrom(*this, "loading"); });
  addFrameScript(FRAMES, [this] { clipart::playFrom(*this, "finish"); });
}

namespace {
const rt::ClassRegistration registration =
    rt::describe<equipMakerPanel_datiemov_294>().base<rt::MovieClip>();
}
