/*
 * Puts one plate in the clip and sets the nine-slice grid on the clip itself, not on the plate.
 */
#include "skin/TipBackground.h"

#include "rt/core/ClassBuilder.h"
#include "skin/Card.h"

namespace skin {

TipBackground::TipBackground() {
  addChild(plate(SIZE, SIZE, 20, 0.9));
  setScale9Grid(rt::Rectangle{BORDER, BORDER, SIZE - 2 * BORDER, SIZE - 2 * BORDER});
  stop();
}

namespace {
const rt::ClassRegistration registration = rt::describe<TipBackground>().base<rt::MovieClip>();
}

}  // namespace skin
