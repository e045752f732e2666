#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

#include "rt/core/Array.h"
#include "rt/core/Event.h"
#include "rt/core/Fn.h"
#include "rt/core/FunctionObject.h"

namespace rt {
namespace {

class Counter : public Object {
 public:
  int hits = 0;
  void hit() { ++hits; }
  void other() {}
  int add(int a, double b) { return a + static_cast<int>(b); }
  std::string describe(const std::string& s, bool flag) { return s + (flag ? "!" : "?"); }
};

int twice(int x) {
  return 2 * x;
}

TEST(Fn, BindingsOfTheSameMemberAreOneFunction) {
  auto c = make<Counter>();
  Fn a(c, &Counter::hit), b(c.get(), &Counter::hit);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.hash(), b.hash());
  EXPECT_NE(a, Fn(c, &Counter::other));
  EXPECT_NE(a, Fn(make<Counter>(), &Counter::hit));
  EXPECT_EQ(a, Fn::weak(c.get(), &Counter::hit));
  std::unordered_set<Fn> set{a, b, Fn(c, &Counter::other)};
  EXPECT_EQ(set.size(), 2u);
}

TEST(Fn, LambdasEqualOnlyThemselvesAndTheirCopies) {
  auto f = [] {};
  Fn a(f), b(f);
  Fn copy = a;
  EXPECT_EQ(a, copy);
  EXPECT_NE(a, b);
  EXPECT_EQ(Fn(&twice), Fn(&twice));
}

TEST(Fn, ConvertsArgumentsAndResults) {
  auto c = make<Counter>();
  EXPECT_EQ(Fn(c, &Counter::add)("2", 3.9).toInt32(), 5);
  EXPECT_EQ(Fn(c, &Counter::describe)("a", 1).toString(), "a!");
  EXPECT_EQ(Fn(c, &Counter::describe)("a").toString(), "a?");  // missing argument is undefined
  EXPECT_EQ(Fn(&twice)(21).toInt32(), 42);
  Fn raw([](Args args) { return static_cast<int>(args.size()); });
  EXPECT_EQ(raw(1, 2, 3).toInt32(), 3);
  Fn typedObject([](Array& a) { return static_cast<int>(a.length()); });
  EXPECT_EQ(typedObject(Array::of({1, 2})).toInt32(), 2);
  EXPECT_THROW(typedObject("not an array"), TypeError);
  EXPECT_TRUE(Fn()().isUndefined());
}

TEST(Fn, AWeakBindingDoesNothingOnceItsOwnerIsGone) {
  Fn weak;
  Weak<Counter> watch;
  {
    auto c = make<Counter>();
    watch = c;
    weak = Fn::weak(c.get(), &Counter::hit);
    weak();
    EXPECT_EQ(c->hits, 1);
    EXPECT_TRUE(weak.alive());
  }
  EXPECT_TRUE(watch.expired());  // the weak binding did not keep it
  EXPECT_FALSE(weak.alive());
  EXPECT_TRUE(weak().isUndefined());
  EXPECT_NE(weak, Fn::weak(make<Counter>().get(), &Counter::hit));
}

TEST(Fn, AStrongBindingKeepsItsOwnerAndWeakenedKeepsIdentity) {
  Weak<Counter> watch;
  Fn strong;
  {
    auto c = make<Counter>();
    watch = c;
    strong = Fn(c, &Counter::hit);
    EXPECT_EQ(strong.weakened(), strong);
  }
  EXPECT_FALSE(watch.expired());
  strong = Fn();
  EXPECT_TRUE(watch.expired());
}

TEST(Fn, CallWithObjectChecksTheParameterType) {
  struct Special : Event {
    Special() : Event("special") {}
  };
  struct Owner : Object {
    int hits = 0;
    void on(Special&) { ++hits; }
  };
  int lambdaHits = 0;
  auto owner = make<Owner>();
  Fn lambda([&](Special&) { ++lambdaHits; });
  Fn member(owner, &Owner::on);
  auto plain = make<Event>("plain");
  auto special = make<Special>();
  for (const Fn& f : {lambda, member, Fn::weak(owner.get(), &Owner::on)}) {
    EXPECT_THROW(f.callWithObject(*plain, Value(plain)), TypeError);
    EXPECT_THROW(f.callWithEvent(*plain, Value(plain)), TypeError);
    f.callWithObject(*special, Value(special));
    f.callWithEvent(*special, Value(special));
  }
  EXPECT_EQ(lambdaHits, 2);
  EXPECT_EQ(owner->hits, 4);

  // Parameters that every event is take any event.
  int any = 0;
  for (const Fn& f : {Fn([&](Event&) { ++any; }), Fn([&](Object&) { ++any; }),
                      Fn([&](Args args) { any += static_cast<int>(args.size()); })})
    f.callWithEvent(*plain, Value(plain));
  EXPECT_EQ(any, 3);
}

// run() and runKept() (for callers that keep the function alive) call alike.
TEST(Fn, RunCallsWithoutArgumentsLikeCall) {
  for (void (Fn::*run)() const : {&Fn::run, &Fn::runKept}) {
    auto c = make<Counter>();
    int calls = 0;
    std::string seen;
    Fn typed([&](const std::string& s, int n) { seen = s + std::to_string(n); });
    for (const Fn& f : {Fn([&] { ++calls; }), Fn([&] { return ++calls; }), Fn(c, &Counter::hit),
                        Fn::weak(c.get(), &Counter::hit), Fn(&twice), Fn()})
      (f.*run)();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(c->hits, 2);
    (typed.*run)();  // missing arguments read as call() reads them
    const std::string viaRun = seen;
    seen.clear();
    typed.call();
    EXPECT_EQ(viaRun, seen);
    EXPECT_FALSE(seen.empty());

    Fn weak = Fn::weak(c.get(), &Counter::hit);
    c = nullptr;
    (weak.*run)();  // the owner is gone: nothing happens
  }
}

// An object kept only by a binding of its own member, which the member lets go of.
class Releaser : public Object {
 public:
  void fire() {
    self = Fn();
    ++hits;  // still alive until the call returns
  }
  Fn self;
  int hits = 0;
};

TEST(Fn, RunKeepsTheObjectAliveWhileItsMemberReleasesTheBinding) {
  auto releaser = make<Releaser>();
  releaser->self = Fn(releaser.get(), &Releaser::fire);
  Weak<Releaser> watch(releaser.get());
  Fn& slot = releaser->self;
  releaser = nullptr;
  ASSERT_NE(watch.get(), nullptr);
  slot.run();
  EXPECT_EQ(watch.get(), nullptr) << "released once the call returned";
}

TEST(FunctionObject, HoldsAFunctionInAValue) {
  Value v = functionValue(&twice);
  EXPECT_EQ(v.typeOf(), "function");
  EXPECT_EQ(functionOf(v)(4).toInt32(), 8);
  EXPECT_FALSE(functionOf(Value(1)));
}

}  // namespace
}  // namespace rt
