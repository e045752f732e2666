/*
 * Layers the card, the spinner and the content field from back to front, the field keeping 24
 * pixels clear on either side.
 */
#include "skin/WaitingPanelUI.h"

#include "rt/core/ClassBuilder.h"
#include "skin/Card.h"
#include "skin/Spinner.h"

namespace skin {

WaitingPanelUI::WaitingPanelUI() {
  addChild(card(WIDTH, HEIGHT));
  addChild(rt::make<Spinner>(WIDTH / 2, 80, 34, CARD_RIM));
  addChild(contentField({24, 136, WIDTH - 48, 60}));
  stop();
}

namespace {
const rt::ClassRegistration registration = rt::describe<WaitingPanelUI>().base<rt::MovieClip>();
}

}  // namespace skin
