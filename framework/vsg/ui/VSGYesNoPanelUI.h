// The face of the shared dialogs: the plain dialog's parts, plus the light buttons "lbtn_yes"
// and "lbtn_no" of skins that have them. A light button takes the place of the plain button of
// the same answer (which leaves the face), so the dialog works with btn_yes and btn_no only.
#pragma once

#include "rt/display/TextField.h"
#include "vfw/ui/UIComponent.h"
#include "vfw/ui/controls/VeButton.h"
#include "vfw/ui/controls/VeLightButton.h"

namespace vsg::ui {

class VSGYesNoPanelUI : public vfw::ui::UIComponent {
 public:
  using UIComponent::UIComponent;

  rt::Ref<vfw::ui::controls::VeButton> btn_yes;
  rt::Ref<vfw::ui::controls::VeButton> btn_no;
  rt::Ref<vfw::ui::controls::VeLightButton> lbtn_yes;
  rt::Ref<vfw::ui::controls::VeLightButton> lbtn_no;
  rt::Ref<rt::TextField> text_title;
  rt::Ref<rt::TextField> text_content;

  // Puts the light buttons in place of the plain ones, then the base class's hook.
  void onSkinComplete() override;
};

}  // namespace vsg::ui
