// Drawings of the forging clip, in a 240 x 240 box: the anvil, the hammer at an angle, sparks,
// the blade with a moving shine, and steam.
#pragma once

#include <cstdint>

#include "rt/gfx/Graphics.h"

namespace forgeart {

void drawAnvil(rt::Graphics& g);
// The hammer turned by `angle` radians about its grip (0: the head on the anvil).
void drawHammer(rt::Graphics& g, double angle, uint32_t glow);
// A burst of sparks on the anvil; `strength` from 0 to 1.
void drawSparks(rt::Graphics& g, double strength);
// The blade on the anvil; the shine at `shine` (0..1 across the blade), none when negative.
void drawBlade(rt::Graphics& g, uint32_t color, double shine);
// Steam rising over the blade; `t` from 0 to 1.
void drawSteam(rt::Graphics& g, double t);
// The colour of hot metal, from dull red (0) to yellow-white (1).
uint32_t heat(double t);

}  // namespace forgeart
