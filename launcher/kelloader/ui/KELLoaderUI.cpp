#include "kelloader/ui/KELLoaderUI.h"

#include "common/event/MobiEvent.h"
#include "common/view/FF.h"
#include "rt/core/ClassBuilder.h"
#include "rt/display/MouseEvent.h"

namespace kelloader::ui {

namespace {

// The button state frames: normal, hover, down (frames 1 to 3 of the button artwork).
constexpr int NORMAL_FRAME = 1, HOVER_FRAME = 2, DOWN_FRAME = 3;

template <typename T>
rt::Ref<T> part(rt::MovieClip* skin, const char* name) {
  return skin ? rt::Ref<T>::retainOf(dynamic_cast<T*>(skin->getChildByName(name))) : nullptr;
}

}  // namespace

KELLoaderUI::KELLoaderUI(const rt::Value&, bool, double, double) {
  m_skin = common::view::FF::getMC("ui.KELLoaderUI");
  if (m_skin) {
    addChild(m_skin);
    bindSkin();
  }
}

void KELLoaderUI::bindSkin() {
  btn_yes = part<rt::MovieClip>(m_skin.get(), "btn_yes");
  btn_no = part<rt::MovieClip>(m_skin.get(), "btn_no");
  text_title = part<rt::TextField>(m_skin.get(), "text_title");
  text_content = part<rt::TextField>(m_skin.get(), "text_content");
  for (auto* button : {btn_yes.get(), btn_no.get()})
    if (button) followPointer(*button);
}

void KELLoaderUI::followPointer(rt::MovieClip& button) {
  button.gotoAndStop(NORMAL_FRAME);
  button.setButtonMode(true);
  auto show = [&button](int frame) {
    return rt::Fn([&button, frame](rt::Event&) {
      if (button.totalFrames() >= frame) button.gotoAndStop(frame);
    });
  };
  button.addEventListener(rt::MouseEvent::ROLL_OVER, show(HOVER_FRAME));
  button.addEventListener(rt::MouseEvent::ROLL_OUT, show(NORMAL_FRAME));
  button.addEventListener(rt::MouseEvent::MOUSE_DOWN, show(DOWN_FRAME));
  button.addEventListener(rt::MouseEvent::MOUSE_UP, show(HOVER_FRAME));
}

void KELLoaderUI::setTexts(const std::string& title, const std::string& content) {
  if (text_title) text_title->setHtmlText(title);
  if (text_content) text_content->setHtmlText(content);
}

void KELLoaderUI::showButtons(bool shown) {
  for (auto* button : {btn_yes.get(), btn_no.get()})
    if (button) button->setVisible(shown);
  if (formObserver)
    formObserver(text_title ? text_title->htmlText() : "",
                 text_content ? text_content->htmlText() : "", shown);
}

void KELLoaderUI::modeWaiting(const std::string& title, const std::string& content) {
  setTexts(title, content);
  showButtons(false);
}

void KELLoaderUI::modeYesNo(const std::string& title, const std::string& content, rt::Fn onYes,
                            rt::Fn onNo) {
  setTexts(title, content);
  const char* click = common::event::MobiEvent::CLICK();
  if (btn_yes && m_onYes) btn_yes->removeEventListener(click, m_onYes);
  if (btn_no && m_onNo) btn_no->removeEventListener(click, m_onNo);
  m_onYes = std::move(onYes);
  m_onNo = std::move(onNo);
  if (btn_yes) btn_yes->addEventListener(click, m_onYes);
  if (btn_no) btn_no->addEventListener(click, m_onNo);
  showButtons(true);
}

void KELLoaderUI::dispose() {
  for (auto* button : {btn_yes.get(), btn_no.get()})
    if (button) button->removeAllListeners();
  removeAllListeners();
  m_onYes = m_onNo = nullptr;
  if (parent()) parent()->removeChild(*this);
}

namespace {
const rt::ClassRegistration registration = rt::describe<KELLoaderUI>()
                                               .base<rt::Sprite>()
                                               .field("btn_yes", &KELLoaderUI::btn_yes)
                                               .field("btn_no", &KELLoaderUI::btn_no)
                                               .field("text_title", &KELLoaderUI::text_title)
                                               .field("text_content", &KELLoaderUI::text_content);
}

}  // namespace kelloader::ui
