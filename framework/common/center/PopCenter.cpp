/*
 * Keeps three things in step: the panel stack, the child order of the container and the place of
 * the mask. popPanel adds to the first two, and resetMask then derives the mask's place from the
 * last stack entry; a panel's SHOW_OUT event and dropPanel lead back to resetMask, while closeAll
 * empties the stack and takes the mask away itself. Closings put off by closeAll wait in m_closing
 * until closeDeferred runs them. startup must come before popPanel, which throws without a
 * container.
 */
#include "common/center/PopCenter.h"

#include <algorithm>
#include <string>

#include "common/driver/StageDriver.h"
#include "common/event/PanelEvent.h"
#include "common/utils/MobiTools.h"
#include "common/utils/StageLocator.h"
#include "common/utils/SysSetting.h"
#include "rt/core/ClassBuilder.h"
#include "rt/core/Error.h"
#include "rt/core/Trace.h"
#include "rt/gfx/BitmapData.h"
#include "vfw/utils/Caller.h"
#include "vfw/utils/Oncer.h"

namespace common::center {

using common::driver::StageDriver;
using common::event::PanelEvent;
using utils::SysSetting;
using vfw::utils::core::Singleton;
using view::BasePopPanel;

namespace {

// Compares by object address and reports whether the item was found, which lets dropPanel leave
// the mask alone for a panel that was not stacked.
template <typename T>
bool erase(std::vector<rt::Ref<T>>& list, const T& item) {
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.get() == &item; });
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

template <typename T>
bool holds(const std::vector<rt::Ref<T>>& list, const T& item) {
  return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.get() == &item; });
}

}  // namespace

rt::Ref<PopCenter> PopCenter::getInstance() {
  return Singleton::getInstanceOrCreate<PopCenter>();
}

void PopCenter::POP(BasePopPanel& panel) {
  getInstance()->popPanel(panel);
}

void PopCenter::startup(rt::Ref<rt::DisplayObjectContainer> container) {
  _container = std::move(container);
  // Made before the stage check, so panels can be stacked without a stage too; the mask then keeps
  // its natural 50 × 50 size.
  _mask = createMask(true);
  // The hook is static, so a strong reference in it would keep the centre alive; once the centre
  // is gone it gives null.
  rt::Weak<PopCenter> self(this);
  utils::StageLocator::popUpMask = [self]() -> rt::Ref<rt::DisplayObject> {
    rt::Ref<PopCenter> center = self.lock();
    return center ? center->mask() : nullptr;
  };
  if (!StageDriver::stage) {
    rt::trace("[PopCenter]启用PopCenter需先启动StageDriver");
    return;
  }
  // Both registrations hold the centre weakly, so they end with it.
  StageDriver::getInstance()->regist(rt::Fn::weak(this, &PopCenter::maskResize));
  if (!utils::MobiTools::isMobi())
    StageDriver::stage->addEventListener(rt::KeyboardEvent::KEY_DOWN,
                                         rt::Fn::weak(this, &PopCenter::keyDownHandler), false, 0,
                                         true);
}

void PopCenter::refuseStacked(const BasePopPanel& panel) const {
  if (holds(_panels, panel)) throw rt::Error(panel.toString() + "已经处于舞台中！请检查代码。");
}

void PopCenter::popPanel(BasePopPanel& panel) {
  // Both checks come before any change, so a refused panel leaves the stack, the container and the
  // listeners as they were.
  refuseStacked(panel);
  if (!_container) throw rt::IllegalOperationError("需要先执行PopCenter.startup！");
  rt::Ref<BasePopPanel> held = rt::ref(&panel);
  erase(m_closing, panel);
  _panels.push_back(held);
  panel.addEventListener(PanelEvent::SHOW_OUT, rt::Fn::weak(this, &PopCenter::panelShowOutHandler));
  _container->addChild(held);
  // Runs after the panel has entered both the stack and the container, since it takes the last
  // stack entry as the top and asks for its child index. showIn comes last, when the mask is
  // already in place.
  resetMask();
  panel.showIn();
}

