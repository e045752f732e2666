/*
 * Checks the process-wide event channel: who keeps a listener alive, in which order listeners run,
 * what dispatchEvent returns and how the extension flag wraps broadcasts. Listeners write to a
 * log, and the tests compare that log with the expected order. The channel is static, so listeners
 * that outlive their test's checks are removed at the end, or they would answer in later tests.
 */
#include "vfw/utils/broadcast/GlobalBroadcast.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vfw/driver/DriverFixture.h"
#include "vfw/event/VeEvent.h"

namespace vfw::utils::broadcast {
namespace {

using vfw::event::VeEvent;

// An rt::Object, so that rt::Weak can watch its lifetime while an rt::Fn is bound to one of its
// methods.
class Listener : public rt::Object {
 public:
  void on(rt::Event& e) { seen.push_back(e.type()); }
  std::vector<std::string> seen;
};

TEST(GlobalBroadcast, ListenersAreWeakUnlessAskedOtherwise) {
  // These handles do not own, so after the block the channel alone can keep either object alive.
  rt::Weak<Listener> weakOne, strongOne;
  {
    auto a = rt::make<Listener>();
    auto b = rt::make<Listener>();
    weakOne = a.get();
    strongOne = b.get();
    GlobalBroadcast::addEventListener("ping", rt::Fn(a, &Listener::on));
    // The last argument turns weak holding off, so the channel owns b once the local reference is
    // gone.
    GlobalBroadcast::addEventListener("pong", rt::Fn(b, &Listener::on), false);
  }
  EXPECT_FALSE(weakOne.get()) << "the channel does not keep a weak listener's owner";
  EXPECT_FALSE(GlobalBroadcast::hasEventListener("ping"));
  // Nobody is left to cancel the event, so the result is true even without a listener.
  EXPECT_TRUE(GlobalBroadcast::dispatchEvent(rt::make<rt::Event>("ping")));
  ASSERT_TRUE(strongOne.get());
  GlobalBroadcast::dispatchEvent(rt::make<rt::Event>("pong"));
  EXPECT_EQ(strongOne.get()->seen, std::vector<std::string>{"pong"});
  // A new rt::Fn of the same object and method equals the registered one. Removing it drops the
  // last owner, which is why strongOne is empty on the next line.
  GlobalBroadcast::removeEventListener("pong", rt::Fn(strongOne.get(), &Listener::on));
  EXPECT_FALSE(strongOne.get());
  EXPECT_FALSE(GlobalBroadcast::hasEventListener("pong"));
}

TEST(GlobalBroadcast, PriorityThenRegistrationOrderAndTheCancelResult) {
  std::vector<std::string> order;
  rt::Fn low = [&] { order.push_back("low"); };
  rt::Fn first = [&] { order.push_back("first"); };
  rt::Fn cancel = [&](rt::Event& e) {
    order.push_back("cancel");
    e.preventDefault();
  };
  // Added first but with priority -1, so it runs last; the two listeners at 0 keep their
  // registration order.
  GlobalBroadcast::addEventListener("ev", low, true, false, -1);
  GlobalBroadcast::addEventListener("ev", first, true, false, 0);
  GlobalBroadcast::addEventListener("ev", cancel, true, false, 0);
  // The event is created cancelable, so preventDefault turns the result to false. It does not stop
  // the round: low still runs after cancel.
  EXPECT_FALSE(GlobalBroadcast::dispatchEvent(rt::make<rt::Event>("ev", false, true)));
  EXPECT_EQ(order, (std::vector<std::string>{"first", "cancel", "low"}));
  for (const rt::Fn& f : {low, first, cancel}) GlobalBroadcast::removeEventListener("ev", f);
}

class ExtensionTest : public testing_support::DriverFixture {};

TEST_F(ExtensionTest, WrapsEveryBroadcastAndTheLongGapArrivesTwice) {
  GlobalBroadcast::eventExtention = true;
  std::vector<std::string> log;
  rt::Ref<rt::Event> sent = rt::make<rt::Event>("custom", false, true);
  rt::Fn onGlobal = [&](rt::Event& e) {
    auto* wrapped = dynamic_cast<VeEvent*>(&e);
    log.push_back(wrapped ? "wrapped " + wrapped->data().as<rt::Event>()->type()
                          : "plain " + e.type());
    // Comparing addresses shows that the wrapper carries the sent event itself and not a clone.
    if (wrapped && wrapped->data().asObject() == sent.get()) log.back() += " (same event)";
  };
  rt::Fn onCustom = [&](rt::Event& e) {
    log.push_back("custom");
    e.preventDefault();
  };
  GlobalBroadcast::addEventListener(VeEvent::GLOBAL_EVENT, onGlobal, false);
  GlobalBroadcast::addEventListener("custom", onCustom, false);
  EXPECT_FALSE(GlobalBroadcast::dispatchEvent(sent)) << "the result is the passed event's";
  EXPECT_EQ(log, (std::vector<std::string>{"wrapped custom (same event)", "custom"}));
  log.clear();
  vfw::driver::EnterFrameDriver::getIns();
  frameAfter(3001);
  // After the gap the driver broadcasts a globalEvent. The flag wraps it in a VeEvent of that same
  // type, so one listener hears both, the wrapper first.
  EXPECT_EQ(log, (std::vector<std::string>{"wrapped globalEvent", "plain globalEvent"}));
  GlobalBroadcast::removeEventListener(VeEvent::GLOBAL_EVENT, onGlobal);
  GlobalBroadcast::removeEventListener("custom", onCustom);
}

TEST(VeEvent, CarriesItsDataThroughClones) {
  auto e = rt::make<VeEvent>(VeEvent::STOP, rt::Value(7));
  EXPECT_EQ(e->type(), "vestop");
  auto copy = e->clone();
  EXPECT_EQ(static_cast<VeEvent&>(*copy).data().toInt32(), 7);
  EXPECT_TRUE(rt::make<VeEvent>(VeEvent::DISPOSE)->data().isUndefined());
}

}  // namespace
}  // namespace vfw::utils::broadcast
