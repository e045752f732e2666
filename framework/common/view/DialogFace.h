// What the plain and the shared dialogs do alike with their faces: make the face from a skin
// named by the settings (refusing a skin that is missing or lacks a button the dialog attaches
// to), write the title and the content, and answer the desktop's Enter and Escape keys by
// pressing the yes and the no button.
#pragma once

#include <cstdint>
#include <string>

#include "common/utils/SysSetting.h"
#include "common/view/FF.h"
#include "rt/core/Error.h"
#include "rt/core/Fn.h"
#include "vfw/ui/controls/VeButton.h"

namespace common::view::dialogface {

// The skin name of the form with a no button, or of the yes-only form.
inline const std::string& skinName(bool showCancel) {
  return showCancel ? utils::SysSetting::baseYesNoPanel : utils::SysSetting::baseYesPanel;
}

// Raises an error naming the skin and the part unless the face has the buttons the dialog uses.
void requireButtons(const std::string& skinName, const vfw::ui::controls::VeButton* yes,
                    const vfw::ui::controls::VeButton* no, bool showCancel);

// A face of type Face over a new skin of the form's class.
template <typename Face>
rt::Ref<Face> make(bool showCancel) {
  const std::string& name = skinName(showCancel);
  rt::Ref<rt::MovieClip> skin = FF::getMC(name);
  if (!skin) throw rt::Error("对话框皮肤[" + name + "]不存在");
  auto face = rt::make<Face>(skin);
  requireButtons(name, face->btn_yes.get(), face->btn_no.get(), showCancel);
  return face;
}

// The title as plain text and the content as rich text, into the parts the face has.
template <typename Face>
void fill(Face& face, const std::string& title, const std::string& content) {
  if (face.text_title) face.text_title->setText(title);
  if (face.text_content) face.text_content->setHtmlText(content);
}

// Attaches the dialog's handlers and labels to the yes button and, on a form with one, the no
// button.
template <typename Face>
void attachButtons(Face& face, rt::Fn onYes, rt::Fn onNo, const std::string& yesText,
                   const std::string& noText, bool showCancel) {
  face.btn_yes->onClick(std::move(onYes));
  face.btn_yes->setText(yesText);
  if (!showCancel) return;
  face.btn_no->onClick(std::move(onNo));
  face.btn_no->setText(noText);
}

// Shows or hides the face's buttons.
template <typename Face>
void setButtonsVisible(Face& face, bool visible) {
  face.btn_yes->setVisible(visible);
  if (face.btn_no) face.btn_no->setVisible(visible);
}

// Runs (a copy of) the callback when there is one, then `close`; `close` runs also when the
// callback raises, and the error goes on, so a failing callback never leaves the dialog open.
template <typename Close>
void answerThenClose(rt::Fn callback, Close close) {
  try {
    if (callback) callback();
  } catch (...) {
    close();
    throw;
  }
  close();
}

// Enter presses the yes button; Escape presses the no button, or the only button of a yes-only
// dialog. A hidden or disabled button is not pressed. True when a button was pressed.
bool answerKey(uint32_t keyCode, vfw::ui::controls::VeButton* yes, vfw::ui::controls::VeButton* no);

}  // namespace common::view::dialogface
