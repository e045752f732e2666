#include <gtest/gtest.h>

#include <cmath>

#include "rt/core/Date.h"
#include "rt/core/Ref.h"

namespace {

// NaN and times beyond the date range are invalid dates: they print as such and their fields
// stay defined instead of converting an unrepresentable number.
TEST(Date, InvalidTimes) {
  for (double t : {static_cast<double>(NAN), static_cast<double>(INFINITY), 9e15}) {
    auto d = rt::make<rt::Date>(t);
    EXPECT_EQ(d->toString(), "Invalid Date");
    EXPECT_EQ(d->utc().year, 1970);
  }
  EXPECT_NE(rt::make<rt::Date>(8.64e15)->toString(), "Invalid Date");
}

}  // namespace
