/*
 * Builds the spinner's whole timeline at construction: every frame gets a ring drawing of its own,
 * shown on that frame alone, so playing the clip is all the animation needs.
 */
#include "skin/Spinner.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "rt/core/ClassBuilder.h"
#include "rt/display/Artwork.h"

namespace skin {

Spinner::Spinner(double x, double y, double radius, uint32_t color) {
  setName("mc_loading");
  setX(x);
  setY(y);
  setTotalFrames(DOTS);
  const double dot = radius / 4.5;
  for (int frame = 1; frame <= DOTS; ++frame) {
    auto ring = rt::art::shape("ring", [&](rt::Graphics& g) {
      for (int i = 0; i < DOTS; ++i) {
        // The bright dot is the frame's; those behind it fade.
        const int behind = (frame - 1 - i + DOTS) % DOTS;
        // The quarter turn taken off puts dot 0 at the top of the ring.
        const double angle = 2 * std::numbers::pi * i / DOTS - std::numbers::pi / 2;
        // Seven places behind gives 0.16; eight would give 0.04 and is held at 0.15.
        g.beginFill(color, std::max(0.15, 1 - behind * 0.12));
        g.drawCircle(radius * std::cos(angle), radius * std::sin(angle), dot);
      }
      g.endFill();
    });
    addTimelineChild(ring, frame, frame);
  }
}

namespace {
const rt::ClassRegistration registration =
    rt::describe<Spinner>().base<rt::MovieClip>().noFactory();
}

}  // namespace skin
