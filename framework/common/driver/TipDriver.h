// Shows tips for registered targets: while the pointer (or a finger) is over a target, after the
// target's delay (at once on phones for the default delay), next to the pointer or the target in
// one of the TipDirectionType directions, kept inside the stage, following the pointer when
// asked, and hidden when the pointer leaves the target or the target leaves the stage.
//
// The record table holds its targets weakly: a target that is discarded without being removed
// drops out of it. One tip is current at a time; showing another hides it first.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "common/view/BaseTip.h"
#include "rt/core/Fn.h"
#include "rt/core/Value.h"
#include "rt/display/DisplayObject.h"
#include "rt/display/DisplayObjectContainer.h"
#include "rt/display/MouseEvent.h"
#include "vfw/utils/core/Singleton.h"

namespace common::driver {

class TipDriver : public vfw::utils::core::Singleton {
 public:
  // The direction used when 0 is asked.
  int32_t normalDirectionType = 8;

  static rt::Ref<TipDriver> getInstance();
  TipDriver();
  ~TipDriver() override;

  // Sets the default direction and the container shown tips go into (by default the tip layer of
  // the application's layers).
  void startup(int32_t normalDirectionType = 8, rt::Ref<rt::DisplayObjectContainer> container = {});
  // Registers the target's tip, or overwrites its record. Direction 0 takes the default; on a
  // phone the default delay of 100 ms becomes 0; a negative delay is stored as 0.
  void regist(rt::DisplayObject& disobj, rt::Ref<view::BaseTip> tip,
              const rt::Value& data = rt::Value::null(), int32_t direction = 0, bool onObj = false,
              bool onMouse = true, int32_t delay = 100);
  // Forgets the target, hiding its tip first when it is the one shown. A show already waiting for
  // its delay is not cancelled.
  void remove(rt::DisplayObject& disobj);
  // Shows the target's tip at once (hiding any other shown tip first) and returns it; null for a
  // target without a record.
  rt::Ref<view::BaseTip> showTip(rt::DisplayObject& target);
  // Hides the target's tip and returns it; null when the target has no record or its tip is not
  // the one shown. Cancels every waiting show with the target's (non-zero) delay, for any target.
  rt::Ref<view::BaseTip> hideTip(rt::DisplayObject& target);
  // True when the target's tip shows the target's data on the stage.
  bool isOnTip(rt::DisplayObject& target);
  // Adds the tip to the container and places it from the target's origin (or the pointer) in the
  // direction; "需要先开启Tip功能" before startup.
  void tipIn(view::BaseTip& tip, int32_t direction = 0, rt::DisplayObject* target = nullptr);
  // Takes the tip out of the container when it is there.
  void tipOut(view::BaseTip& tip);

  // The tip container; null until startup.
  const rt::Ref<rt::DisplayObjectContainer>& container() const { return _container; }
  // The tip shown, or null.
  const rt::Ref<view::BaseTip>& currentTip() const { return _currentTip; }

 private:
  struct Record {
    rt::Weak<rt::DisplayObject> target;
    rt::Ref<view::BaseTip> tip;
    rt::Value data;
    int32_t direction = 0;
    bool onObj = false;
    bool onMouse = true;
    int32_t delay = 0;
  };

  // The target's live record, or null (a record whose target died is dropped here).
  Record* record(const rt::DisplayObject& target);
  // Drops the records of discarded targets once the table has doubled since the last sweep.
  void sweepDiscarded();
  // Hides the current tip without cancelling waiting shows.
  void hideCurrent();
  void rollOverHandler(rt::MouseEvent& event);
  void rollOutHandler(rt::MouseEvent& event);
  void targetRemoveHandler(rt::Event& event);
  // The delayed form of showTip: the Caller key of every waiting show.
  void delayedShow(rt::DisplayObject& target);

  rt::Ref<rt::DisplayObjectContainer> _container;
  std::unordered_map<const rt::DisplayObject*, Record> _tipDic;
  size_t m_sweepAt = 64;
  rt::Ref<view::BaseTip> _currentTip;
  // The target whose tip is shown, and whether the tip follows the pointer.
  rt::Weak<rt::DisplayObject> m_currentTarget;
  bool m_following = false;
  rt::Fn m_rollOver, m_rollOut, m_targetRemove, m_delayedShow;
};

}  // namespace common::driver