void PopCenter::panelShowOutHandler(rt::Event& event) {
  auto* panel = dynamic_cast<BasePopPanel*>(event.currentTarget());
  if (!panel) return;
  // popPanel adds this listener at each pop, so it is taken off whenever the panel starts to
  // close.
  panel->removeEventListener(PanelEvent::SHOW_OUT,
                             rt::Fn::weak(this, &PopCenter::panelShowOutHandler));
  erase(_panels, *panel);
  resetMask();
}

void PopCenter::dropPanel(BasePopPanel& panel) {
  erase(m_closing, panel);
  if (erase(_panels, panel)) resetMask();
}

void PopCenter::closeAll(bool immediately) {
  // Disposing a panel takes it out of the stack, so walk a copy.
  const std::vector<rt::Ref<BasePopPanel>> panels = _panels;
  for (const rt::Ref<BasePopPanel>& panel : panels) {
    if (immediately) {
      panel->dispose();
    } else if (!holds(m_closing, *panel)) {
      m_closing.push_back(panel);
      vfw::utils::Oncer::lastRun(rt::Fn::weak(this, &PopCenter::closeDeferred));
    }
  }
  // The stack is emptied now even though deferred panels have yet to close, so topPanel is null at
  // once. When their SHOW_OUT comes, panelShowOutHandler finds nothing left to erase.
  _panels.clear();
  removeMask();
}

void PopCenter::closeDeferred() {
  // The list is swapped out before the first showOut, so code run by a closing panel may change
  // m_closing without disturbing this loop.
  const std::vector<rt::Ref<BasePopPanel>> closing = std::exchange(m_closing, {});
  for (const rt::Ref<BasePopPanel>& panel : closing) panel->showOut();
}

void PopCenter::removeMask() {
  // The parent test makes repeated calls harmless, and leaves a mask that sits in another
  // container where it is.
  if (_mask && _container && _mask->parent() == _container.get()) _container->removeChild(*_mask);
}

void PopCenter::resetMask() {
  // The mask leaves first so that it does not shift the index read below. With children [A, B] and
  // B on top, the index is 1 and the result is [A, mask, B]; with the mask still at the bottom, B
  // would be at 2, one too high once the mask moves.
  removeMask();
  if (_panels.empty() || !_mask) return;
  BasePopPanel& top = *_panels.back();
  // A top panel that is no longer in the container is put back, because its child index is needed
  // next.
  if (top.parent() != _container.get()) _container->addChild(rt::ref(&top));
  _container->addChildAt(_mask, _container->getChildIndex(top));
}

rt::Ref<BasePopPanel> PopCenter::topPanel() const {
  return _panels.empty() ? nullptr : _panels.back();
}

rt::Ref<rt::Sprite> PopCenter::createMask(bool setAsPanelMask, double alpha) {
  auto image = rt::make<rt::Bitmap>(rt::make<rt::BitmapData>(50, 50, false, 0xFF000000));
  image->setSmoothing(false);
  // Only exactly -1 selects the setting; 0 is kept as a real alpha. setMaskAlpha differs: there
  // any negative value selects the fallback.
  image->setAlpha(alpha == -1 ? SysSetting::popMaskAlpha : alpha);
  auto mask = rt::make<rt::Sprite>();
  mask->addChild(image);
  // The image must already be inside, as an empty sprite has no size to scale. A stage 1000 pixels
  // wide stretches the 50-pixel image by 20.
  if (StageDriver::stage) {
    mask->setWidth(StageDriver::stageWidth());
    mask->setHeight(StageDriver::stageHeight());
  }
  mask->setMouseEnabled(true);
  mask->setMouseChildren(true);
  // Only the panel mask's image is remembered, so setMaskAlpha and resetMaskAlpha leave other
  // masks as they are.
  if (setAsPanelMask) _maskbm = image;
  return mask;
}

