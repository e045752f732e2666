// The launcher's one screen: a title, a rich-text content area and a yes and a no button, a
// component over the artwork class "ui.KELLoaderUI" of the artwork module "ui/kelLoader" whose
// named parts are bound to the fields of the same names (the buttons as light buttons). It has two
// forms: waiting (texts only) and question (texts and both buttons, each press calling the handler
// of the question shown).
//
// The buttons keep the labels the artwork gives them. When the artwork cannot be made at all (a
// broken package), a face drawn in code with the same parts takes its place, so every question,
// "网络错误" among them, can still be answered.
#pragma once

#include <string>

#include "rt/core/Fn.h"
#include "rt/display/MovieClip.h"
#include "rt/display/TextField.h"
#include "vfw/ui/UIComponent.h"
#include "vfw/ui/controls/VeLightButton.h"

namespace kelloader::ui {

class KELLoaderUI : public vfw::ui::UIComponent {
 public:
  // Whatever `skin` is given, the artwork is a new "ui.KELLoaderUI"; the other arguments go to
  // the component.
  explicit KELLoaderUI(const rt::Value& skin = rt::Value::null(), bool autoViewSize = true,
                       double w = 50, double h = 50);
  ~KELLoaderUI() override;

  rt::Ref<vfw::ui::controls::VeLightButton> btn_yes;
  rt::Ref<vfw::ui::controls::VeLightButton> btn_no;
  rt::Ref<rt::TextField> text_title;
  rt::Ref<rt::TextField> text_content;

  // Shows the texts (rich text) and hides both buttons.
  void modeWaiting(const std::string& title = "", const std::string& content = "");
  // Shows the texts and both buttons; a press calls onYes or onNo with the press event. The
  // handlers of any earlier question are removed first.
  void modeYesNo(const std::string& title, const std::string& content, rt::Fn onYes, rt::Fn onNo);
  // Drops every listener of both buttons, then disposes the component.
  void dispose() override;

  void onSkinComplete() override;

  // Called after every form change with (title, content, buttonsShown), buttonsShown telling
  // whether both buttons are visible on the stage; the launcher's headless mode reports forms
  // through it.
  static inline rt::Fn formObserver;

 private:
  // The artwork and the labels of its buttons, read before binding (a button's own skin step
  // empties its label).
  struct Artwork {
    rt::Ref<rt::MovieClip> clip;
    std::string yesLabel;
    std::string noLabel;
  };
  static Artwork makeArtwork();
  KELLoaderUI(Artwork artwork, bool autoViewSize, double w, double h);

  void setTexts(const std::string& title, const std::string& content);
  void showButtons(bool shown);
  bool buttonsOnScreen() const;

  std::string m_yesLabel;
  std::string m_noLabel;
  rt::Fn m_onYes;
  rt::Fn m_onNo;
};

}  // namespace kelloader::ui
