// The town's characters as vector clips, made by class name and captured into bitmap clips when
// the scene starts: a hero walking on the spot, a bouncing slime and a flapping bird. Each clip has
// its origin at its feet (the bird at its body's centre), so that placing it places its footing.
#include <cmath>
#include <numbers>
#include <string>

#include "rt/core/ClassBuilder.h"
#include "rt/display/Artwork.h"
#include "rt/display/MovieClip.h"

namespace kelmain::art {

namespace {

// Draws frame `frame` of `frames`, with the phase angle of the frame in the cycle.
using CycleDrawing = void (*)(rt::Graphics&, double phase);

void addCycle(rt::MovieClip& clip, int frames, CycleDrawing draw) {
  clip.setTotalFrames(frames);
  for (int f = 1; f <= frames; ++f) {
    const double phase = 2 * std::numbers::pi * (f - 1) / frames;
    clip.addTimelineChild(
        rt::art::shape("pose" + std::to_string(f), [&](rt::Graphics& g) { draw(g, phase); }), f, f);
  }
}

void hero(rt::Graphics& g, double phase) {
  const double swing = std::sin(phase) * 14;
  const double bob = std::abs(std::cos(phase)) * 4;
  // Shadow, legs (the far one darker), body with a belt, head, helmet crest, sword.
  g.beginFill(0x000000, 0.2);
  g.drawEllipse(-30, -8, 60, 14);
  g.beginFill(0x3A3F58);
  g.drawRoundRect(-14 - swing / 2, -44, 12, 44, 6);
  g.beginFill(0x50577A);
  g.drawRoundRect(2 + swing / 2, -44, 12, 44, 6);
  g.beginFill(0x2F6FB5);
  g.drawRoundRect(-22, -92 - bob, 44, 54, 14);
  g.beginFill(0x8B5A2B);
  g.drawRect(-22, -56 - bob, 44, 7);
  g.beginFill(0xF5CFA0);
  g.drawCircle(0, -108 - bob, 18);
  g.beginFill(0xB8C4D6);
  g.drawRoundRect(-19, -130 - bob, 38, 16, 10);
  g.beginFill(0xD9453B);
  g.drawRoundRect(-4, -142 - bob, 8, 16, 6);
  g.beginFill(0x2B2118);
  g.drawCircle(6, -108 - bob, 2.5);
  g.beginFill(0xDDE6F0);
  g.drawRect(24, -96 - bob + swing / 3, 6, 46);
  g.beginFill(0x8B5A2B);
  g.drawRect(18, -54 - bob + swing / 3, 18, 5);
  g.endFill();
}

void slime(rt::Graphics& g, double phase) {
  // Squashed at the ground, stretched at the top of its hop.
  const double hop = std::max(0.0, std::sin(phase)) * 18;
  const double squash = 1 + std::cos(phase) * 0.18;
  const double w = 56 * squash, h = 44 / squash;
  g.beginFill(0x000000, 0.18);
  g.drawEllipse(-28, -6, 56, 12);
  g.beginFill(0x5CC46A);
  g.drawRoundRect(-w / 2, -h - hop, w, h, w * 0.7, h * 1.2);
  g.beginFill(0xFFFFFF, 0.45);
  g.drawEllipse(-w / 4, -h - hop + 6, w / 4, h / 5);
  g.beginFill(0x1E3B22);
  g.drawCircle(-9, -h * 0.55 - hop, 4);
  g.drawCircle(9, -h * 0.55 - hop, 4);
  g.endFill();
}

void bird(rt::Graphics& g, double phase) {
  const double wing = std::sin(phase) * 16;
  g.beginFill(0x2B2118);
  g.moveTo(-4, 0);
  g.curveTo(-16, -8 - wing, -30, -4 - wing * 1.4);
  g.curveTo(-16, -2, -4, 4);
  g.moveTo(4, 0);
  g.curveTo(16, -8 - wing, 30, -4 - wing * 1.4);
  g.curveTo(16, -2, 4, 4);
  g.endFill();
  g.beginFill(0x3A2E24);
  g.drawEllipse(-7, -4, 14, 9);
  g.endFill();
}

}  // namespace

class Hero : public rt::MovieClip {
 public:
  Hero() { addCycle(*this, 8, hero); }
};

class Slime : public rt::MovieClip {
 public:
  Slime() { addCycle(*this, 10, slime); }
};

class Bird : public rt::MovieClip {
 public:
  Bird() { addCycle(*this, 6, bird); }
};

namespace {
const rt::ClassRegistration heroRegistration = rt::describe<Hero>().base<rt::MovieClip>();
const rt::ClassRegistration slimeRegistration = rt::describe<Slime>().base<rt::MovieClip>();
const rt::ClassRegistration birdRegistration = rt::describe<Bird>().base<rt::MovieClip>();
}  // namespace

}  // namespace kelmain::art
