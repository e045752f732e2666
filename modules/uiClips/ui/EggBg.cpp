/*
 * Builds the egg animation as a main timeline with two nested clips laid over all its frames.
 * loop() makes those clips with one pose per frame, and they are kept in members that are also
 * registered as fields under the same names. The closing script stops the main timeline and makes
 * no call on the nested clips.
 */
#include "ui/EggBg.h"

#include <cmath>

#include "ClipArt.h"
#include "rt/core/ClassBuilder.h"
#include "rt/core/Event.h"
#include "rt/display/Artwork.h"

namespace ui {

namespace {

using clipart::mix;

// A looping clip of `frames` frames named `name`, its poses drawn by `draw`.
rt::Ref<rt::MovieClip> loop(const char* name, int frames, const clipart::PoseDrawing& draw) {
  auto clip = rt::make<rt::MovieClip>();
  clip->setName(name);
  clip->setTotalFrames(frames);
  clipart::addMotion(*clip, "pose", 1, frames, frames, draw);
  return clip;
}

}  // namespace

EggBg::EggBg() {
  setTotalFrames(FRAMES);
  clipart::addBackdrop(*this, 0x2A1840);
  mc_hole = loop("mc_hole", 8, [](rt::Graphics& g, double t) {
    g.beginFill(0x0B0614);
    // One full sine turn brings the radius back to 46 at the last pose, so the loop closes
    // smoothly; in between it stays within 40 to 52.
    double r = 46 + 6 * std::sin(t * 6.2832);
    g.drawEllipse(120 - r, 170 - r / 3, 2 * r, 2 * r / 3);
    g.endFill();
  });
  addTimelineChild(mc_hole, 1, FRAMES);
  // 46 frames do not divide by six, so the poses last 7 or 8 frames each.
  clipart::addMotion(*this, "egg", 1, FRAMES, 6, [](rt::Graphics& g, double t) {
    g.beginFill(0xFFF0D0, 0.35 * t);
    g.drawCircle(120, 110, mix(60, 110, t));
    g.beginFill(0xF5E6C8);
    g.drawEllipse(80, mix(60, 50, t), 80, 104);
    g.beginFill(0x8A6A44);  // the crack widens
    // Only the three upper peaks depend on t, rising by up to 8 pixels; the other points stay put.
    clipart::polygon(g, {{84, 110},
                         {100, 100 - 8 * t},
                         {114, 114},
                         {128, 98 - 8 * t},
                         {142, 112},
                         {156, 102 - 8 * t},
                         {156, 108},
                         {84, 116}});
    g.endFill();
  });
  mc_star = loop("mc_star", 6, [](rt::Graphics& g, double t) {
    // Half a sine turn: the star grows from 6 towards 14 and shrinks back before the loop repeats.
    double r = mix(6, 14, std::sin(t * 3.14159));
    g.beginFill(0xFFE680);
    clipart::polygon(g, {{180, 50 - r}, {180 + r / 3, 50}, {180, 50 + r}, {180 - r / 3, 50}});
    g.endFill();
  });
  addTimelineChild(mc_star, 1, FRAMES);

  addFrameScript(FRAMES, [this] {
    // Stopping before the event lets a completion handler start the clip again without being
    // overridden.
    stop();
    clipart::send(*this, rt::Event::COMPLETE);
  });
}

namespace {
const rt::ClassRegistration registration = rt::describe<EggBg>()
                                               .base<rt::MovieClip>()
                                               .field("mc_hole", &EggBg::mc_hole)
                                               .field("mc_star", &EggBg::mc_star);
}

}  // namespace ui
