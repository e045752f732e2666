// The general pool: idle objects of one class, handed out oldest first.
#include "common/pool/BasePool.h"

#include <gtest/gtest.h>

#include "rt/core/ClassBuilder.h"
#include "vfw/interfaces/IDispose.h"
#include "vfw/interfaces/IReset.h"

namespace pooltest {

// Counts the calls it receives, so the tests can see when the pool resets or disposes an object.
class Notice : public rt::Object, public vfw::interfaces::IReset, public vfw::interfaces::IDispose {
 public:
  void reset() override { ++resets; }
  void dispose() override { ++disposals; }
  int resets = 0;
  int disposals = 0;
};

// Registered like Notice but unrelated to it, to serve as an object of the wrong class.
class Other : public rt::Object {};

namespace {
const rt::ClassRegistration noticeClass = rt::describe<Notice>("pooltest::Notice");
const rt::ClassRegistration otherClass = rt::describe<Other>("pooltest::Other");

using common::pool::BasePool;

TEST(BasePool, GivesIdleObjectsOldestFirstAndMakesNewOnesWhenEmpty) {
  auto pool = rt::make<BasePool>(rt::classOf<Notice>());
  // The pool starts empty, so this object is newly made from the class the pool was given.
  rt::Ref<rt::Object> made = pool->get();
  ASSERT_TRUE(rt::isInstanceOf(made.get(), rt::classOf<Notice>()));
  auto first = rt::make<Notice>();
  auto second = rt::make<Notice>();
  pool->drop(first.get());
  pool->drop(second.get());
  EXPECT_EQ(pool->length(), 2);
  EXPECT_EQ(pool->get(), first);
  EXPECT_EQ(pool->get(), second);
  EXPECT_EQ(pool->length(), 0);
  EXPECT_NE(pool->get(), first) << "an empty pool makes a new object";
}

TEST(BasePool, TakesOnlyItsClassOnceAndResetsWhatItTakes) {
  auto pool = rt::make<BasePool>(rt::classOf<Notice>());
  auto notice = rt::make<Notice>();
  pool->drop(notice.get());
  // The repeated drop is ignored before any reset, so resets stays at 1. A double entry would hand
  // one object to two users.
  pool->drop(notice.get());
  EXPECT_EQ(pool->length(), 1) << "a second drop of the same object keeps one entry";
  EXPECT_EQ(notice->resets, 1);
  // An object of another class and a null are both turned away silently, and the length stays as
  // it was.
  pool->drop(rt::make<Other>().get());
  pool->drop(nullptr);
  EXPECT_EQ(pool->length(), 1);
}

TEST(BasePool, DisposalDisposesTheIdleObjectsAndEmptiesThePool) {
  auto pool = rt::make<BasePool>(rt::classOf<Notice>());
  auto a = rt::make<Notice>();
  auto b = rt::make<Notice>();
  auto taken = rt::make<Notice>();
  pool->drop(a.get());
  pool->drop(b.get());
  pool->drop(taken.get());
  // The pool holds a, b, taken in that order, so the two gets remove a and b. Dropping a again
  // leaves taken, a for the disposal, and b is no longer the pool's concern.
  pool->get();
  pool->get();
  pool->drop(a.get());
  pool->dispose();
  EXPECT_EQ(pool->length(), 0);
  EXPECT_EQ(a->disposals, 1);
  EXPECT_EQ(b->disposals, 0) << "taken out before the disposal";
  EXPECT_EQ(taken->disposals, 1);
}

}  // namespace
}  // namespace pooltest
