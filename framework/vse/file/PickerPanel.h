// The in-app file picker shown as one of the framework's pop-up panels: the runtime's picker
// panel, centred in a fading panel popped through the pop-up stack, over its dimming mask. The
// framework installs it as the in-app picker's presenter while the stack is running, so the
// runtime keeps knowing nothing of the framework.
#pragma once

#include "common/view/AlphaPopPanel.h"
#include "rt/pick/InAppPicker.h"

namespace vse::file {

class PickerPanel : public common::view::AlphaPopPanel {
 public:
  // Holds `picker` with its box centred on the panel's origin.
  explicit PickerPanel(rt::Ref<rt::Sprite> picker);

  // Whether the pop-up stack has started, so that pickers can be popped through it.
  static bool canPop();
  // Shows each picker panel in a new PickerPanel popped through the stack and closes that one
  // (with its fade) when the picker closes.
  static rt::InAppPicker::Presenter presenter();
};

}  // namespace vse::file
