/*
 * Builds a question dialog around a face from dialogface and routes its answers. Clicks reach
 * yesHandler() and noHandler() through weak callbacks, and keyDown() hands the same buttons to
 * answerKey(). Both handlers close through closeIfOpen(), while dispose() drops the callbacks and
 * takes the dialog out of panelCount, which positions later dialogs.
 */
#include "common/view/YesNoPanel.h"

#include "common/view/DialogFace.h"
#include "rt/core/ClassBuilder.h"
#include "vfw/utils/Oncer.h"

namespace common::view {

YesNoPanel::YesNoPanel(const std::string& title, const std::string& content, rt::Fn onYes,
                       rt::Fn onNo, const std::string& yesText, const std::string& noText,
                       bool showCancel, bool callBackFirst)
    : ui(dialogface::make<YesNoPanelUI>(showCancel)),
      onYes(std::move(onYes)),
      onNo(std::move(onNo)),
      callBackFirst(callBackFirst),
      m_showCancel(showCancel) {
  dialogface::fill(*ui, title, content);
  const double shift = 4.0 * panelCount;
  ui->setX(ui->x() - (ui->width() / 2 + shift));
  // A face 200 high moves up by 120, 20 more than half its height; with two dialogs alive the
  // shift adds 8.
  ui->setY(ui->y() - (ui->height() * 1.2 / 2 + shift));
  addChild(ui);
  dialogface::attachButtons(*ui, rt::Fn::weak(this, &YesNoPanel::yesHandler),
                            rt::Fn::weak(this, &YesNoPanel::noHandler), yesText, noText,
                            showCancel);
  // Counted after the steps that can raise, so a dialog that fails to build leaves panelCount as
  // it was.
  ++panelCount;
  m_counted = true;
}

void YesNoPanel::yesHandler(rt::Event& event) {
  event.stopImmediatePropagation();
  // Keeps the dialog alive to the end of the handler, as the callback or the closing may drop the
  // last other reference.
  rt::Ref<YesNoPanel> self = rt::ref(this);
  if (callBackFirst) {
    dialogface::answerThenClose(onYes, [this] { closeIfOpen(); });
    return;
  }
  const rt::Fn callback = onYes;  // closing may dispose the dialog, which drops it
  closeIfOpen();
  if (callback) vfw::utils::Oncer::lastRun(callback);
}

void YesNoPanel::noHandler(rt::Event& event) {
  event.stopImmediatePropagation();
  rt::Ref<YesNoPanel> self = rt::ref(this);
  dialogface::answerThenClose(onNo, [this] { closeIfOpen(); });
}

void YesNoPanel::closeIfOpen() {
  // dispose() clears m_counted, so here the flag also tells that the dialog is not yet disposed.
  if (showing && m_counted) showOut();
}

void YesNoPanel::hideButton() {
  dialogface::setButtonsVisible(*ui, false);
}

void YesNoPanel::showButton() {
  dialogface::setButtonsVisible(*ui, true);
}

bool YesNoPanel::keyDown(uint32_t keyCode) {
  return dialogface::answerKey(keyCode, ui->btn_yes.get(),
                               m_showCancel ? ui->btn_no.get() : nullptr);
}

void YesNoPanel::dispose() {
  onYes = nullptr;
  onNo = nullptr;
  if (std::exchange(m_counted, false)) --panelCount;
  AlphaPopPanel::dispose();
}

namespace {
const rt::ClassRegistration registration = rt::describe<YesNoPanel>().base<AlphaPopPanel>().field(
    "callBackFirst", &YesNoPanel::callBackFirst);
}

}  // namespace common::view
