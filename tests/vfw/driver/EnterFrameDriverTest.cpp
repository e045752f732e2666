/*
 * Runs the per-frame callback table under a virtual clock and checks which callbacks run, in what
 * order and with what time gap. A frameAfter(gap) call makes one pass: the driver stores the gap,
 * broadcasts the global event if the gap is above the threshold, then calls the registered
 * callbacks. Broadcasts and callbacks write to one log, so their order can be compared directly.
 * The driver is shared through getIns() and discarded by the base fixture only after the test body
 * has ended, so callbacks that refer to locals must not run later than that body.
 */
#include "vfw/driver/EnterFrameDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rt/core/ClassBuilder.h"
#include "rt/display/Shape.h"
#include "rt/display/Stage.h"
#include "vfw/driver/DriverFixture.h"
#include "vfw/event/VeEvent.h"
#include "vfw/utils/broadcast/GlobalBroadcast.h"

namespace vfw::driver {
namespace {

using vfw::utils::broadcast::GlobalBroadcast;

class EnterFrameDriverTest : public testing_support::DriverFixture {
 protected:
  void SetUp() override {
    GlobalBroadcast::addEventListener(event::VeEvent::GLOBAL_EVENT, onGlobal, false);
  }
  void TearDown() override {
    // The broadcaster is reached statically and could outlive the fixture, while onGlobal captures
    // it. Removal needs the same callback, which is why it is kept as a member.
    GlobalBroadcast::removeEventListener(event::VeEvent::GLOBAL_EVENT, onGlobal);
  }

