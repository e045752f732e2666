/*
 * Gives each delayed call its own runtime timer and keeps the two together in one static table
 * keyed by the timer's address. delayCall adds the entry, a tick looks it up and calls the
 * function, and stopCall or the completion event removes it through deleteTimer. The reference
 * inside the entry keeps the timer, and so its key, valid while the entry exists.
 */
#include "vfw/utils/Caller.h"

#include <map>

#include "rt/loop/Timer.h"
#include "rt/loop/TimerEvent.h"

namespace vfw::utils {

namespace {

struct Record {
  rt::Ref<rt::Timer> timer;
  rt::Fn func;
  std::vector<rt::Value> para;
};

// The pending table: each running timer with what it calls.
std::map<const rt::Timer*, Record>& timerDic() {
  static std::map<const rt::Timer*, Record> dic;
  return dic;
}

rt::Timer& timerOf(const rt::TimerEvent& event) {
  return *static_cast<rt::Timer*>(event.target());
}

}  // namespace

void Caller::delayCall(const rt::Fn& func, int32_t delay, int32_t loop,
                       std::vector<rt::Value> para) {
  if (delay <= 0) {
    func.call(para);
    return;
  }
  auto timer = rt::make<rt::Timer>(delay, loop);
  timer->addEventListener(rt::TimerEvent::TIMER, rt::Fn(&Caller::timerTimerHandler));
  timer->addEventListener(rt::TimerEvent::TIMER_COMPLETE, rt::Fn(&Caller::timerCompleteHandler));
  // Stored before start, so that the first tick finds its entry.
  timerDic().emplace(timer.get(), Record{timer, func, std::move(para)});
  timer->start();
}

void Caller::stopCall(const rt::Fn& func, int32_t delay) {
  // Matches are collected first, since deleteTimer erases from the table and would invalidate the
  // iterator of a loop over it.
  std::vector<rt::Ref<rt::Timer>> matching;
  for (const auto& [timer, record] : timerDic())
    if (record.func == func && (delay == 0 || timer->delay() == delay))
      matching.push_back(record.timer);
  for (const auto& timer : matching) deleteTimer(*timer);
}

size_t Caller::pendingCount() {
  return timerDic().size();
}

void Caller::timerTimerHandler(rt::TimerEvent& event) {
  auto it = timerDic().find(&timerOf(event));
  if (it == timerDic().end()) return;
  // Copies: the function may cancel its own call, which drops the record.
  const rt::Fn func = it->second.func;
  const std::vector<rt::Value> para = it->second.para;
  func.call(para);
}

void Caller::timerCompleteHandler(rt::TimerEvent& event) {
  deleteTimer(timerOf(event));
}

void Caller::deleteTimer(rt::Timer& timer) {
  // The table's entry may own the last reference, so this one keeps the timer alive until the
  // erase is done.
  rt::Ref<rt::Timer> hold = rt::ref(&timer);
  timer.stop();
  timer.removeEventListener(rt::TimerEvent::TIMER, rt::Fn(&Caller::timerTimerHandler));
  timer.removeEventListener(rt::TimerEvent::TIMER_COMPLETE, rt::Fn(&Caller::timerCompleteHandler));
  timerDic().erase(&timer);
}

}  // namespace vfw::utils
