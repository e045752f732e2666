#include "skin/YesNoPanelUI.h"

#include "rt/core/ClassBuilder.h"
#include "skin/DialogCard.h"
#include "skin/SkinButton.h"

namespace skin {

YesNoPanelUI::YesNoPanelUI() {
  constexpr double gap = 40;
  constexpr double rowX = (DIALOG_WIDTH - 2 * SkinButton::WIDTH - gap) / 2;
  addDialogCard(*this);
  addChild(rt::make<SkinButton>("btn_yes", "确定", YES_COLORS, rowX, DIALOG_BUTTON_Y));
  addChild(rt::make<SkinButton>("btn_no", "取消", NO_COLORS, rowX + SkinButton::WIDTH + gap,
                                DIALOG_BUTTON_Y));
  stop();
}

namespace {
const rt::ClassRegistration registration = rt::describe<YesNoPanelUI>().base<rt::MovieClip>();
}

}  // namespace skin
