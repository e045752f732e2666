#include "kelloader/ui/KELLoaderUI.h"

#include "common/event/MobiEvent.h"
#include "common/view/FF.h"
#include "kelloader/ui/KELLoaderFallbackFace.h"
#include "rt/core/ClassBuilder.h"
#include "rt/core/Trace.h"

namespace kelloader::ui {

namespace {

// The label text of the artwork's button part, or "".
std::string labelOf(const rt::MovieClip& artwork, const char* button) {
  auto* clip = dynamic_cast<rt::DisplayObjectContainer*>(artwork.getChildByName(button));
  auto* label = clip ? dynamic_cast<rt::TextField*>(clip->getChildByName("text_text")) : nullptr;
  return label ? label->text() : std::string();
}

// Whether the object is on the stage with itself and every parent visible.
bool shownOnStage(const rt::DisplayObject* object) {
  if (!object || !object->stage()) return false;
  for (; object; object = object->parent())
    if (!object->visible()) return false;
  return true;
}

}  // namespace

KELLoaderUI::Artwork KELLoaderUI::makeArtwork() {
  Artwork artwork{common::view::FF::getMC("ui.KELLoaderUI"), {}, {}};
  if (!artwork.clip) {
    rt::trace("[KELLoaderUI] 界面素材缺失，使用代码绘制的界面");
    artwork.clip = makeFallbackFace();
  }
  artwork.yesLabel = labelOf(*artwork.clip, "btn_yes");
  artwork.noLabel = labelOf(*artwork.clip, "btn_no");
  return artwork;
}

KELLoaderUI::KELLoaderUI(const rt::Value&, bool autoViewSize, double w, double h)
    : KELLoaderUI(makeArtwork(), autoViewSize, w, h) {}

KELLoaderUI::KELLoaderUI(Artwork artwork, bool autoViewSize, double w, double h)
    : UIComponent(std::move(artwork.clip), autoViewSize, w, h),
      m_yesLabel(std::move(artwork.yesLabel)),
      m_noLabel(std::move(artwork.noLabel)) {}

KELLoaderUI::~KELLoaderUI() = default;

void KELLoaderUI::onSkinComplete() {
  if (btn_yes) btn_yes->setText(m_yesLabel);
  if (btn_no) btn_no->setText(m_noLabel);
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
                 text_content ? text_content->htmlText() : "", buttonsOnScreen());
}

bool KELLoaderUI::buttonsOnScreen() const {
  return shownOnStage(btn_yes.get()) && shownOnStage(btn_no.get());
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
    if (button) button->removeAllEventListener();
  m_onYes = m_onNo = nullptr;
  UIComponent::dispose();
}

namespace {
const rt::ClassRegistration registration = rt::describe<KELLoaderUI>()
                                               .base<vfw::ui::UIComponent>()
                                               .field("btn_yes", &KELLoaderUI::btn_yes)
                                               .field("btn_no", &KELLoaderUI::btn_no)
                                               .field("text_title", &KELLoaderUI::text_title)
                                               .field("text_content", &KELLoaderUI::text_content);
}

}  // namespace kelloader::ui
