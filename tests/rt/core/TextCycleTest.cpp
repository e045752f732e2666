#include <gtest/gtest.h>

#include "rt/core/Array.h"
#include "rt/core/Vector.h"

namespace {

// A container that holds itself reads as "" where it recurs.
TEST(TextCycle, SelfHoldingContainersPrint) {
  auto a = rt::Array::of({1, 2});
  a->push(a);
  EXPECT_EQ(a->toString(), "1,2,");
  auto v = rt::make<rt::Vector>();
  v->push(a);
  a->set(0, v);
  v->push(v);
  EXPECT_EQ(v->toString(), ",2,,");
  a->items().clear();
  v->set(0, nullptr);
  v->set(1, nullptr);
}

}  // namespace