rt::Ref<rt::Sprite> PopCenter::createMaskWithNormalSet(double alpha) {
  rt::Ref<rt::Sprite> mask = createMask(false);
  // Follows the panel mask rather than the stage, because the two can differ while resizeMode is
  // false.
  if (_mask) {
    mask->setWidth(_mask->width());
    mask->setHeight(_mask->height());
    mask->setX(_mask->x());
    mask->setY(_mask->y());
  }
  // Child 0 is the image that createMask added. The alpha belongs on it, not on the sprite, where
  // it would multiply with the image's own.
  mask->getChildAt(0).setAlpha(alpha == -1 ? setMaskAlphaNormal : alpha);
  return mask;
}

void PopCenter::setMaskAlpha(double val) {
  if (_maskbm) _maskbm->setAlpha(val < 0 ? setMaskAlphaNormal : val);
}

void PopCenter::resetMaskAlpha() {
  if (_maskbm) _maskbm->setAlpha(SysSetting::popMaskAlpha);
}

double PopCenter::_maskbmAlpha() const {
  // Gives 0 before startup, which a caller cannot tell from a fully transparent mask.
  return _maskbm ? _maskbm->alpha() : 0;
}

void PopCenter::maskResize() {
  if (!resizeMode || !_mask) return;
  _mask->setWidth(StageDriver::stageWidth());
  _mask->setHeight(StageDriver::stageHeight());
  _mask->setX(0);
  _mask->setY(0);
}

void PopCenter::keyDownHandler(rt::KeyboardEvent& event) {
  rt::Ref<BasePopPanel> top = topPanel();
  // When the top panel cannot take the key, it passes on to the other listeners; panels lower in
  // the stack are not asked.
  if (!top || !top->showing || !top->mouseEnabled()) return;
  // A true result means the panel used the key, so listeners that come later do not get it as
  // well.
  if (top->keyDown(event.keyCode())) event.stopImmediatePropagation();
}

void PopCenter::traceInfo(int delay) {
  if (delay <= 0)
    traceCurInfo();
  else
    vfw::utils::Caller::delayCall(rt::Fn::weak(this, &PopCenter::traceCurInfo), delay);
}

void PopCenter::traceCurInfo() {
  const bool maskShown = _mask && _container && _mask->parent() == _container.get();
  rt::trace("------------trace panels--------------");
  rt::trace("Panel Array List");
  rt::trace("--------------------------");
  rt::trace("arr  |  class  |  position");
  for (size_t i = 0; i < _panels.size(); ++i) {
    const BasePopPanel& panel = *_panels[i];
    // A stacked panel can be outside the container, so its index is asked for only after this
    // test.
    const bool held = _container && panel.parent() == _container.get();
    rt::trace(
        static_cast<double>(i), ":", panel.toString(),
        "   position:" + (held ? std::to_string(_container->getChildIndex(panel)) : "not contain"));
  }
  if (maskShown) rt::trace("mask position:" + std::to_string(_container->getChildIndex(*_mask)));
  rt::trace("--------------------------");
  rt::trace("Panel Container List");
  rt::trace("--------------------------");
  rt::trace("index  |  class");
  if (_container) {
    for (int j = 0; j < _container->numChildren(); ++j) {
      const rt::DisplayObject& child = _container->getChildAt(j);
      if (&child == _mask.get())
        rt::trace(std::to_string(j) + ":mask");
      else
        rt::trace(static_cast<double>(j), ":", child.toString());
    }
  }
  rt::trace("======================================");
}

namespace {
const rt::ClassRegistration registration =
    rt::describe<PopCenter>()
        .base<Singleton>()
        .field("setMaskAlphaNormal", &PopCenter::setMaskAlphaNormal)
        .field("resizeMode", &PopCenter::resizeMode);
}

}  // namespace common::center
