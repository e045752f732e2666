/*
 * Ties a pop-up panel to the stage driver and the pop-up stack from construction to disposal.
 */
#include "common/view/BasePopPanel.h"

#include "common/center/PopCenter.h"
#include "common/driver/StageDriver.h"
#include "common/utils/StageLocator.h"
#include "rt/app/Keyboard.h"
#include "rt/core/ClassBuilder.h"
#include "vfw/utils/core/Singleton.h"

namespace common::view {

using common::driver::StageDriver;

BasePopPanel::BasePopPanel()
    : m_resizeCallback(rt::Fn::weak(this, &BasePopPanel::stageResizeAndKeepInCenter)) {
  // Registering runs the callback during construction, when virtual calls still stop at this
  // class, so a subclass's own stageResizeAndKeepInCenter first runs on a later resize.
  StageDriver::getInstance()->regist(m_resizeCallback);
}

bool BasePopPanel::keyDown(uint32_t keyCode) {
  if (!closable || keyCode != rt::Keyboard::ESCAPE) return false;
  showOut();
  return true;
}

void BasePopPanel::dispose() {
  // Holds the panel until the base disposal has run, as dropPanel may release the last reference.
  rt::Ref<BasePopPanel> self = rt::ref(this);
  if (rt::Stage* s = stage()) s->setFocus(nullptr);
  // Each singleton is used only if it exists.
  if (vfw::utils::core::Singleton::hasIns<StageDriver>())
    StageDriver::getInstance()->remove(m_resizeCallback);
  if (vfw::utils::core::Singleton::hasIns<center::PopCenter>())
    center::PopCenter::getInstance()->dropPanel(*this);
  BasePanel::dispose();
}

void BasePopPanel::stageResizeAndKeepInCenter() {
  utils::StageLocator::setSide(*this);
}

namespace {
const rt::ClassRegistration registration =
    rt::describe<BasePopPanel>().base<BasePanel>().field("closable", &BasePopPanel::closable);
}

}  // namespace common::view
