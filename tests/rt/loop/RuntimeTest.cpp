/*
 * Checks the runtime's scheduled items, posted tasks, frames and timer reading, and the Timer
 * built on them, against a virtual clock. The clock moves by the milliseconds passed to advance(),
 * so the tests compare exact times without waiting. Timer and Date are not handed a runtime, yet
 * they follow its clock, so each test creates its Runtime first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rt/core/Date.h"
#include "rt/loop/Runtime.h"
#include "rt/loop/Timer.h"
#include "rt/loop/TimerEvent.h"

namespace rt {
namespace {

TEST(Runtime, RunsDueItemsInTimeOrderOnTheVirtualClock) {
  Runtime runtime;
  std::vector<std::string> log;
  // Scheduled first but due last: due time decides the order, and items due together, like "b" and
  // "c", run in the order they were scheduled.
  runtime.schedule(30, [&] { log.push_back("b@" + std::to_string(runtime.now())); });
  runtime.schedule(10, [&] {
    log.push_back("a@" + std::to_string(runtime.now()));
    // The delay counts from the running item's time, 10 + 5 = 15, not from the 29 that advance()
    // is heading for, so it still runs within that call.
    runtime.schedule(5, [&] { log.push_back("nested@" + std::to_string(runtime.now())); });
  });
  runtime.schedule(30, [&] { log.push_back("c@" + std::to_string(runtime.now())); });
  auto cancelled = runtime.schedule(20, [&] { log.push_back("cancelled"); });
  runtime.cancel(cancelled);
  runtime.advance(29);
  EXPECT_EQ(log, (std::vector<std::string>{"a@10", "nested@15"}));
  runtime.advance(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a@10", "nested@15", "b@30", "c@30"}));
  EXPECT_EQ(runtime.getTimer(), 30);
}

TEST(Runtime, PostedTasksRunOnTheNextTurnInOrder) {
  Runtime runtime;
  std::vector<int> log;
  runtime.post([&] {
    log.push_back(1);
    // Posted from a running task, this goes behind the waiting 2 but still runs in the same
    // advance(0).
    runtime.post([&] { log.push_back(3); });
  });
  runtime.post([&] { log.push_back(2); });
  EXPECT_TRUE(log.empty());
  runtime.advance(0);
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
}

TEST(Runtime, FramesRunHooksByPhaseAtTheFrameRate) {
  Runtime runtime;
  runtime.setFrameRate(25);  // 40 ms
  std::vector<std::string> log;
  // The draw hook is added first to show that the phase sets the order, not the registration.
  runtime.addFrameHook(Runtime::FramePhase::Draw, [&] { log.push_back("draw"); });
  auto enter =
      runtime.addFrameHook(Runtime::FramePhase::EnterFrame, [&] { log.push_back("enter"); });
  runtime.advance(39);
  EXPECT_TRUE(log.empty());
  runtime.advance(1);
  EXPECT_EQ(log, (std::vector<std::string>{"enter", "draw"}));
  runtime.removeFrameHook(enter);
  runtime.advance(40);
  EXPECT_EQ(log, (std::vector<std::string>{"enter", "draw", "draw"}));
  EXPECT_EQ(runtime.frameCount(), 2u);
}

TEST(Runtime, TimerReadingWrapsAsASigned32BitCounter) {
  Runtime runtime;
  // Moves the reading, not the clock. One more millisecond wraps it to INT32_MIN, and ten back
  // from there wraps again to INT32_MAX - 9.
  runtime.shiftTimerReading(INT32_MAX);
  runtime.advance(1);
  EXPECT_EQ(runtime.getTimer(), INT32_MIN);
  runtime.shiftTimerReading(-10);
  EXPECT_EQ(runtime.getTimer(), INT32_MAX - 9);
}

TEST(Runtime, DatesFollowTheVirtualClock) {
  Runtime runtime;
  double start = Date::now();
  runtime.advance(1500);
  // An exact match is possible because no real time enters the difference.
  EXPECT_EQ(Date::now() - start, 1500);
}

TEST(Timer, TicksRepeatCountTimesThenCompletes) {
  Runtime runtime;
  auto timer = make<Timer>(100, 3);
  std::vector<std::string> log;
  timer->addEventListener(TimerEvent::TIMER, [&](Event&) {
    // The count is already raised when the handler runs, so the first tick reads 1.
    log.push_back("tick" + std::to_string(timer->currentCount()) + "@" +
                  std::to_string(runtime.now()));
  });
  timer->addEventListener(TimerEvent::TIMER_COMPLETE, [&](Event&) { log.push_back("complete"); });
  timer->start();
  // Leaves room for ten ticks, so the repeat count is what ends the timer after three.
  runtime.advance(1000);
  EXPECT_EQ(log, (std::vector<std::string>{"tick1@100", "tick2@200", "tick3@300", "complete"}));
  EXPECT_FALSE(timer->running());
}

TEST(Timer, StopAndResetFromAHandler) {
  Runtime runtime;
  auto timer = make<Timer>(50);
  int ticks = 0;
  timer->addEventListener(TimerEvent::TIMER, [&](Event&) {
    // Resetting inside the handler both stops the timer and zeroes its count; 500 ms would
    // otherwise allow ten ticks.
    if (++ticks == 2) timer->reset();
  });
  timer->start();
  runtime.advance(500);
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(timer->currentCount(), 0);
  timer->start();
  runtime.advance(50);
  EXPECT_EQ(timer->currentCount(), 1);
  timer->stop();
}

TEST(Timer, AnUnreferencedRunningTimerKeepsTicking) {
  Runtime runtime;
  int ticks = 0;
  {
    // The block's end drops the test's only reference, so the ticks at 10 and 20 need the running
    // timer to be kept alive elsewhere.
    auto timer = make<Timer>(10, 2);
    timer->addEventListener(TimerEvent::TIMER, [&](Event&) { ++ticks; });
    timer->start();
  }
  runtime.advance(100);
  EXPECT_EQ(ticks, 2);
}

TEST(Timer, RefusesADelayOutOfRange) {
  Runtime runtime;
  EXPECT_THROW(make<Timer>(-1), RangeError);
  // The division gives infinity, which is refused just like a negative delay.
  EXPECT_THROW(make<Timer>(1.0 / 0.0), RangeError);
}

}  // namespace
}  // namespace rt
