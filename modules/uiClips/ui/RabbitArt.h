// The hopping rabbit that both rabbit gacha clips show, in a colour of their own: it hops across
// frames 1 to `lastFrame`, sends completion there and stops (the stop after the event wins over
// a restart from a completion handler).
#pragma once

#include <cstdint>

#include "rt/display/MovieClip.h"

namespace ui {

struct RabbitColors {
  uint32_t fur;
  uint32_t ear;
  uint32_t sky;
};

void authorRabbitClip(rt::MovieClip& clip, int lastFrame, const RabbitColors& colors);

}  // namespace ui
