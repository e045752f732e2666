/*
 * Checks the text layer over the expression parser: checkStringVar replaces {name} references with
 * values from ParaCenter, and exp does the same before it evaluates the result. ParaCenter is
 * shared, so the tests use names of their own under "mymath.".
 */
#include "vfw/utils/math/MyMath.h"

#include <gtest/gtest.h>

#include "common/center/ParaCenter.h"
#include "rt/core/Error.h"
#include "rt/core/Trace.h"

namespace vfw::utils::math {
namespace {

using common::center::ParaCenter;

TEST(MyMath, ExpFillsParametersAndIgnoresSpaces) {
  ParaCenter::setValue("mymath.k", 4, false);
  EXPECT_EQ(MyMath::exp("2 * {mymath.k} + 1"), 9);
  // The sign applies after the power: -(2 ^ 2) is -4.
  EXPECT_EQ(MyMath::exp(" - 2 ^ 2 "), -4);
}

TEST(MyMath, ExpRaisesTheParserMessageWithTheExpression) {
  rt::TraceCapture trace;
  try {
    MyMath::exp("1 + ");
    ADD_FAILURE();
  } catch (const rt::Error& e) {
    // Spaces are taken out before parsing, so the column and the quoted expression refer to "1+"
    // and not to "1 + ".
    EXPECT_EQ(e.message(), "解析错误 [column 2]: parity exp:1+");
  }
  EXPECT_TRUE(trace.contains("解析错误 [column 2]: parity"));
}

TEST(MyMath, CheckStringVarReplacesEveryReference) {
  ParaCenter::setValue("mymath.hp", 30, false);
  EXPECT_EQ(MyMath::checkStringVar("HP {mymath.hp}/{mymath.hp}"), "HP 30/30");
  EXPECT_EQ(MyMath::checkStringVar("HP {mymath.hp"), "HP 30");  // unclosed reference
  EXPECT_EQ(MyMath::checkStringVar("[{mymath.missing}]"), "[]");
  // Looking up the missing name has created it as a side effect, although it expands to nothing.
  EXPECT_TRUE(ParaCenter::hasValue("mymath.missing"));
  EXPECT_EQ(MyMath::checkStringVar("{ } {} {"), "{ } {} {");  // not references
}

TEST(MyMath, ValuesHoldingReferencesAreExpandedInTurn) {
  ParaCenter::setValue("mymath.inner", "7", false);
  ParaCenter::setValue("mymath.outer", "<{mymath.inner}>", false);
  ParaCenter::setValue("mymath.twice", "{mymath.inner}{mymath.inner}", false);
  EXPECT_EQ(MyMath::checkStringVar("x{mymath.outer}"), "x<7>");
  // Using one reference several times is no cycle; a guard that merely remembered names already
  // seen would fail here.
  EXPECT_EQ(MyMath::checkStringVar("{mymath.twice}-{mymath.twice}"), "77-77");
}

TEST(MyMath, SelfReferenceStopsWithAnError) {
  ParaCenter::setValue("mymath.self", "x{mymath.self}", false);
  // A cycle through two values, a to b and back to a, must be caught like a direct one.
  ParaCenter::setValue("mymath.a", "{mymath.b}", false);
  ParaCenter::setValue("mymath.b", "1+{mymath.a}", false);
  EXPECT_THROW(MyMath::checkStringVar("{mymath.self}"), rt::Error);
  EXPECT_THROW(MyMath::checkStringVar("v={mymath.a}"), rt::Error);
  EXPECT_THROW(MyMath::exp("{mymath.b}"), rt::Error);
}

}  // namespace
}  // namespace vfw::utils::math
