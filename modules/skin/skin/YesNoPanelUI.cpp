/*
 * Fills itself through the shared dialog helpers, the card first and then the buttons.
 */
#include "skin/YesNoPanelUI.h"

#include "rt/core/ClassBuilder.h"
#include "skin/DialogCard.h"

namespace skin {

YesNoPanelUI::YesNoPanelUI() {
  constexpr double gap = 40;
  // Two buttons and the gap form one row; half the width left over goes before it.
  constexpr double rowX = (DIALOG_WIDTH - 2 * SkinButton::WIDTH - gap) / 2;
  addDialogCard(*this);
  addDialogButton(*this, "yes", "确定", YES_COLORS, rowX);
  addDialogButton(*this, "no", "取消", NO_COLORS, rowX + SkinButton::WIDTH + gap);
  stop();
}

namespace {
const rt::ClassRegistration registration = rt::describe<YesNoPanelUI>().base<rt::MovieClip>();
}

}  // namespace skin
