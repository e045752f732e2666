/*
 * Fills one reusable question dialog and routes its clicks to the callbacks of the current
 * question. initPara() sets texts and callbacks, the two button handlers both go through answer(),
 * and answer() fixes the order of callback and closing. Disposal in buffer mode ends in reset(),
 * so initPara() has to run again before the next question.
 */
#include "vsg/ui/VSGYesNoPanel.h"

#include "common/utils/StageLocator.h"
#include "common/view/DialogFace.h"
#include "rt/core/ClassBuilder.h"
#include "vfw/utils/Oncer.h"
#include "vfw/utils/core/Singleton.h"

namespace vsg::ui {

namespace dialogface = common::view::dialogface;

rt::Ref<VSGYesNoPanel> VSGYesNoPanel::getInstance() {
  return vfw::utils::core::Singleton::getInstanceOrCreate<VSGYesNoPanel>();
}

VSGYesNoPanel::VSGYesNoPanel(const std::string& title, const std::string& content, rt::Fn onYes,
                             rt::Fn onNo, const std::string& yesText, const std::string& noText,
                             bool showCancel, bool callBackFirst)
    : ui(dialogface::make<VSGYesNoPanelUI>(showCancel)),
      onYes(std::move(onYes)),
      onNo(std::move(onNo)),
      showCancel(showCancel),
      callBackFirst(callBackFirst) {
  dialogface::fill(*ui, title, content);
  addChild(ui);
  // Bound weakly because the panel owns the face with its buttons; a strong reference back would
  // close an ownership cycle.
  dialogface::attachButtons(*ui, rt::Fn::weak(this, &VSGYesNoPanel::yesHandler),
                            rt::Fn::weak(this, &VSGYesNoPanel::noHandler), yesText, noText,
                            showCancel);
  common::utils::StageLocator::setPosition(*this);
  // The locator's point becomes the centre: at x 360 a panel 400 wide moves to 160. The face must
  // be a child by now, since its size makes up width().
  setX(x() - width() / 2);
  setY(y() - height() / 2);
}

void VSGYesNoPanel::initPara(const std::string& title, const std::string& content, rt::Fn yes,
                             rt::Fn no, const std::string& yesText, const std::string& noText,
                             bool first) {
  onYes = std::move(yes);
  onNo = std::move(no);
  callBackFirst = first;
  dialogface::fill(*ui, title, content);
  ui->btn_yes->setText(yesText);
  if (showCancel) ui->btn_no->setText(noText);
}

void VSGYesNoPanel::yesHandler(rt::Event&) {
  answer(onYes);
}

void VSGYesNoPanel::noHandler(rt::Event&) {
  answer(onNo);
}

void VSGYesNoPanel::answer(const rt::Fn& callback) {
  // Keeps the panel alive to the end of this method, even if the callback drops the last other
  // reference.
  rt::Ref<VSGYesNoPanel> self = rt::ref(this);
  if (callBackFirst) {
    dialogface::answerThenClose(callback, [this] { closeIfOpen(); });
    return;
  }
  // callback refers to onYes or onNo itself, which reset() empties, so it is handed over before
  // closing starts.
  if (callback) vfw::utils::Oncer::lastRun(callback);
  closeIfOpen();
}

void VSGYesNoPanel::closeIfOpen() {
  if (showing) showOut();
}

void VSGYesNoPanel::hideButton() {
  dialogface::setButtonsVisible(*ui, false);
}

void VSGYesNoPanel::showButton() {
  dialogface::setButtonsVisible(*ui, true);
}

bool VSGYesNoPanel::keyDown(uint32_t keyCode) {
  return dialogface::answerKey(keyCode, ui->btn_yes.get(), showCancel ? ui->btn_no.get() : nullptr);
}

void VSGYesNoPanel::reset() {
  onYes = nullptr;
  onNo = nullptr;
  VSGPopPanel::reset();
}

namespace {
const rt::ClassRegistration registration = rt::describe<VSGYesNoPanel>().base<VSGPopPanel>().field(
    "callBackFirst", &VSGYesNoPanel::callBackFirst);
}

}  // namespace vsg::ui
