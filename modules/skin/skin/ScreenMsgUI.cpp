/*
 * Assembles the message skin from a plate with a single-line text field over it, and registers its
 * class.
 */
#include "skin/ScreenMsgUI.h"

#include "rt/core/ClassBuilder.h"
#include "skin/Card.h"

namespace skin {

ScreenMsgUI::ScreenMsgUI() {
  addChild(plate(WIDTH, HEIGHT, 32, 0.78));
  addChild(contentField({20, 14, WIDTH - 40, 40}, 0xFFF3D6, 26, false));
  stop();
}

namespace {
const rt::ClassRegistration registration = rt::describe<ScreenMsgUI>().base<rt::MovieClip>();
}

}  // namespace skin
