/*
 * Pins down how Value converts, compares and stores undefined, null, booleans, numbers, texts and
 * objects. Tables drive the checks on number printing, text parsing and equality, and a failing
 * row prints its text. Later tests follow copies, moves and swaps, checking that the content
 * survives and that an object's reference count stays exact. The last test covers the separate
 * formatting and parsing functions, which accept a leading number where Value's own conversion
 * demands that the whole text be one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "rt/core/Array.h"
#include "rt/core/NumberText.h"
#include "rt/core/PlainObject.h"
#include "rt/core/Value.h"

namespace rt {
namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

// The rows sit on both sides of the switch to exponent form: 1e20 is written out and 1e21 is not,
// 0.000001 is written out and 1e-7 is not. Negative zero prints without its sign.
TEST(Value, NumbersPrintInShortestRoundTripForm) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0.1 + 0.2, "0.30000000000000004"},
      {1e21, "1e+21"},
      {1e20, "100000000000000000000"},
      {1.5, "1.5"},
      {100, "100"},
      {NaN, "NaN"},
      {Inf, "Infinity"},
      {-Inf, "-Infinity"},
      {-0.0, "0"},
      {0.000001, "0.000001"},
      {1e-7, "1e-7"},
      {-1.25e-10, "-1.25e-10"},
      {123456789012, "123456789012"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {5e-324, "5e-324"},
      {-42, "-42"},
      {0.5, "0.5"},
      {1234.5678, "1234.5678"},
  };
  for (const auto& c : cases) EXPECT_EQ(Value(c.value).toString(), c.text) << c.text;
}

// Whitespace around the number is ignored and an empty text counts as 0, but anything else left
// over makes the result NaN.
TEST(Value, TextsConvertToNumbers) {
  struct Case {
    const char* text;
    double number;
  } cases[] = {
      {"", 0},   {" 12 ", 12}, {"0x1A", 26},      {"1e3", 1000},       {"-1.5", -1.5},  {".5", 0.5},
      {"5.", 5}, {"+7", 7},    {"Infinity", Inf}, {"-Infinity", -Inf}, {"\t\n 3\r", 3},
  };
  for (const auto& c : cases) EXPECT_EQ(Value(c.text).toNumber(), c.number) << c.text;
  // C's strtod accepts inf, nan and 0x1p3, so a conversion that relied on it alone would let these
  // through.
  for (const char* bad : {"abc", "12px", "0x", "0xZ", "1e", "inf", "nan", "--1", "1 2", "0x1p3"})
    EXPECT_TRUE(std::isnan(Value(bad).toNumber())) << bad;
}

TEST(Value, ConvertsToIntegersByWrapping) {
  // Values wrap modulo 2 to the power 32: 4294967301 leaves 5, and 2147483648 sets just the sign
  // bit, which reads as INT32_MIN.
  EXPECT_EQ(Value(4294967296.0 + 5).toInt32(), 5);
  EXPECT_EQ(Value(2147483648.0).toInt32(), INT32_MIN);
  EXPECT_EQ(Value(-1).toUint32(), 4294967295u);
  // The fraction is cut toward zero before wrapping, so the result is -1 and not -2.
  EXPECT_EQ(Value(-1.9).toInt32(), -1);
  // NaN and infinity have no remainder to wrap, so they become 0.
  EXPECT_EQ(Value(NaN).toInt32(), 0);
  EXPECT_EQ(Value(Inf).toUint32(), 0u);
  EXPECT_EQ(Value("0x10").toInt32(), 16);
  EXPECT_EQ(Value().toInt32(), 0);
  EXPECT_EQ(Value(true).toInt32(), 1);
}

TEST(Value, ConvertsToBoolean) {
  EXPECT_FALSE(Value().toBoolean());
  EXPECT_FALSE(Value(nullptr).toBoolean());
  EXPECT_FALSE(Value(0).toBoolean());
  EXPECT_FALSE(Value(NaN).toBoolean());
  EXPECT_FALSE(Value("").toBoolean());
  // A text is judged by whether it is empty, not by its number, so "0" is true although it
  // converts to 0.
  EXPECT_TRUE(Value("0").toBoolean());
  EXPECT_TRUE(Value(-0.5).toBoolean());
  EXPECT_TRUE(Value(make<Array>()).toBoolean());
}

TEST(Value, TextFormsOfOtherValues) {
  EXPECT_EQ(Value().toString(), "undefined");
  EXPECT_EQ(Value(nullptr).toString(), "null");
  EXPECT_EQ(Value(false).toString(), "false");
  EXPECT_EQ(Value(4294967295u).toString(), "4294967295");
  EXPECT_EQ(Value(make<PlainObject>()).toString(), "[object Object]");
  // Inside an array undefined prints as an empty text, unlike the "undefined" it gives on its own.
  EXPECT_EQ(Value(Array::of({1, "a", Value(), 2.5})).toString(), "1,a,,2.5");
  // An empty reference becomes null, so code that sees an object type need not expect a missing
  // object behind it.
  EXPECT_EQ(Value(Ref<Array>()).type(), Value::Type::Null);
}

TEST(Value, LooseAndStrictEquality) {
  // Both sides of one row hold this same array and are equal; a second empty array is not, because
  // objects compare by identity. An array against a number goes through its text, so one holding 1
  // loosely equals 1.
  auto a = make<Array>();
  struct Case {
    Value l, r;
    bool loose, strict;
  } cases[] = {
      {1, "1", true, false},
      {nullptr, Value(), true, false},
      {0, false, true, false},
      {"", 0, true, false},
      {"1", true, true, false},
      {1, 1.0, true, true},
      {1u, 1, true, true},
      {NaN, NaN, false, false},
      {"a", "a", true, true},
      {Value(a), Value(a), true, true},
      {Value(a), Value(make<Array>()), false, false},
      {nullptr, 0, false, false},
      {Value(), false, false, false},
      {Value(Array::of({1})), 1, true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.l.looseEquals(c.r), c.loose) << c.l.toString() << " == " << c.r.toString();
    // The operands are also swapped, because a conversion handled on one side only would pass the
    // check above.
    EXPECT_EQ(c.r.looseEquals(c.l), c.loose) << c.r.toString() << " == " << c.l.toString();
    EXPECT_EQ(c.l.strictEquals(c.r), c.strict) << c.l.toString() << " === " << c.r.toString();
  }
}

TEST(Value, WideIntegersKeepTheirValue) {
  // A 64-bit integer that fits in 32 bits is kept as Int. One that does not becomes a Number, and
  // a double holds 2 to the power 40 exactly.
  EXPECT_EQ(Value(int64_t{5}).type(), Value::Type::Int);
  EXPECT_EQ(Value(int64_t{1} << 40).type(), Value::Type::Number);
  EXPECT_EQ(Value(int64_t{1} << 40).toNumber(), 1099511627776.0);
  EXPECT_EQ(Value(size_t{3000000000}).toString(), "3000000000");
}

TEST(Value, NegativeWideIntegersAndNarrowKindsSurviveCopyAndMove) {
  EXPECT_EQ(Value(int64_t{-7}).toInt32(), -7);
  EXPECT_EQ(Value(int64_t{INT32_MIN}).type(), Value::Type::Int);
  // The list takes in both booleans, a number past INT32_MAX, and a short text beside one of 40
  // characters.
  const std::vector<Value> kinds = {Value(),      Value(nullptr), Value(true),
                                    Value(false), Value(-3),      Value(4000000000u),
                                    Value(-0.5),  Value("short"), Value(std::string(40, 'z'))};
  for (const Value& v : kinds) {
    Value copy = v;
    // Two undefined values are accepted by their kind, so the check does not depend on how
    // strictEquals treats them.
    EXPECT_TRUE(copy.strictEquals(v) || (v.isUndefined() && copy.isUndefined()));
    EXPECT_EQ(copy.toString(), v.toString());
    Value moved = std::move(copy);
    EXPECT_EQ(moved.toString(), v.toString());
    EXPECT_TRUE(copy.isUndefined());  // NOLINT(bugprone-use-after-move): moving leaves undefined
  }
}

TEST(Value, CopiesHoldTheirObjectAndTextUntilDropped) {
  auto array = make<Array>();
  {
    Value a(array);
    Value b = a;
    // The owners are array, a and b.
    EXPECT_EQ(array->refCount(), 3u);
    Value c(std::move(b));
    // The move hands b's reference to c, so the count stays at 3. Overwriting c then releases it,
    // leaving array and a.
    EXPECT_EQ(array->refCount(), 3u);
    c = Value("replaced");
    EXPECT_EQ(array->refCount(), 2u);
    // A swap exchanges contents without changing the count: c now holds the array and a the text.
    a.swap(c);
    EXPECT_EQ(a.asString(), "replaced");
    EXPECT_EQ(c.asObject(), array.get());
    const Value& same = c;
    // Self-assignment must leave the count at 2; a release without a matching new reference would
    // leave c holding an object it no longer owns.
    c = same;
    EXPECT_EQ(array->refCount(), 2u);
  }
  EXPECT_EQ(array->refCount(), 1u);

  Value text;
  {
    const std::string long_text(100, 'q');
    Value original(long_text);
    text = original;
  }
  // The value copied from is gone by now, so the copy must have kept the characters alive by
  // itself.
  EXPECT_EQ(text.asString(), std::string(100, 'q'));
}

TEST(NumberText, FixedPointAndLeadingParses) {
  EXPECT_EQ(numberToFixed(1.005, 2), "1.00");  // 1.005 is stored just below
  EXPECT_EQ(numberToFixed(1.5, 0), "2");
  // The value rounds to zero, and the minus sign goes with it.
  EXPECT_EQ(numberToFixed(-0.004, 2), "0.00");
  // The quotient is 0.9765625, which rounds up to 0.98.
  EXPECT_EQ(numberToFixed(1024000 / 1024.0 / 1024.0, 2), "0.98");
  // Rounding carries through all the digits and makes the whole part one digit longer.
  EXPECT_EQ(numberToFixed(99.995, 1), "100.0");
  EXPECT_EQ(parseInt("12px"), 12);
  EXPECT_EQ(parseInt("0x1f"), 31);
  EXPECT_EQ(parseInt("ff", 16), 255);
  EXPECT_TRUE(std::isnan(parseInt("px")));
  EXPECT_EQ(parseFloat(" 3.5e2abc"), 350);
  EXPECT_TRUE(std::isnan(parseFloat("e5")));
}

}  // namespace
}  // namespace rt
