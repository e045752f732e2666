// A timer on the runtime's clock: ticks every `delay` milliseconds (the interval is a minimum: a
// late tick never makes the next one come sooner), `repeatCount` times (0: forever), dispatching
// "timer" on each tick and "timerComplete" after the last. While running, the runtime holds the
// timer, so an unreferenced running timer keeps ticking until stopped.
#pragma once

#include "rt/core/EventDispatcher.h"
#include "rt/core/ReusedEvent.h"
#include "rt/loop/Runtime.h"
#include "rt/loop/TimerEvent.h"

namespace rt {

class Timer : public EventDispatcher {
 public:
  explicit Timer(double delay, int repeatCount = 0);
  ~Timer() override;

  double delay() const { return m_delay; }
  // Changes the interval; a running timer restarts its current interval.
  void setDelay(double delay);
  int repeatCount() const { return m_repeatCount; }
  void setRepeatCount(int count);
  int currentCount() const { return m_currentCount; }
  bool running() const { return m_task != 0; }

  void start();
  void stop();
  // Stops and sets the count back to 0.
  void reset();

 private:
  void arm();
  void tick();

  double m_delay;
  int m_repeatCount;
  int m_currentCount = 0;
  Runtime::TaskId m_task = 0;
  ReusedEvent<TimerEvent> m_tickEvent;
  Ref<Timer> m_self;  // held while running
};

}  // namespace rt
