// The cycle collector frees cycles of containers that nothing else holds, and nothing more.
#include <gtest/gtest.h>

#include "rt/core/Array.h"
#include "rt/core/CycleCollector.h"
#include "rt/core/Dictionary.h"
#include "rt/core/PlainObject.h"
#include "rt/core/Ref.h"
#include "rt/core/Vector.h"
#include "rt/loop/Runtime.h"

namespace rt {
namespace {

// A plain object that holds itself, and a ring through every other kind of container.
struct Cycles {
  Weak<PlainObject> self;
  Weak<Array> ring;
  Weak<Dictionary> ringDictionary;
  Weak<Vector> ringVector;

  Cycles() {
    auto p = make<PlainObject>();
    p->set("me", p);
    self = p;
    auto a = make<Array>();
    auto d = make<Dictionary>();
    auto v = make<Vector>();
    a->push(d);
    d->set(d, v);  // held as a key and as a value
    d->set("v", v);
    v->push(a);
    ring = a;
    ringDictionary = d;
    ringVector = v;
  }
  bool allAlive() const {
    return !self.expired() && !ring.expired() && !ringDictionary.expired() && !ringVector.expired();
  }
  bool allFreed() const {
    return self.expired() && ring.expired() && ringDictionary.expired() && ringVector.expired();
  }
};

TEST(CycleCollector, FreesCyclesThatNothingOutsideHolds) {
  Cycles cycles;
  ASSERT_TRUE(cycles.allAlive());  // counting alone never frees them
  EXPECT_EQ(CycleCollector::collect(), 4u);
  EXPECT_TRUE(cycles.allFreed());
}

TEST(CycleCollector, KeepsWhatIsHeldAndEverythingItReaches) {
  Cycles cycles;
  Ref<Vector> heldInside = cycles.ringVector.lock();  // one outside reference into the ring
  auto holder = make<Array>();                        // an acyclic container holding the other
  holder->push(cycles.self.lock());
  EXPECT_EQ(CycleCollector::collect(), 0u);
  EXPECT_TRUE(cycles.allAlive());

  heldInside.reset();
  EXPECT_EQ(CycleCollector::collect(), 3u);
  EXPECT_TRUE(cycles.ring.expired());
  EXPECT_FALSE(cycles.self.expired());
  EXPECT_EQ(holder->get(0).as<PlainObject>()->get("me"), holder->get(0));

  holder.reset();
  EXPECT_EQ(CycleCollector::collect(), 1u);
  EXPECT_TRUE(cycles.allFreed());
}

// An object that is not a container: what it holds counts as held from outside. Its destructor
// may ask for a collection, as code run from a destructor can.
struct Holder : Object {
  explicit Holder(bool* destroyed = nullptr, bool collectOnDestroy = false)
      : destroyed(destroyed), collectOnDestroy(collectOnDestroy) {}
  ~Holder() override {
    if (destroyed) *destroyed = true;
    if (collectOnDestroy) collected = CycleCollector::collect();
  }
  Value held;
  bool* destroyed;
  bool collectOnDestroy;
  static inline size_t collected = 0;
};

TEST(CycleCollector, KeepsCyclesThatOtherObjectsHoldAndFreesWhatCyclesHold) {
  Cycles cycles;
  auto holder = make<Holder>();
  holder->held = cycles.ring.lock();
  bool elementDestroyed = false;
  cycles.self.lock()->set("element", make<Holder>(&elementDestroyed));

  EXPECT_EQ(CycleCollector::collect(), 1u);  // the self-holding object, and its element with it
  EXPECT_TRUE(cycles.self.expired());
  EXPECT_TRUE(elementDestroyed);
  EXPECT_FALSE(cycles.ring.expired());

  holder.reset();
  EXPECT_EQ(CycleCollector::collect(), 3u);
  EXPECT_TRUE(cycles.allFreed());
}

TEST(CycleCollector, ACollectionAskedForByADestructorIsSafe) {
  // While a collection empties garbage: the nested one does nothing.
  {
    Cycles cycles;
    cycles.self.lock()->set("element", make<Holder>(nullptr, true));
    Holder::collected = 99;
    EXPECT_EQ(CycleCollector::collect(), 4u);
    EXPECT_EQ(Holder::collected, 0u);
    EXPECT_TRUE(cycles.allFreed());
  }
  // While a container is being destroyed: it is neither walked nor freed a second time.
  {
    Cycles cycles;
    auto dying = make<Array>();
    dying->push(make<Holder>(nullptr, true));
    dying->push(cycles.ring.lock());
    Holder::collected = 99;
    dying.reset();
    EXPECT_EQ(Holder::collected + CycleCollector::collect(), 4u);
    EXPECT_TRUE(cycles.allFreed());
  }
}

TEST(CycleCollector, RunsBetweenFramesOnceEnoughContainersWereMade) {
  Runtime runtime;
  std::vector<Weak<Array>> rings;
  for (int i = 0; i < 8000; ++i) {
    auto a = make<Array>();
    auto b = make<Array>();
    a->push(b);
    b->push(a);
    rings.emplace_back(a);
  }
  runtime.advance(100);
  for (const auto& ring : rings) ASSERT_TRUE(ring.expired());
  EXPECT_EQ(CycleCollector::tracked(), 0u);
}

}  // namespace
}  // namespace rt
