#include "vsg/ui/VSGYesNoPanelUI.h"

#include "rt/core/ClassBuilder.h"

namespace vsg::ui {

namespace {

using vfw::ui::controls::VeButton;
using vfw::ui::controls::VeLightButton;

// The light button answers in the plain button's place and the plain one goes. A skin may keep its
// light buttons hidden for the plain dialogs, so the light button and its artwork are shown.
void replace(rt::Ref<VeButton>& plain, const rt::Ref<VeLightButton>& light) {
  if (!light) return;
  if (plain && plain.get() != light.get()) plain->dispose();
  light->setVisible(true);
  if (rt::Ref<rt::DisplayObject> art = light->skin()) art->setVisible(true);
  plain = light;
}

}  // namespace

void VSGYesNoPanelUI::onSkinComplete() {
  replace(btn_yes, lbtn_yes);
  replace(btn_no, lbtn_no);
  UIComponent::onSkinComplete();
}

namespace {
const rt::ClassRegistration registration =
    rt::describe<VSGYesNoPanelUI>()
        .base<vfw::ui::UIComponent>()
        .field("btn_yes", &VSGYesNoPanelUI::btn_yes)
        .field("btn_no", &VSGYesNoPanelUI::btn_no)
        .field("lbtn_yes", &VSGYesNoPanelUI::lbtn_yes)
        .field("lbtn_no", &VSGYesNoPanelUI::lbtn_no)
        .field("text_title", &VSGYesNoPanelUI::text_title)
        .field("text_content", &VSGYesNoPanelUI::text_content);
}

}  // namespace vsg::ui
