/*
 * Exercises the reference count that objects carry for Ref and Weak, the checked cast, and the
 * error raised when an empty reference is used. Several tests read Tracked's static live count, so
 * an instance left behind by one would upset the numbers expected by another.
 */
#include <gtest/gtest.h>

#include "rt/core/Error.h"
#include "rt/core/Object.h"
#include "rt/core/Ref.h"

namespace rt {
namespace {

// Counts live instances; its constructor hands `this` to a registry before make adopts it.
class Tracked : public Object {
 public:
  static inline int alive = 0;
  static inline Ref<Tracked> registered;
  explicit Tracked(bool registerSelf = false) {
    ++alive;
    if (registerSelf) registered = rt::ref(this);
  }
  ~Tracked() override { --alive; }
};

TEST(Ref, AdoptsTheFirstReferenceSoAConstructorMayShareThis) {
  {
    auto t = make<Tracked>(true);
    // The two owners are t and the static registered. If make added a reference on top of the one
    // it adopts, this would read 3.
    EXPECT_EQ(t->refCount(), 2u);
    // The static would otherwise hold the object past the scope and the live count could not
    // return to 0.
    Tracked::registered.reset();
    EXPECT_EQ(t->refCount(), 1u);
    EXPECT_EQ(Tracked::alive, 1);
  }
  EXPECT_EQ(Tracked::alive, 0);
}

TEST(Ref, CopiesMovesAndConversionsKeepTheCountRight) {
  Ref<Object> base;
  {
    auto t = make<Tracked>();
    base = t;
    Ref<Object> moved = std::move(base);
    base = moved;
    // The owners are t, moved and base: the move took over base's reference without adding one,
    // and copying back added the third.
    EXPECT_EQ(t->refCount(), 3u);
  }
  EXPECT_EQ(Tracked::alive, 1);
  EXPECT_EQ(base->refCount(), 1u);
  base.reset();
  EXPECT_EQ(Tracked::alive, 0);
  EXPECT_FALSE(base);
}

TEST(Weak, LocksWhileTheObjectLivesAndClearsWhenItDies) {
  Weak<Tracked> weak;
  {
    auto t = make<Tracked>();
    weak = t;
    Weak<Tracked> copy = weak;
    EXPECT_EQ(copy.lock().get(), t.get());
    EXPECT_FALSE(weak.expired());
  }
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(weak.lock(), nullptr);
  EXPECT_EQ(Tracked::alive, 0);
}

TEST(Ref, CastChecksTheType) {
  Ref<Object> o = make<Tracked>();
  EXPECT_TRUE(cast<Tracked>(o));
  struct Other : Object {};
  Ref<Object> plain = make<Other>();
  EXPECT_FALSE(cast<Tracked>(plain));
}

TEST(Ref, DereferencingAnEmptyReferenceRaisesInsteadOfCrashing) {
  Ref<Tracked> empty;
  EXPECT_THROW(empty->refCount(), TypeError);
  EXPECT_THROW(static_cast<void>(*empty), TypeError);
  struct Other : Object {};
  // A failed cast yields an empty reference and does not throw, so the error appears only at the
  // first use below.
  Ref<Object> failed = cast<Tracked>(Ref<Object>(make<Other>()));
  try {
    failed->toString();
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.name(), "TypeError");
  }
}

}  // namespace
}  // namespace rt
