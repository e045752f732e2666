/*
 * Has the shared dialog helpers add the card and then one button, centred by halving the width
 * left free.
 */
#include "skin/YesPanelUI.h"

#include "rt/core/ClassBuilder.h"
#include "skin/DialogCard.h"

namespace skin {

YesPanelUI::YesPanelUI() {
  addDialogCard(*this);
  addDialogButton(*this, "yes", "确定", YES_COLORS, (DIALOG_WIDTH - SkinButton::WIDTH) / 2);
  stop();
}

namespace {
const rt::ClassRegistration registration = rt::describe<YesPanelUI>().base<rt::MovieClip>();
}

}  // namespace skin
