/*
 * Wraps the base panel's show and close steps in alpha fades. showIn and showOut first stop a
 * running fade, then either finish at once for a time of 0 or start a tween whose completion
 * handler calls showInEnd or showOutEnd.
 */
#include "common/view/AlphaPopPanel.h"

#include "common/utils/SysSetting.h"
#include "rt/core/ClassBuilder.h"

namespace common::view {

namespace {
double orDefault(double time) {
  // Zero is kept and selects the immediate path; -1 becomes 0.3 with the initial setting, read at
  // construction.
  return time < 0 ? utils::SysSetting::alphaPopPanelTime : time;
}
}  // namespace

AlphaPopPanel::AlphaPopPanel(double showTime, double hideTime)
    : panelShowTime(orDefault(showTime)), panelHideTime(orDefault(hideTime)) {}

void AlphaPopPanel::showIn() {
  stopFade();
  if (panelShowTime == 0) {
    setAlpha(1);
    BasePopPanel::showIn();
    showInEnd();
    return;
  }
  // A panel caught at alpha 0.4 while closing restarts from 0, not from 0.4.
  setAlpha(0);
  fade(1, panelShowTime, &AlphaPopPanel::fadeInEnded);
  BasePopPanel::showIn();
}

void AlphaPopPanel::showOut() {
  stopFade();
  if (panelHideTime == 0) {
    // Keeps the panel alive until this method returns, even if closing drops the last other
    // reference.
    rt::Ref<AlphaPopPanel> self = rt::ref(this);
    BasePopPanel::showOut();
    showOutEnd();
    return;
  }
  fade(0, panelHideTime, &AlphaPopPanel::fadeOutEnded);
  BasePopPanel::showOut();
}

void AlphaPopPanel::dispose() {
  stopFade();
  BasePopPanel::dispose();
}

void AlphaPopPanel::stopFade() {
  // The handle is emptied before the kill; an expired one locks to null and is skipped.
  if (rt::Ref<rt::Tween> running = std::exchange(showTweenTemp, nullptr).lock()) running->kill();
}

void AlphaPopPanel::fade(double to, double seconds, void (AlphaPopPanel::*end)()) {
  // Any other tween of the panel's alpha gives way to this one.
  showTweenTemp =
      rt::Tween::to(*this, seconds, {rt::Tween::Property("alpha", to)},
                    rt::TweenOptions().ease(rt::easing::linear).onComplete(rt::Fn(this, end)));
}

void AlphaPopPanel::fadeInEnded() {
  showTweenTemp = nullptr;
  showInEnd();
}

void AlphaPopPanel::fadeOutEnded() {
  showTweenTemp = nullptr;
  showOutEnd();
}

namespace {
const rt::ClassRegistration registration =
    rt::describe<AlphaPopPanel>()
        .base<BasePopPanel>()
        .field("panelShowTime", &AlphaPopPanel::panelShowTime)
        .field("panelHideTime", &AlphaPopPanel::panelHideTime);
}

}  // namespace common::view
