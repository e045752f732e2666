/*
 * Gives callers single calls for showing questions, messages and one-shot clips. Questions branch
 * on VSGMode: either a new panel is built, popped and returned, or the shared panel is checked,
 * refilled and popped. Messages are passed on to ScreenCenter, and clips come from FF and are
 * played by Director.
 */
#include "common/utils/Alert.h"

#include "common/center/PopCenter.h"
#include "common/center/ScreenCenter.h"
#include "common/view/Director.h"
#include "common/view/FF.h"
#include "vsg/ui/VSGYesNoPanel.h"
#include "vsg/ui/VSGYesPanel.h"

namespace common::utils {

using center::PopCenter;
using center::ScreenCenter;

rt::Ref<view::YesPanel> Alert::yes(const std::string& title, const std::string& content,
                                   rt::Fn onYes, const std::string& yesText) {
  if (VSGMode) {
    rt::Ref<vsg::ui::VSGYesPanel> panel = vsg::ui::VSGYesPanel::getInstance();
    // This must come before initPara: it raises the error while the open dialog still has its own
    // text and callbacks. After refilling, the player would be answering a different question.
    PopCenter::getInstance()->refuseStacked(*panel);
    panel->initPara(title, content, std::move(onYes), nullptr, yesText);
    PopCenter::POP(*panel);
    // Callers must expect null in this mode, since the shared panel is not handed out.
    return nullptr;
  }
  auto panel = rt::make<view::YesPanel>(title, content, std::move(onYes), yesText);
  PopCenter::POP(*panel);
  return panel;
}

rt::Ref<view::YesNoPanel> Alert::yesno(const std::string& title, const std::string& content,
                                       rt::Fn onYes, rt::Fn onNo, const std::string& yesText,
                                       const std::string& noText, bool callBackFirst) {
  if (VSGMode) {
    rt::Ref<vsg::ui::VSGYesNoPanel> panel = vsg::ui::VSGYesNoPanel::getInstance();
    // As in yes, the check comes before the refill so that an open question and its callbacks
    // survive a refused call.
    PopCenter::getInstance()->refuseStacked(*panel);
    panel->initPara(title, content, std::move(onYes), std::move(onNo), yesText, noText,
                    callBackFirst);
    PopCenter::POP(*panel);
    return nullptr;
  }
  auto panel = rt::make<view::YesNoPanel>(title, content, std::move(onYes), std::move(onNo),
                                          yesText, noText, true, callBackFirst);
  PopCenter::POP(*panel);
  return panel;
}

rt::Ref<vfw::display::BitMovieClip> Alert::showOnceBMC(const std::string& mc, double x, double y,
                                                       unsigned fps) {
  rt::Ref<vfw::display::BitMovieClip> clip = view::FF::getBMC(mc, fps);
  clip->setX(x);
  clip->setY(y);
  // The clip is disposed once it has played, so a caller that keeps the returned reference must
  // not expect to replay it.
  view::Director::playOnce(*clip);
  return clip;
}

void Alert::showMsg(const std::string& content, int32_t time) {
  // Only -1 selects the default, which is read at call time; other values, 0 included, are passed
  // on unchanged.
  ScreenCenter::showMsg(content, time == -1 ? alertScreenMsgTime : time);
}

void Alert::pauseMsg() {
  ScreenCenter::getInstance()->pause();
}

void Alert::resumeMsg() {
  ScreenCenter::getInstance()->resume();
}

}  // namespace common::utils
