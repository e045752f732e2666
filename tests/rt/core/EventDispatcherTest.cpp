#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rt/core/EventDispatcher.h"

namespace rt {
namespace {

class Listener : public Object {
 public:
  std::vector<std::string>* log = nullptr;
  void onEvent(Event& e) { log->push_back("member:" + e.type()); }
};

class EventDispatcherTest : public ::testing::Test {
 protected:
  Ref<EventDispatcher> d = make<EventDispatcher>();
  std::vector<std::string> log;
  Fn logs(std::string name) {
    return Fn([this, name](Event&) { log.push_back(name); });
  }
};

TEST_F(EventDispatcherTest, CallsByPriorityThenRegistrationOrder) {
  d->addEventListener("x", logs("low"), false, -1);
  d->addEventListener("x", logs("a"));
  d->addEventListener("x", logs("high"), false, 5);
  d->addEventListener("x", logs("b"));
  d->addEventListener("y", logs("other type"));
  d->dispatchEvent(make<Event>("x"));
  EXPECT_EQ(log, (std::vector<std::string>{"high", "a", "b", "low"}));
}

TEST_F(EventDispatcherTest, TheSameListenerIsRegisteredOnce) {
  auto l = make<Listener>();
  l->log = &log;
  d->addEventListener("x", Fn(l, &Listener::onEvent));
  d->addEventListener("x", Fn(l, &Listener::onEvent), false, 10);
  d->addEventListener("x", Fn(l, &Listener::onEvent), true);  // capture is another registration
  d->dispatchEvent(make<Event>("x"));
  EXPECT_EQ(log, (std::vector<std::string>{"member:x"}));
  d->removeEventListener("x", Fn(l, &Listener::onEvent));
  d->dispatchEvent(make<Event>("x"));
  EXPECT_EQ(log.size(), 1u);
  EXPECT_TRUE(d->hasEventListener("x"));  // the capture registration remains
  d->removeEventListener("x", Fn(l, &Listener::onEvent), true);
  EXPECT_FALSE(d->hasEventListener("x"));
}

TEST_F(EventDispatcherTest, AListenerRemovedDuringADispatchIsNotCalledLaterInIt) {
  Fn second = logs("second");
  d->addEventListener("x", Fn([&](Event&) {
                        log.push_back("first");
                        d->removeEventListener("x", second);
                        d->addEventListener("x", logs("added during"));
                      }));
  d->addEventListener("x", second);
  d->dispatchEvent(make<Event>("x"));
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  log.clear();
  d->dispatchEvent(make<Event>("x"));
  EXPECT_EQ(log, (std::vector<std::string>{"first", "added during"}));
}

TEST_F(EventDispatcherTest, StopImmediatePropagationEndsTheDispatch) {
  d->addEventListener("x", Fn([&](Event& e) {
                        log.push_back("stopper");
                        e.stopImmediatePropagation();
                      }));
  d->addEventListener("x", logs("never"));
  d->dispatchEvent(make<Event>("x"));
  EXPECT_EQ(log, (std::vector<std::string>{"stopper"}));
}

TEST_F(EventDispatcherTest, PreventDefaultOnlyOnCancelableEvents) {
  d->addEventListener("x", Fn([](Event& e) { e.preventDefault(); }));
  EXPECT_FALSE(d->dispatchEvent(make<Event>("x", false, true)));
  EXPECT_TRUE(d->dispatchEvent(make<Event>("x", false, false)));
}

TEST_F(EventDispatcherTest, TargetsAndTextForm) {
  auto e = make<Event>("complete", true);
  d->addEventListener("complete", Fn([&](Event& ev) {
                        EXPECT_EQ(ev.target(), d.get());
                        EXPECT_EQ(ev.currentTarget(), d.get());
                        log.push_back(ev.toString());
                      }));
  d->dispatchEvent(e);
  EXPECT_EQ(log, (std::vector<std::string>{
                     "[Event type=\"complete\" bubbles=true cancelable=false eventPhase=2]"}));
  d->dispatchEvent(e);  // an event may be sent again
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(EventDispatcherTest, AWeakListenerStopsWhenItsOwnerIsReleased) {
  Weak<Listener> watch;
  {
    auto l = make<Listener>();
    l->log = &log;
    watch = l;
    d->addEventListener("x", Fn(l, &Listener::onEvent), false, 0, true);
    d->dispatchEvent(make<Event>("x"));
  }
  EXPECT_TRUE(watch.expired());
  EXPECT_FALSE(d->hasEventListener("x"));
  d->dispatchEvent(make<Event>("x"));
  EXPECT_EQ(log, (std::vector<std::string>{"member:x"}));
}

TEST_F(EventDispatcherTest, AListenerMayReleaseTheLastReferenceToTheDispatcher) {
  Weak<EventDispatcher> watch = d;
  EventDispatcher* dispatcher = d.get();
  d->addEventListener("x", Fn([this](Event&) { d.reset(); }));  // the only reference
  d->addEventListener("x", logs("still called"));
  dispatcher->dispatchEvent(make<Event>("x"));
  EXPECT_EQ(log, (std::vector<std::string>{"still called"}));
  EXPECT_TRUE(watch.expired());  // freed once the dispatch no longer needed it
}

}  // namespace
}  // namespace rt
