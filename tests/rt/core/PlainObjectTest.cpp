#include <gtest/gtest.h>

#include <string>

#include "rt/core/PlainObject.h"

namespace rt {
namespace {

// Small objects are searched linearly and large ones through an index; both must agree.
TEST(PlainObject, LookupOrderAndRemovalAcrossEverySize) {
  auto o = make<PlainObject>();
  std::vector<std::string> expected;
  for (int i = 0; i < 40; ++i) {
    const std::string name = "m" + std::to_string(i);
    o->set(name, i);
    expected.push_back(name);
    o->set("m0", -i);  // replacing keeps the first place
    ASSERT_EQ(o->keys(), expected) << i;
    for (int k = 1; k <= i; ++k) ASSERT_EQ(o->get("m" + std::to_string(k)).toInt32(), k);
    EXPECT_FALSE(o->has("missing"));
  }
  while (!expected.empty()) {
    const std::string gone = expected[expected.size() / 2];
    ASSERT_TRUE(o->remove(gone));
    EXPECT_FALSE(o->remove(gone));
    expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(expected.size() / 2));
    ASSERT_EQ(o->keys(), expected);
    EXPECT_FALSE(o->has(gone));
    for (const auto& name : expected) ASSERT_TRUE(o->has(name)) << name;
  }
}

}  // namespace
}  // namespace rt
