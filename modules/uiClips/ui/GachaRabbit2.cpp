/*
 * Passes its own frame count and its fur, ear and sky colours to authorRabbitClip().
 */
#include "ui/GachaRabbit2.h"

#include "rt/core/ClassBuilder.h"
#include "ui/RabbitArt.h"

namespace ui {

GachaRabbit2::GachaRabbit2() {
  authorRabbitClip(*this, FRAMES, {0xB07A4A, 0xE2A77A, 0xF6C98A});
}

namespace {
const rt::ClassRegistration registration = rt::describe<GachaRabbit2>().base<rt::MovieClip>();
}

}  // namespace ui
