// Delayed calls: a function run after a delay in milliseconds, once or a number of times, with
// stored arguments, on the runtime's repeating timers; cancellable by function (and delay).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "rt/core/Fn.h"
#include "rt/core/Value.h"

namespace rt {
class Timer;
class TimerEvent;
}  // namespace rt

namespace vfw::utils {

class Caller {
 public:
  // Calls `func` with `para` after `delay` ms, `loop` times (0: until stopped), `delay` ms apart.
  // A delay of 0 or less calls it at once, one time, and records nothing.
  static void delayCall(const rt::Fn& func, int32_t delay, int32_t loop = 1,
                        std::vector<rt::Value> para = {});
  // Cancels every pending call of `func` whose delay equals `delay`; 0 matches every delay.
  static void stopCall(const rt::Fn& func, int32_t delay = 0);
  // Number of pending delayed calls.
  static size_t pendingCount();

 private:
  static void timerTimerHandler(rt::TimerEvent& event);
  static void timerCompleteHandler(rt::TimerEvent& event);
  static void deleteTimer(rt::Timer& timer);
};

}  // namespace vfw::utils
