#include "skin/YesPanelUI.h"

#include "rt/core/ClassBuilder.h"
#include "skin/DialogCard.h"
#include "skin/SkinButton.h"

namespace skin {

YesPanelUI::YesPanelUI() {
  addDialogCard(*this);
  addChild(rt::make<SkinButton>("btn_yes", "确定", YES_COLORS,
                                (DIALOG_WIDTH - SkinButton::WIDTH) / 2, DIALOG_BUTTON_Y));
  stop();
}

namespace {
const rt::ClassRegistration registration = rt::describe<YesPanelUI>().base<rt::MovieClip>();
}

}  // namespace skin
