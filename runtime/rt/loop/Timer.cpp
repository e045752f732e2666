#include "rt/loop/Timer.h"

#include <cmath>

#include "rt/core/ClassBuilder.h"
#include "rt/core/Error.h"
#include "rt/core/UncaughtError.h"
#include "rt/loop/TimerEvent.h"

namespace rt {

namespace {
void checkDelay(double delay) {
  if (!(delay >= 0) || !std::isfinite(delay))
    throw RangeError("Error #2066: The Timer delay specified is out of range.", 2066);
}
}  // namespace

Timer::Timer(double delay, int repeatCount) : m_delay(delay), m_repeatCount(repeatCount) {
  checkDelay(delay);
}

Timer::~Timer() {
  if (m_task && Runtime::exists()) Runtime::current().cancel(m_task);
}

void Timer::setDelay(double delay) {
  checkDelay(delay);
  m_delay = delay;
  if (running()) {
    Runtime::current().cancel(m_task);
    arm();
  }
}

void Timer::setRepeatCount(int count) {
  m_repeatCount = count;
  if (running() && m_repeatCount > 0 && m_currentCount >= m_repeatCount) stop();
}

void Timer::start() {
  if (running()) return;
  m_self = rt::ref(this);
  arm();
}

void Timer::stop() {
  if (!running()) return;
  Runtime::current().cancel(m_task);
  m_task = 0;
  m_self.reset();  // may release the timer: nothing may touch members after this
}

void Timer::reset() {
  m_currentCount = 0;
  stop();
}

void Timer::arm() {
  // At least 1 ms, so that a zero delay cannot run at one instant forever.
  auto interval = static_cast<int64_t>(std::max(1.0, std::ceil(m_delay)));
  m_task = Runtime::current().schedule(interval, [this] { tick(); });
}

void Timer::tick() {
  Ref<Timer> self = rt::ref(this);
  m_task = 0;
  ++m_currentCount;
  bool last = m_repeatCount > 0 && m_currentCount >= m_repeatCount;
  if (!last) arm();
  // A listener's error is reported here, so that the last tick still completes the timer.
  runGuarded([&] { dispatchEvent(m_tickEvent.next(TimerEvent::TIMER)); });
  m_tickEvent.done();
  if (last && !running()) {
    m_self.reset();
    dispatchEvent(make<TimerEvent>(TimerEvent::TIMER_COMPLETE));
  }
}

namespace {
const ClassRegistration registration = describe<Timer>().base<EventDispatcher>().runtimeClass();
const ClassRegistration eventRegistration =
    describe<TimerEvent>().base<Event>().runtimeClass().noFactory();
}  // namespace

}  // namespace rt
