// The shared question dialog: one instance per class in the instance registry, refilled with
// initPara for every question and kept for reuse when it has closed (its callbacks are dropped
// then). It is placed once, centred on the stage, and keeps that place.
//
// Answers: a button runs its callback and then closes, or with callBackFirst false asks for the
// callback at the next frame pass and closes; the click goes on to further listeners. The dialog
// closes even when a callback raises. On a desktop Enter presses the yes button and Escape the no
// button (or the only button).
#pragma once

#include <cstdint>
#include <string>

#include "rt/core/Event.h"
#include "rt/core/Fn.h"
#include "vsg/ui/VSGPopPanel.h"
#include "vsg/ui/VSGYesNoPanelUI.h"

namespace vsg::ui {

class VSGYesNoPanel : public VSGPopPanel {
 public:
  // The shared instance, built with the defaults on first call.
  static rt::Ref<VSGYesNoPanel> getInstance();

  // The face comes from the same skins as the plain dialogs, with the same checks.
  explicit VSGYesNoPanel(const std::string& title = "", const std::string& content = "",
                         rt::Fn onYes = nullptr, rt::Fn onNo = nullptr,
                         const std::string& yesText = "确定", const std::string& noText = "取消",
                         bool showCancel = true, bool callBackFirst = true);

  rt::Ref<VSGYesNoPanelUI> ui;
  rt::Fn onYes;
  rt::Fn onNo;
  // Fixed at construction: whether the dialog has a no button.
  const bool showCancel;
  bool callBackFirst;

  // Replaces the callbacks and callBackFirst and rewrites the texts and labels (the no label only
  // on a dialog with a no button).
  virtual void initPara(const std::string& title = "", const std::string& content = "",
                        rt::Fn onYes = nullptr, rt::Fn onNo = nullptr,
                        const std::string& yesText = "确定", const std::string& noText = "取消",
                        bool callBackFirst = true);
  virtual void hideButton();
  virtual void showButton();
  bool keyDown(uint32_t keyCode) override;
  // Drops the callbacks, then the shared panel's reset.
  void reset() override;

 protected:
  virtual void noHandler(rt::Event& event);
  virtual void yesHandler(rt::Event& event);

 private:
  void answer(const rt::Fn& callback);
  // Closes unless the dialog is closing already or off the screen (a callback may have done
  // either).
  void closeIfOpen();
};

}  // namespace vsg::ui
