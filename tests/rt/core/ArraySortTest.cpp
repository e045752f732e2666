#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "rt/core/ArraySort.h"
#include "rt/core/PlainObject.h"

namespace rt {
namespace {

Ref<Array> records(std::initializer_list<std::pair<Value, Value>> rows) {
  auto out = make<Array>();
  for (const auto& [name, n] : rows) out->push(PlainObject::of({{"name", name}, {"n", n}}));
  return out;
}

std::string column(const Array& a, const char* name) {
  std::string out;
  for (const Value& v : a)
    out += (out.empty() ? "" : ",") + v.asPtr<PlainObject>()->get(name).toString();
  return out;
}

TEST(ArraySort, SortsOnAFieldWithEachOption) {
  struct Case {
    uint32_t options;
    const char* order;
  } cases[] = {
      {0, "B,a,b,c"},
      {SortOptions::CASEINSENSITIVE, "a,b,B,c"},  // ties keep their order
      {SortOptions::DESCENDING, "c,b,a,B"},
      {SortOptions::CASEINSENSITIVE | SortOptions::DESCENDING, "c,b,B,a"},
  };
  for (const auto& c : cases) {
    auto a = records({{"b", 1}, {"B", 2}, {"c", 3}, {"a", 4}});
    Value result = sortOn(*a, "name", c.options);
    EXPECT_EQ(result.asObject(), a.get());
    EXPECT_EQ(column(*a, "name"), c.order) << c.options;
  }
}

TEST(ArraySort, NumericOrderOfPlainKeysFollowsTheNumericSortOnRule) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<double> keys{3, nan, 1, 2, nan, 1};
  for (bool descending : {false, true}) {
    auto a = make<Array>();
    for (size_t i = 0; i < keys.size(); ++i) a->push(PlainObject::of({{"i", i}, {"n", keys[i]}}));
    sortOn(*a, "n", SortOptions::NUMERIC | (descending ? SortOptions::DESCENDING : 0u));
    std::string expected;
    for (size_t i : numericOrder(keys, descending))
      expected += (expected.empty() ? "" : ",") + std::to_string(i);
    EXPECT_EQ(column(*a, "i"), expected);
  }
  EXPECT_EQ(numericOrder(keys), (std::vector<size_t>{2, 5, 3, 0, 1, 4}));
  EXPECT_EQ(numericOrder(keys, true), (std::vector<size_t>{1, 4, 0, 3, 2, 5}));
}

TEST(ArraySort, NumericCompareDiffersFromText) {
  auto a = records({{"x", 10}, {"y", 9}, {"z", "100"}});
  sortOn(*a, "n");
  EXPECT_EQ(column(*a, "n"), "10,100,9");
  sortOn(*a, "n", SortOptions::NUMERIC);
  EXPECT_EQ(column(*a, "n"), "9,10,100");
  sortOn(*a, "n", SortOptions::NUMERIC | SortOptions::DESCENDING);
  EXPECT_EQ(column(*a, "n"), "100,10,9");
}

TEST(ArraySort, SeveralFieldsAndMissingValues) {
  auto a = records({{"b", 2}, {"a", 2}, {"c", 1}});
  a->push(PlainObject::of({{"n", 0}}));
  sortOn(*a, Array::of({"n", "name"}),
         Array::of({SortOptions::NUMERIC | SortOptions::DESCENDING, 0u}));
  EXPECT_EQ(column(*a, "name"), "a,b,c,undefined");
  sortOn(*a, "name");
  EXPECT_EQ(column(*a, "n"), "2,2,1,0");  // the missing name sorts last
}

TEST(ArraySort, UniqueSortRefusesTiesAndIndexedSortLeavesTheArray) {
  auto a = records({{"b", 1}, {"a", 1}});
  EXPECT_EQ(sortOn(*a, "n", SortOptions::UNIQUESORT).toInt32(), 0);
  EXPECT_EQ(column(*a, "name"), "b,a");
  EXPECT_TRUE(sortOn(*a, "name", SortOptions::UNIQUESORT).isObject());
  EXPECT_EQ(column(*a, "name"), "a,b");

  auto b = records({{"z", 1}, {"x", 2}, {"y", 3}});
  Value indices = sortOn(*b, "name", SortOptions::RETURNINDEXEDARRAY);
  EXPECT_EQ(indices.asPtr<Array>()->join(","), "1,2,0");
  EXPECT_EQ(column(*b, "name"), "z,x,y");
}

}  // namespace
}  // namespace rt
