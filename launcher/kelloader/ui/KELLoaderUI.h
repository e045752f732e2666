// The launcher's one screen: a title, a rich-text content area and a yes and a no button, over
// the artwork class "ui.KELLoaderUI" of the artwork module "ui/kelLoader". It has two forms:
// waiting (texts only) and question (texts and both buttons, each press calling the handler of
// the question shown). The artwork's named parts are bound to the fields of the same names.
#pragma once

#include <string>

#include "rt/core/Fn.h"
#include "rt/display/MovieClip.h"
#include "rt/display/Sprite.h"
#include "rt/display/TextField.h"

namespace kelloader::ui {

class KELLoaderUI : public rt::Sprite {
 public:
  // Whatever `skin` is given, the artwork is a new "ui.KELLoaderUI"; the sizing arguments are
  // kept for the component interface.
  explicit KELLoaderUI(const rt::Value& skin = rt::Value::null(), bool autoViewSize = true,
                       double w = 50, double h = 50);

  rt::Ref<rt::MovieClip> btn_yes;
  rt::Ref<rt::MovieClip> btn_no;
  rt::Ref<rt::TextField> text_title;
  rt::Ref<rt::TextField> text_content;

  // Shows the texts (rich text) and hides both buttons.
  void modeWaiting(const std::string& title = "", const std::string& content = "");
  // Shows the texts and both buttons; a press calls onYes or onNo with the press event. The
  // handlers of any earlier question are removed first.
  void modeYesNo(const std::string& title, const std::string& content, rt::Fn onYes, rt::Fn onNo);
  // Drops every listener of both buttons and leaves the display tree.
  void dispose();

  // Called after every form change with (title, content, buttonsShown); the launcher's headless
  // mode reports forms through it.
  static inline rt::Fn formObserver;

 private:
  void bindSkin();
  void setTexts(const std::string& title, const std::string& content);
  void showButtons(bool shown);
  // Buttons follow the pointer through their state frames.
  void followPointer(rt::MovieClip& button);

  rt::Ref<rt::MovieClip> m_skin;
  rt::Fn m_onYes;
  rt::Fn m_onNo;
};

}  // namespace kelloader::ui
