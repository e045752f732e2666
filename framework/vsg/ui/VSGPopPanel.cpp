/*
 * Ties a pop-up panel to its class's singleton entry and gives it two ways to be disposed. With
 * buffMode set, dispose takes the panel off the screen and resets it for reuse; otherwise it gives
 * up its entry and its opener and is disposed for good.
 */
#include "vsg/ui/VSGPopPanel.h"

#include "common/center/PopCenter.h"
#include "common/view/Director.h"
#include "rt/core/ClassBuilder.h"
#include "vfw/utils/core/Singleton.h"

namespace vsg::ui {

using common::center::PopCenter;
using vfw::utils::core::Singleton;

VSGPopPanel::VSGPopPanel(double showTime, double hideTime) : AlphaPopPanel(showTime, hideTime) {}

void VSGPopPanel::showIn() {
  init();
  AlphaPopPanel::showIn();
}

void VSGPopPanel::popInWith(rt::Ref<VSGPopPanel> opener) {
  // A null opener leaves the earlier openPanel in place.
  if (opener) openPanel = opener;
  popIn();
}

void VSGPopPanel::popIn() {
  PopCenter::POP(*this);
}

void VSGPopPanel::showOutAndRemove() {
  // Cleared first, so that a later dispose takes the final branch.
  buffMode = false;
  removeIns();
  showOut();
}

void VSGPopPanel::removeIns() {
  // A newer panel of the class may have taken the entry since; it stays.
  const rt::Class& own = rtClass();
  if (Singleton::hasIns(own) && Singleton::getInstanceOrCreate(own).asObject() == this)
    Singleton::removeIns(own);
}

void VSGPopPanel::dispose() {
  if (!buffMode) {
    removeIns();
    openPanel = nullptr;
    AlphaPopPanel::dispose();
    return;
  }
  rt::Ref<VSGPopPanel> self = rt::ref(this);
  // The base dispose is skipped here, so the fade, flag and stack entry are cleared by hand.
  stopFade();
  showing = false;
  if (Singleton::hasIns<PopCenter>()) PopCenter::getInstance()->dropPanel(*this);
  common::view::Director::removeMovie(this);
  reset();
}

namespace {
const rt::ClassRegistration registration = rt::describe<VSGPopPanel>()
                                               .base<common::view::AlphaPopPanel>()
                                               .field("vid", &VSGPopPanel::vid)
                                               .field("buffMode", &VSGPopPanel::buffMode);
}

}  // namespace vsg::ui
