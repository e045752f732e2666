/*
 * Stacks the plate, the spinner and the content field, with the plate added first so that it lies
 * behind the other two.
 */
#include "skin/VSGWaitingPanelUI.h"

#include "rt/core/ClassBuilder.h"
#include "skin/Card.h"
#include "skin/Spinner.h"

namespace skin {

VSGWaitingPanelUI::VSGWaitingPanelUI() {
  addChild(plate(WIDTH, HEIGHT, 40, 0.82));
  addChild(rt::make<Spinner>(WIDTH / 2, 76, 36, 0xF0C070));
  addChild(contentField({12, 136, WIDTH - 24, 44}, 0xFFF3D6, 22, false));
  stop();
}

namespace {
const rt::ClassRegistration registration = rt::describe<VSGWaitingPanelUI>().base<rt::MovieClip>();
}

}  // namespace skin