  std::vector<std::string> log;
  rt::Fn onGlobal = [this](rt::Event& e) { log.push_back(e.type()); };
  // Reading frameSpaceTime inside the callback shows that the driver updates it before calling
  // anyone.
  rt::Fn onFrame = [this] {
    log.push_back("frame " + std::to_string(EnterFrameDriver::frameSpaceTime));
  };
};

TEST_F(EnterFrameDriverTest, BroadcastsGapsLongerThanTheThresholdBeforeTheCallbacks) {
  EnterFrameDriver::getIns()->regist(onFrame);
  struct Case {
    int64_t gap;
    std::vector<std::string> expected;
  };
  // The cases share one driver and each gap counts from the pass before. A gap of 3000 equals the
  // threshold and is not longer; -500 wraps to 4294967296 - 500 = 4294966796. The final 0 shows
  // that the driver took the stepped-back reading as its new base.
  const Case cases[] = {
      {1000, {"frame 1000"}},
      {3000, {"frame 3000"}},
      {3001, {"globalEvent", "frame 3001"}},
      // A counter that steps back gives a gap near 2^32, which also counts as long.
      {-500, {"globalEvent", "frame 4294966796"}},
      {0, {"frame 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gap);
    log.clear();
    frameAfter(c.gap);
    EXPECT_EQ(log, c.expected);
  }
}

TEST_F(EnterFrameDriverTest, TheThresholdIsASetting) {
  VfwSetting::minCheatTime = 500;
  EnterFrameDriver::getIns()->regist(onFrame);
  frameAfter(501);
  EXPECT_EQ(log, (std::vector<std::string>{"globalEvent", "frame 501"}));
}

// A service whose member is registered; bindings of the same member are one callback.
class Ticker : public rt::Object {
 public:
  void tick() { ++ticks; }
  void other() { ++others; }
  int ticks = 0;
  int others = 0;
};

TEST_F(EnterFrameDriverTest, OneEntryPerCallbackUntilRemoved) {
  auto efd = EnterFrameDriver::getIns();
  auto ticker = rt::make<Ticker>();
  efd->regist(rt::Fn(ticker, &Ticker::tick));
  // A separately built binding of the same owner and member equals the first, so tick runs once
  // per pass; other is a different member and gets its own entry.
  efd->regist(rt::Fn(ticker, &Ticker::tick));
  efd->regist(rt::Fn(ticker, &Ticker::other));
  EXPECT_EQ(ticker->ticks, 0) << "registration calls nothing";
  frameAfter(1000);
  EXPECT_EQ(ticker->ticks, 1);
  EXPECT_EQ(ticker->others, 1);
  EXPECT_TRUE(efd->has(rt::Fn(ticker, &Ticker::tick)));
  efd->remove(rt::Fn(ticker, &Ticker::tick));
  // Removing an absent callback, or one that was never registered, has no effect on the rest.
  efd->remove(rt::Fn(ticker, &Ticker::tick));
  efd->remove(rt::Fn([] {}));
  EXPECT_FALSE(efd->has(rt::Fn(ticker, &Ticker::tick)));
  frameAfter(1000);
  EXPECT_EQ(ticker->ticks, 1);
  EXPECT_EQ(ticker->others, 2);
  efd->remove(rt::Fn(ticker, &Ticker::other));
}

TEST_F(EnterFrameDriverTest, RemovalsInAndOutsideAPassKeepEveryOtherEntryCalledOnce) {
  auto efd = EnterFrameDriver::getIns();
  constexpr int kCount = 50;
  std::vector<int> calls(kCount);
  std::vector<rt::Fn> fns;
  for (int i = 0; i < kCount; ++i) fns.emplace_back([&calls, i] { ++calls[i]; });
  // The first callback also removes the last ten during the pass.
  fns[0] = rt::Fn([&] {
    ++calls[0];
    // Entries 40 to 49 are expected to have no calls at all, so this callback has to run before
    // them in the first pass.
    for (int i = kCount - 10; i < kCount; ++i) efd->remove(fns[i]);
  });
  for (const rt::Fn& f : fns) efd->regist(f);
  // This takes out the odd entries 1 to 39. The even ones from 0 to 38 remain, and two passes call
  // each of them twice.
  for (int i = 1; i < kCount - 10; i += 2) efd->remove(fns[i]);  // outside a pass
  frameAfter(1000);
  frameAfter(1000);
  for (int i = 0; i < kCount; ++i) {
    const bool kept = i < kCount - 10 && i % 2 == 0;
    EXPECT_EQ(efd->has(fns[i]), kept) << i;
    EXPECT_EQ(calls[i], kept ? 2 : 0) << i;
  }
  // The callbacks refer to locals of this test, and the driver lives on after it returns.
  for (const rt::Fn& f : fns) efd->remove(f);
}

TEST_F(EnterFrameDriverTest, TheTableHoldsItsCallbacksAndWeakBindingsStopWithTheirOwner) {
  auto efd = EnterFrameDriver::getIns();
  rt::Weak<Ticker> held;
  {
    auto strong = rt::make<Ticker>();
    held = strong.get();
    efd->regist(rt::Fn(strong, &Ticker::tick));
    // Only the weak binding refers to this owner after the block, so the owner dies there and the
    // pass below must skip its entry.
    auto weak = rt::make<Ticker>();
    efd->regist(rt::Fn::weak(weak.get(), &Ticker::tick));
  }
  ASSERT_TRUE(held.get());
  frameAfter(1000);
  EXPECT_EQ(held.get()->ticks, 1);
  // The temporary binding matches the stored one and is gone by the end of the statement, so it
  // does not keep the owner alive itself.
  efd->remove(rt::Fn(held.get(), &Ticker::tick));
  EXPECT_FALSE(held.get()) << "removal releases the owner";
}

TEST_F(EnterFrameDriverTest, CallbacksChangeTheTableDuringAPass) {
  auto efd = EnterFrameDriver::getIns();
  int a = 0, b = 0, late = 0, self = 0;
  // Declared before they are assigned, so that the lambdas can refer to each other and to
  // themselves.
  rt::Fn fa, fb, fLate, fSelf;
  // a and b remove each other: whichever runs first keeps the other from running in that pass.
  fa = [&] {
    ++a;
    efd->remove(fb);
  };
  fb = [&] {
    ++b;
    efd->remove(fa);
  };
  fLate = [&] { ++late; };
  fSelf = [&] {
    ++self;
    // The callback removes its own entry while it is running and must still be able to go on to
    // the next statement.
    efd->remove(fSelf);
    efd->regist(fLate);
  };
  efd->regist(fa);
  efd->regist(fb);
  efd->regist(fSelf);
  frameAfter(1000);
  EXPECT_EQ(a + b, 1);
  EXPECT_EQ(self, 1);
  EXPECT_EQ(late, 0) << "a callback registered during a pass waits for the next one";
  frameAfter(1000);
  EXPECT_TRUE((a == 2 && b == 0) || (a == 0 && b == 2)) << "the survivor runs on, alone";
  EXPECT_EQ(self, 1);
  EXPECT_EQ(late, 1);
  EXPECT_NE(efd->has(fa), efd->has(fb));
  efd->remove(fa);
  efd->remove(fb);
  efd->remove(fLate);
}

TEST_F(EnterFrameDriverTest, PausedTimeIsNotCounted) {
  auto efd = EnterFrameDriver::getIns();
  efd->regist(onFrame);
  efd->pause();
  // At one frame per second these are ten frames, none of which may call the callback.
  runtime.advance(10000);
  EXPECT_TRUE(log.empty());
  efd->resume();
  // A gap of 10000 would also exceed the threshold and log a broadcast, so the single entry shows
  // that resuming resets the time base.
  EXPECT_EQ(log, std::vector<std::string>{"frame 0"}) << "resume runs one pass at once";
  frameAfter(1000);
  EXPECT_EQ(log.back(), "frame 1000");
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(EnterFrameDriverTest, CallbacksRunBeforeTheStagesEnterFrameListenersOfTheSameFrame) {
  // The stage attaches to the frames before the driver exists, as in the application.
  auto stage = rt::make<rt::Stage>();
  auto watched = rt::make<rt::Shape>();
  watched->addEventListener(rt::Event::ENTER_FRAME, rt::Fn([this] { log.push_back("listener"); }));
  EnterFrameDriver::getIns()->regist(onFrame);
  frameAfter(1000);
  EXPECT_EQ(log, (std::vector<std::string>{"frame 1000", "listener"}));
}

TEST_F(EnterFrameDriverTest, DiscardingTheInstanceEndsItsSubscription) {
  int calls = 0;
  EnterFrameDriver::getIns()->regist(rt::Fn([&] { ++calls; }));
  frameAfter(1000);
  // No callback is removed by hand; discarding the driver alone must stop the calls, although the
  // runtime goes on making frames.
  vfw::utils::core::Singleton::removeAll();
  frameAfter(1000);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace vfw::driver
