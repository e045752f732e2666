// The face of the plain dialogs: the parts of a dialog skin bound by name. A part the skin lacks
// stays empty; the dialogs check the buttons they need (DialogFace).
#pragma once

#include "rt/display/TextField.h"
#include "vfw/ui/UIComponent.h"
#include "vfw/ui/controls/VeButton.h"

namespace common::view {

class YesNoPanelUI : public vfw::ui::UIComponent {
 public:
  using UIComponent::UIComponent;

  // The yes button (every dialog skin), the no button (the yes/no skin).
  rt::Ref<vfw::ui::controls::VeButton> btn_yes;
  rt::Ref<vfw::ui::controls::VeButton> btn_no;
  // The title (plain text) and the content (rich text).
  rt::Ref<rt::TextField> text_title;
  rt::Ref<rt::TextField> text_content;
};

}  // namespace common::view
