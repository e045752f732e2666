/*
 * Hands its length and three colours to authorRabbitClip(), which does all the timeline work.
 */
#include "ui/GachaRabbit1.h"

#include "rt/core/ClassBuilder.h"
#include "ui/RabbitArt.h"

namespace ui {

GachaRabbit1::GachaRabbit1() {
  authorRabbitClip(*this, FRAMES, {0xF7F3EE, 0xF2B8C6, 0x9FD3F0});
}

namespace {
const rt::ClassRegistration registration = rt::describe<GachaRabbit1>().base<rt::MovieClip>();
}

}  // namespace ui
