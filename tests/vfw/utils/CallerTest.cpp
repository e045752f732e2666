/*
 * Checks delayed and repeated calls on a runtime whose time the tests move by hand. The shared
 * function logs the time and arguments of each call, so a test compares exact moments. Caller
 * keeps its pending records in static state, matched by function and delay, so each test has to
 * end with none left.
 */
#include "vfw/utils/Caller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rt/loop/Runtime.h"

namespace vfw::utils {
namespace {

class CallerTest : public ::testing::Test {
 protected:
  // Cancels whatever a test left for f, then checks that no record remains for another function
  // either. The runtime is a member and is still alive here.
  void TearDown() override {
    Caller::stopCall(f);
    EXPECT_EQ(Caller::pendingCount(), 0u);
  }
  rt::Runtime runtime;
  std::vector<std::string> log;
  rt::Fn f = [this](rt::Args args) {
    std::string line = std::to_string(runtime.now());
    for (const rt::Value& a : args) line += " " + a.toString();
    log.push_back(line);
  };
};

// With no delay to wait, the function runs inside delayCall itself and the loop count of 5 is
// ignored: one call, no record, and nothing more as time passes.
TEST_F(CallerTest, ANonPositiveDelayCallsOnceAtOnce) {
  Caller::delayCall(f, 0, 5, {rt::Value("x")});
  Caller::delayCall(f, -3);
  EXPECT_EQ(log, (std::vector<std::string>{"0 x", "0"}));
  EXPECT_EQ(Caller::pendingCount(), 0u);
  runtime.advance(1000);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(CallerTest, RepeatsWithItsArgumentsThenLeavesNoRecord) {
  Caller::delayCall(f, 200, 3, {rt::Value("a"), rt::Value(2)});
  EXPECT_EQ(Caller::pendingCount(), 1u);
  runtime.advance(1000);
  EXPECT_EQ(log, (std::vector<std::string>{"200 a 2", "400 a 2", "600 a 2"}));
  EXPECT_EQ(Caller::pendingCount(), 0u);
}

// Function and delay must both match: stopping f at 100 leaves the other function's call at 100,
// and stopping f at 200 finds nothing and does no harm. Without a delay, every call of f goes.
TEST_F(CallerTest, StopCallMatchesTheDelayOrEveryDelay) {
  rt::Fn other = [this] { log.push_back("other"); };
  Caller::delayCall(f, 100);
  Caller::delayCall(f, 300);
  Caller::delayCall(other, 100);
  Caller::stopCall(f, 100);
  Caller::stopCall(f, 200);
  runtime.advance(400);
  EXPECT_EQ(log, (std::vector<std::string>{"other", "300"}));
  Caller::delayCall(f, 100);
  Caller::delayCall(f, 300);
  Caller::stopCall(f);
  runtime.advance(400);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(CallerTest, ALoopOfZeroRepeatsUntilTheFunctionCancelsItself) {
  int ticks = 0;
  rt::Fn self;
  // Captured by reference, because the function has to name itself to be cancelled. The cancel
  // happens during its own fourth call, at 200 ms, and must hold from then on.
  self = [&] {
    if (++ticks == 4) Caller::stopCall(self);
  };
  Caller::delayCall(self, 50, 0);
  runtime.advance(1000);
  EXPECT_EQ(ticks, 4);
  EXPECT_EQ(Caller::pendingCount(), 0u);
  // The clock stands at 1000 by now, so the calls come at 1050 and 1100; the stop at 1120 comes
  // before the third.
  Caller::delayCall(f, 50, 0);
  runtime.advance(120);
  Caller::stopCall(f);
  runtime.advance(500);
  EXPECT_EQ(log, (std::vector<std::string>{"1050", "1100"}));
}

}  // namespace
}  // namespace vfw::utils
