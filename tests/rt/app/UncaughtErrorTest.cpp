// Errors escaping the runtime's callbacks are traced, sent to the application object as
// uncaught-error events, and the program carries on with the callbacks after them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "rt/app/Application.h"
#include "rt/app/UncaughtErrorEvent.h"
#include "rt/core/Trace.h"
#include "rt/display/MovieClip.h"
#include "rt/display/Stage.h"
#include "rt/loop/Runtime.h"
#include "rt/loop/Timer.h"
#include "rt/loop/TimerEvent.h"
#include "rt/tween/Tween.h"

namespace rt {
namespace {

// Collects the text of each reported error in `reported`, while `trace` captures what is traced,
// so a test can check both outlets for the same error.
class UncaughtErrors : public ::testing::Test {
 protected:
  UncaughtErrors() {
    app.addEventListener(
        UncaughtErrorEvent::UNCAUGHT_ERROR, Fn([this](Event& e) {
          reported.push_back(static_cast<UncaughtErrorEvent&>(e).error().toString());
        }));
  }
  // The application object outlives the fixture, and the listener holds `this`; left in place, it
  // would write into a destroyed vector on the next report.
  ~UncaughtErrors() override { app.removeAllListeners(); }

  // Declared before the runtime, so it is built first and destroyed last and still captures
  // anything traced while the runtime shuts down.
  TraceCapture trace;
  Runtime runtime;
  Application& app = Application::instance();
  std::vector<std::string> reported;
};

TEST_F(UncaughtErrors, EachKindOfCallbackIsReportedAndTheLoopCarriesOn) {
  struct Case {
    const char* what;
    const char* reported;
    // Arranges for a callback to throw `message` and returns a check that the callbacks after it
    // still ran.
    std::function<std::function<bool()>(Runtime&, Stage&)> arrange;
  };
  // Each arrange function returns before its callbacks run. Flags are therefore held by shared
  // pointers, copied into both the callback and the returned check; references to locals would
  // dangle.
  const std::vector<Case> cases{
      {"posted task", "ArgumentError: posted",
       [](Runtime& rt, Stage&) {
         auto after = std::make_shared<bool>(false);
         rt.post([] { throw ArgumentError("posted"); });
         rt.post([after] { *after = true; });
         return [after] { return *after; };
       }},
      {"timer listener on its last tick", "RangeError: timer",
       [](Runtime&, Stage&) {
         // A repeat count of 1 makes the throwing tick also the last one, so the completion event
         // has to be sent after a listener has failed.
         auto timer = make<Timer>(10, 1);
         auto completed = std::make_shared<bool>(false);
         timer->addEventListener(TimerEvent::TIMER, Fn([] { throw RangeError("timer"); }));
         timer->addEventListener(TimerEvent::TIMER_COMPLETE,
                                 Fn([completed] { *completed = true; }));
         timer->start();
         return [completed] { return *completed; };
       }},
      {"enter-frame listener", "TypeError: enterFrame",
       [](Runtime&, Stage& stage) {
         // The throwing sprite is added to the stage first, so the second one is heard only if the
         // error does not cut the frame's dispatch short.
         auto first = make<Sprite>(), second = make<Sprite>();
         auto heard = std::make_shared<int>(0);
         first->addEventListener(Event::ENTER_FRAME, Fn([] { throw TypeError("enterFrame"); }));
         second->addEventListener(Event::ENTER_FRAME, Fn([heard] { ++*heard; }));
         stage.addChild(first);
         stage.addChild(second);
         return [heard, first, second] { return *heard > 0; };
       }},
      {"frame script", "Error: frame script",
       [](Runtime&, Stage& stage) {
         auto clip = make<MovieClip>();
         auto reached = std::make_shared<bool>(false);
         // Frames count from 1: the script on frame 2 throws, and the one on frame 3 runs only if
         // the clip keeps playing.
         clip->setTotalFrames(3);
         clip->addFrameScript(2, Fn([] { throw Error("frame script"); }));
         clip->addFrameScript(3, Fn([reached] { *reached = true; }));
         stage.addChild(clip);
         return [reached] { return *reached; };  // the clip played on past the error
       }},
      {"tween step (a foreign exception becomes an Error)", "Error: tween",
       [](Runtime&, Stage&) {
         // The property setter throws a standard library exception, which must arrive as an Error
         // with its message kept. The healthy tween is started second and has to reach its full
         // 10.
         auto broken = make<Sprite>(), fine = make<Sprite>();
         Tween::to(
             *broken, 0.1,
             {Tween::Property(
                 "x", 10, [] { return 0.0; }, [](double) { throw std::out_of_range("tween"); })});
         Tween::to(*fine, 0.1, {Tween::Property("x", 10)});
         return [fine] { return fine->x() == 10; };
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one fixture, so an earlier case's report or trace would otherwise satisfy
    // the checks of this one.
    reported.clear();
    trace.clear();
    auto stage = make<Stage>(100, 100);
    std::function<bool()> carriedOn = c.arrange(runtime, *stage);
    // Long enough for the slowest case to finish: the healthy tween must be at its end value by
    // the time of the check.
    runtime.advance(300);
    // Asserted, because front() on an empty vector is undefined. Only the first report is
    // compared, since a callback such as the enter-frame listener can throw again on later frames.
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.front(), c.reported);
    EXPECT_TRUE(trace.contains(c.reported));
    EXPECT_TRUE(carriedOn());
  }
}

// The fixture's listener was added first and records "first"; the one added here then throws. Were
// that second error reported as an event too, it would appear in `reported` and call the throwing
// listener again.
TEST_F(UncaughtErrors, AnErrorInTheReportListenerIsOnlyTraced) {
  app.addEventListener(UncaughtErrorEvent::UNCAUGHT_ERROR,
                       Fn([] { throw IllegalOperationError("listener"); }));
  bool after = false;
  runtime.post([] { throw ArgumentError("first"); });
  runtime.post([&] { after = true; });
  // Advancing by 0 runs the posted tasks without moving the clock.
  runtime.advance(0);
  EXPECT_EQ(reported, (std::vector<std::string>{"ArgumentError: first"}));
  EXPECT_TRUE(trace.contains("IllegalOperationError: listener"));
  EXPECT_TRUE(after);
}

}  // namespace
}  // namespace rt
