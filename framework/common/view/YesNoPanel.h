// The plain question dialog: a new fading pop-up panel for every question, with a title, a
// rich-text content, a yes and a no button and their callbacks, disposed when it has closed. Its
// box stands centred on the panel's origin a tenth of its height above the centre, and each plain
// dialog still alive shifts a new one 4 pixels further up and left, so that open dialogs cascade.
// The panel re-centres on its bounds at every stage resize.
//
// Answers: the yes button runs its callback and then closes (with callBackFirst false it closes
// first and the callback runs at the next frame pass, once the dialog has left the stack); the no
// button runs its callback at once and then closes. The dialog closes even when a callback raises.
// On a desktop Enter presses the yes button and Escape the no button (or the only button).
#pragma once

#include <cstdint>
#include <string>

#include "common/view/AlphaPopPanel.h"
#include "common/view/YesNoPanelUI.h"
#include "rt/core/Event.h"
#include "rt/core/Fn.h"

namespace common::view {

class YesNoPanel : public AlphaPopPanel {
 public:
  // Plain dialogs built and not yet disposed.
  static inline int32_t panelCount = 0;

  // The face comes from baseYesNoPanel of SysSetting, or from baseYesPanel without showCancel. A
  // skin that is missing, or lacks btn_yes (or btn_no with showCancel), raises an error naming
  // the skin and the part.
  explicit YesNoPanel(const std::string& title = "", const std::string& content = "",
                      rt::Fn onYes = nullptr, rt::Fn onNo = nullptr,
                      const std::string& yesText = "确定", const std::string& noText = "取消",
                      bool showCancel = true, bool callBackFirst = true);

  rt::Ref<YesNoPanelUI> ui;
  rt::Fn onYes;
  rt::Fn onNo;
  bool callBackFirst;

  // Makes the buttons invisible / visible.
  virtual void hideButton();
  virtual void showButton();
  bool keyDown(uint32_t keyCode) override;
  // Drops the callbacks and leaves the live count, then the fading panel's disposal.
  void dispose() override;

 protected:
  // The click is not passed on to further listeners.
  virtual void noHandler(rt::Event& event);
  virtual void yesHandler(rt::Event& event);

 private:
  // Closes unless the dialog is closing already or disposed (a callback may have done either).
  void closeIfOpen();

  bool m_showCancel;
  // Whether the dialog still counts in panelCount (disposal leaves it once).
  bool m_counted = false;
};

}  // namespace common::view
