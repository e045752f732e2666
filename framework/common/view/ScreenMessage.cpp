#include "common/view/ScreenMessage.h"

#include <algorithm>

#include "common/center/ScreenCenter.h"
#include "common/utils/SysSetting.h"
#include "common/view/FF.h"
#include "rt/core/ClassBuilder.h"
#include "rt/tween/Tween.h"

namespace common::view {

namespace {
// The given skin, or the default one; moved left by half its width.
rt::Ref<rt::DisplayObject> centredSkin(rt::Ref<rt::DisplayObject> skin) {
  if (!skin) skin = FF::getMC(utils::SysSetting::baseScreenMsg);
  if (skin) skin->setX(skin->x() - skin->width() / 2);
  return skin;
}
}  // namespace

ScreenMessage::ScreenMessage(rt::Ref<rt::DisplayObject> skin, bool autoViewSize, double w, double h)
    : UIComponent(centredSkin(std::move(skin)), autoViewSize, w, h),
      m_onRisen(rt::Fn::weak(this, &ScreenMessage::hide)),
      m_onFaded(rt::Fn::weak(this, &ScreenMessage::dispose)) {
  setMouseEnabled(false);
  setMouseChildren(false);
  // The notice only moves and fades while it shows one text: the renderer keeps its picture.
  setCacheAsBitmap(true);
}

void ScreenMessage::setContent(const std::string& htmlText) {
  m_idle = false;
  if (text_content) text_content->setHtmlText(htmlText);
}

void ScreenMessage::reset() {
  m_idle = true;
}

void ScreenMessage::onAddToStage() {
  const double seconds = std::max(time, 0) / 1000.0;
  rt::Tween::to(*this, seconds, rt::Tween::Property("y", y() - 70),
                rt::TweenOptions().ease(rt::easing::cubicOut).onComplete(m_onRisen));
}

void ScreenMessage::hide() {
  rt::Tween::to(*this, 0.3, rt::Tween::Property("alpha", 0),
                rt::TweenOptions().ease(rt::easing::linear).onComplete(m_onFaded));
}

void ScreenMessage::dispose() {
  rt::Tween::killTweensOf(*this);  // a notice closed early must not be faded by its old tweens
  if (m_idle) {
    UIComponent::dispose();
    return;
  }
  rt::Ref<ScreenMessage> self = rt::ref(this);  // leaving the layer may drop the last reference
  removeFromStage();
  center::ScreenCenter::getInstance()->messagePool->drop(this);
}

namespace {
const rt::ClassRegistration registration = rt::describe<ScreenMessage>()
                                               .base<vfw::ui::UIComponent>()
                                               .field("text_content", &ScreenMessage::text_content)
                                               .field("time", &ScreenMessage::time);
}

}  // namespace common::view
