// The in-app file picker shown as one of the framework's pop-up panels: the runtime's picker
// panel, centred in a fading panel popped through the pop-up stack, over its dimming mask. The
// framework installs it as the in-app picker's presenter while the stack is running, so the
// runtime keeps knowing nothing of the framework.
#pragma once

#include <functional>
#include <memory>

#include "common/view/AlphaPopPanel.h"
#include "rt/pick/InAppPicker.h"

namespace vse::file {

class PickerPanel : public common::view::AlphaPopPanel {
 public:
  // Holds `picker` with its box centred on the panel's origin; `cancel` answers the picker's
  // open request as cancelled.
  PickerPanel(rt::Ref<rt::Sprite> picker, std::function<void()> cancel);

  // A panel disposed while its picker is still open (the stack closing all its panels) answers
  // the picker's request as cancelled, so that it does not stay open until the next one.
  void dispose() override;

  // Whether the pop-up stack has started, so that pickers can be popped through it.
  static bool canPop();
  // Shows each panel of `picker` in a new PickerPanel popped through the stack and closes that
  // one (with its fade) when the picker closes.
  static rt::InAppPicker::Presenter presenter(std::weak_ptr<rt::InAppPicker> picker);

 private:
  // The picker closed by itself: the panel fades out with nothing left to answer.
  void pickerClosed();

  std::function<void()> m_cancel;  // until the picker closes or the panel is disposed
};

}  // namespace vse::file
