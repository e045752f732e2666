/*
 * Connects pointer events on registered targets with one visible tip. A roll-over leads to
 * showTip, at once or through a delayed call, which fills the tip with the record's data and lets
 * tipIn place it in the container; a roll-out or the target's removal from the stage leads to
 * hideTip. The handlers share the record table and the current tip with its target, and
 * hideCurrent is the one place that clears the latter two. Startup must supply the container
 * before a tip can be placed.
 */
#include "common/driver/TipDriver.h"

#include <algorithm>
#include <utility>

#include "common/driver/StageDriver.h"
#include "common/system/AppLayer.h"
#include "common/utils/Locator.h"
#include "common/utils/MobiTools.h"
#include "rt/core/ClassBuilder.h"
#include "rt/core/Error.h"
#include "rt/display/Stage.h"
#include "rt/geom/Rectangle.h"
#include "vfw/utils/Caller.h"

namespace common::driver {

namespace {

// The default delay, which phones replace by 0.
constexpr int32_t DEFAULT_DELAY = 100;

// The tip's move from its anchor for a direction; w and h are the target's size (0 for the
// pointer), s the tip's space, tw and th its size.
rt::Point directionOffset(int32_t direction, double w, double h, double s, double tw, double th) {
  // Offsets are added to the anchor, with y growing downwards. For direction 1 with a target 100
  // wide, a tip of 60 by 40 and no space, the result is (20, -36): centred above the anchor and
  // overlapping it by 4. For the pointer the width is 0, so x becomes -30, again centred.
  switch (direction) {
    // Callers replace 0 by the default direction first, so 0 arrives here only when the default
    // itself is 0.
    case 0:
    case 8:
      return {s + 4, s + 12};
    case 1:
      return {(w - tw) / 2, -(th + s - 4)};
    case 2:
      return {(w - tw) / 2, s + 14};
    case 3:
      return {-(tw + s - 4), (h - th) / 2};
    case 4:
      return {w + s + 4, (h - th) / 2};
    case 5:
      return {-(tw + s - 4), -th * 0.8};
    case 6:
      return {-(tw + s - 4), -(th + s)};
    case 7:
      return {s + 4, -(th + s)};
    case 9:
      return {(w - tw) / 2, -(th + s + 25)};
    case 10:
      return {(w - tw) / 2, -(th + s + 50)};
    case 11:
      return {(w - tw) / 2, -(th + s + 75)};
    case 12:
      return {(w - tw) / 2, -(th + s + 100)};
    default:
      return {0, 0};
  }
}

rt::DisplayObject& targetOf(const rt::Event& event) {
  // The current target is the object the listener was added to, not a child under the pointer. The
  // cast is unchecked and holds because these listeners are added to display objects only.
  return *static_cast<rt::DisplayObject*>(event.currentTarget());
}

}  // namespace

rt::Ref<TipDriver> TipDriver::getInstance() {
  return Singleton::getInstanceOrCreate<TipDriver>();
}

TipDriver::TipDriver()
    : m_rollOver(rt::Fn::weak(this, &TipDriver::rollOverHandler)),
      m_rollOut(rt::Fn::weak(this, &TipDriver::rollOutHandler)),
      m_targetRemove(rt::Fn::weak(this, &TipDriver::targetRemoveHandler)),
      m_delayedShow(rt::Fn::weak(this, &TipDriver::delayedShow)) {}

TipDriver::~TipDriver() = default;

void TipDriver::startup(int32_t normalDirection, rt::Ref<rt::DisplayObjectContainer> container) {
  normalDirectionType = normalDirection;
  _container = container ? std::move(container)
                         : rt::Ref<rt::DisplayObjectContainer>(system::AppLayer::app()->LAYER_TIP);
}

void TipDriver::regist(rt::DisplayObject& disobj, rt::Ref<view::BaseTip> tip, const rt::Value& data,
                       int32_t direction, bool onObj, bool onMouse, int32_t delay) {
  // The default is resolved now, so changing a non-zero normalDirectionType later does not move
  // targets already registered.
  if (direction == 0) direction = normalDirectionType;
  // The test sees only the value, so a caller who passes 100 explicitly also gets 0 on a phone.
  if (delay == DEFAULT_DELAY && utils::MobiTools::isMobi()) delay = 0;
  if (delay < 0) delay = 0;
  Record fields{&disobj, std::move(tip), data, direction, onObj, onMouse, delay};
  if (Record* existing = record(disobj)) {
    *existing = std::move(fields);
    // The listeners are already in place from the first registration.
    return;
  }
  sweepDiscarded();
  _tipDic[&disobj] = std::move(fields);
  disobj.addEventListener(rt::MouseEvent::ROLL_OVER, m_rollOver);
  disobj.addEventListener(rt::MouseEvent::ROLL_OUT, m_rollOut);
}

void TipDriver::remove(rt::DisplayObject& disobj) {
  Record* rec = record(disobj);
  // Compares targets rather than tips, because several targets may share one tip object.
  if (rec && m_currentTarget.get() == &disobj) hideCurrent();
  disobj.removeEventListener(rt::MouseEvent::ROLL_OVER, m_rollOver);
  disobj.removeEventListener(rt::MouseEvent::ROLL_OUT, m_rollOut);
  disobj.removeEventListener(rt::Event::REMOVED_FROM_STAGE, m_targetRemove);
  // Erases by key and uses the pointer only as a flag, as hiding the tip may have run code that
  // changed the table. A show still waiting finds no record when it fires and ends without a tip,
  // unless the target was registered again.
  if (rec) _tipDic.erase(&disobj);
}

rt::Ref<view::BaseTip> TipDriver::showTip(rt::DisplayObject& target) {
  Record* rec = record(target);
  if (!rec) return nullptr;
  // Copies: hiding the tip shown before may run code that changes the table.
  const rt::Ref<view::BaseTip> tip = rec->tip;
  const rt::Value data = rec->data;
  const int32_t direction = rec->direction;
  const bool onObj = rec->onObj, onMouse = rec->onMouse;
  if (_currentTip) hideCurrent();
  if (!tip) return nullptr;
  _currentTip = tip;
  m_currentTarget = &target;
  // Data goes in before placement, so tipIn measures the tip with its new content.
  tip->importData(data);
  if (onObj) {
    tipIn(*tip, direction, &target);
  } else {
    tipIn(*tip, direction);
    if (onMouse) {
      // The drag area limits the tip's origin, not its far edge: a tip 200 wide on an 800 wide
      // stage may move from 0 to 600. Unlike tipIn, this branch fails when StageDriver has no
      // stage.
      rt::Rectangle bounds{0, 0, StageDriver::stageWidth() - tip->width(),
                           StageDriver::stageHeight() - tip->height()};
      tip->startMoveDrag(false, &bounds);
      m_following = true;
    }
  }
  return tip;
}

rt::Ref<view::BaseTip> TipDriver::hideTip(rt::DisplayObject& target) {
  Record* rec = record(target);
  if (!rec) return nullptr;
  // Comes before the check of the current tip, since a target still waiting for its delay has no
  // tip on show yet.
  if (rec->delay != 0) vfw::utils::Caller::stopCall(m_delayedShow, rec->delay);
  // Only the tip shown is hidden; a record whose tip is not the current one leaves it alone.
  if (!_currentTip || _currentTip != rec->tip) return nullptr;
  rt::Ref<view::BaseTip> tip = _currentTip;
  hideCurrent();
  return tip;
}

bool TipDriver::isOnTip(rt::DisplayObject& target) {
  Record* rec = record(target);
  // Data decides, because the tip object may be shared; targets registered with equal data give
  // the same answer.
  return rec && _currentTip && rec->data == _currentTip->data() && _currentTip->stage();
}

void TipDriver::tipIn(view::BaseTip& tip, int32_t direction, rt::DisplayObject* target) {
  if (!_container) throw rt::Error("需要先开启Tip功能");
  if (direction == 0) direction = normalDirectionType;
  _container->addChild(rt::ref(&tip));
  // Without an installed stage the container's own stage supplies the pointer. If that is null
  // too, the anchor stays at (0, 0).
  rt::Stage* stage = StageDriver::stage ? StageDriver::stage.get() : _container->stage();
  rt::Point anchor;
  double w = 0, h = 0;
  if (target) {
    anchor = target->localToGlobal(utils::Locator::point);
    w = target->width();
    h = target->height();
  } else if (stage) {
    anchor = {stage->mouseX(), stage->mouseY()};
  }
  rt::Point offset = directionOffset(direction, w, h, tip.space, tip.tipWidth(), tip.tipHeight());
  // Stage coordinates are written unconverted, so the container should sit unscaled at the stage
  // origin.
  tip.setX(anchor.x + offset.x);
  tip.setY(anchor.y + offset.y);
  // This may push the tip back over its anchor: on an 800 wide stage, a 200 wide tip placed at 794
  // returns to 590.
  if (StageDriver::stage) StageDriver::keepInStage(tip, 10);
}

void TipDriver::tipOut(view::BaseTip& tip) {
  // A tip that has meanwhile been moved to another parent is left there.
  if (_container && tip.parent() == _container.get()) _container->removeChild(tip);
}

TipDriver::Record* TipDriver::record(const rt::DisplayObject& target) {
  auto it = _tipDic.find(&target);
  if (it == _tipDic.end()) return nullptr;
  // A new object may live where a discarded target lived; its weak link tells them apart.
  if (it->second.target.get() != &target) {
    _tipDic.erase(it);
    return nullptr;
  }
  // The pointer survives later insertions into the map but not the erasure of this entry.
  return &it->second;
}

void TipDriver::sweepDiscarded() {
  if (_tipDic.size() < m_sweepAt) return;
  std::erase_if(_tipDic, [](const auto& entry) { return entry.second.target.expired(); });
  // If 50 records survive, the next sweep waits for 100; the floor of 64 spares small tables.
  // Growing the limit with the table keeps the average cost of a registration low.
  m_sweepAt = std::max<size_t>(64, _tipDic.size() * 2);
}

void TipDriver::hideCurrent() {
  // Cleared before any other call, so code run by the steps below finds no current tip and can
  // show a new one.
  rt::Ref<view::BaseTip> tip = std::exchange(_currentTip, nullptr);
  if (rt::Ref<rt::DisplayObject> target = m_currentTarget.lock())
    target->removeEventListener(rt::Event::REMOVED_FROM_STAGE, m_targetRemove);
  m_currentTarget = nullptr;
  if (!tip) return;
  tipOut(*tip);
  tip->resetData();
  if (std::exchange(m_following, false)) tip->stopMoveDrag();
}

void TipDriver::rollOverHandler(rt::MouseEvent& event) {
  rt::DisplayObject& target = targetOf(event);
  Record* rec = record(target);
  if (!rec) return;
  if (rec->delay == 0)
    showTip(target);
  else
    vfw::utils::Caller::delayCall(m_delayedShow, rec->delay, 1, {rt::Value(&target)});
  // Added after showTip, because hiding this target's earlier tip in there would take the listener
  // off again. With a delay it already guards the waiting time: leaving the stage then cancels the
  // show.
  target.addEventListener(rt::Event::REMOVED_FROM_STAGE, m_targetRemove);
}

void TipDriver::rollOutHandler(rt::MouseEvent& event) {
  rt::DisplayObject& target = targetOf(event);
  if (!record(target)) return;
  hideTip(target);
  // Needed even after hideTip, which does not reach hideCurrent when the show was still waiting.
  target.removeEventListener(rt::Event::REMOVED_FROM_STAGE, m_targetRemove);
}

void TipDriver::targetRemoveHandler(rt::Event& event) {
  rt::DisplayObject& target = targetOf(event);
  target.removeEventListener(rt::Event::REMOVED_FROM_STAGE, m_targetRemove);
  if (record(target)) hideTip(target);
}

void TipDriver::delayedShow(rt::DisplayObject& target) {
  // The record is looked up when the delay ends, so data registered during the wait is what
  // appears.
  showTip(target);
}

namespace {
const rt::ClassRegistration registration =
    rt::describe<TipDriver>().base<vfw::utils::core::Singleton>().field(
        "normalDirectionType", &TipDriver::normalDirectionType);
}  // namespace

}  // namespace common::driver
