/*
 * Decodes JSON text into runtime values, encodes values back to text, and checks both directions
 * against exact results. Objects must keep member order and let the last duplicate win, whether
 * small or large. Faulty input has to raise a SyntaxError that names line, column and byte. On the
 * writing side the tests fix number formats, the treatment of values JSON cannot express, cycles
 * and the depth limit. Several tests feed the output of one direction into the other, so a change
 * to the writer's format has to stay readable by the reader.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "rt/codec/Json.h"
#include "rt/codec/XML.h"
#include "rt/core/Array.h"
#include "rt/core/ClassBuilder.h"
#include "rt/core/Date.h"
#include "rt/core/Dictionary.h"
#include "rt/core/Error.h"
#include "rt/core/FunctionObject.h"
#include "rt/core/PlainObject.h"

namespace rt {

// A registered class: written through its declared fields, in declaration order.
struct JsonTestRole : Object {
  std::string name = "hero";
  int level = 3;
  Value extra;  // undefined: left out
};

namespace {

// Runs during static initialization, before the tests start, so the writer already knows the
// fields of JsonTestRole when it meets one.
const ClassRegistration registration = describe<JsonTestRole>()
                                           .field("name", &JsonTestRole::name)
                                           .field("level", &JsonTestRole::level)
                                           .field("extra", &JsonTestRole::extra);

// Arrays inside each other: nested(2) gives "[[]]".
std::string nested(size_t depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

TEST(Json, DecodesIntoValuesWithMembersInDocumentOrder) {
  Value v =
      decodeJson(R"( {"z":1,"a":[true,false,null,"x\u00e9\n\ud83d\ude00"],"m":{"k":-2.5},"z":7} )");
  auto* o = v.asPtr<PlainObject>();
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->keys(), (std::vector<std::string>{"z", "a", "m"}));
  EXPECT_EQ(o->get("z").type(), Value::Type::Int);
  EXPECT_EQ(o->get("z").toInt32(), 7);
  auto* a = o->get("a").asPtr<Array>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->get(0), Value(true));
  EXPECT_TRUE(a->get(2).isNull());
  EXPECT_EQ(a->get(3).asString(), "x\xC3\xA9\n\xF0\x9F\x98\x80");
  EXPECT_EQ(o->get("m").asPtr<PlainObject>()->get("k").toNumber(), -2.5);
  // A byte order mark ahead of the document is skipped and does not become part of the value.
  EXPECT_EQ(decodeJson("\xEF\xBB\xBF\"bom\"").asString(), "bom");
}

// Empty and nested containers, texts with embedded NUL and escapes, and an object large enough
// to be indexed, whose repeated names keep their first place and take their last value.
TEST(Json, ManyMembersKeepOnePlaceEachAndTheLastDuplicateWins) {
  // Enough names, short and long, that their hashes collide and the object grows an index.
  std::string json = "{";
  // Name i is i % 11 letters followed by the number: 3 gives "kkk3", 21 gives "kkkkkkkkkk21", 199
  // gives "k199". The number makes each name unique, so exactly 200 members are expected.
  for (int i = 0; i < 200; ++i)
    json += "\"" + std::string(i % 11, 'k') + std::to_string(i) + "\":" + std::to_string(i) + ",";
  // Repeats three names already present. The size must stay 200, with the new values at places 3,
  // 21 and 0.
  json += "\"kkk3\":-1,\"kkkkkkkkkk21\":-2,\"0\":-3}";
  const Value decoded = decodeJson(json);
  auto* o = decoded.asPtr<PlainObject>();
  ASSERT_NE(o, nullptr);
  ASSERT_EQ(o->size(), 200u);
  const std::vector<std::pair<size_t, int>> replaced = {{0, -3}, {3, -1}, {21, -2}};
  for (const auto& [at, value] : replaced) EXPECT_EQ(o->members()[at].second.toInt32(), value);
  EXPECT_EQ(o->members()[21].first, "kkkkkkkkkk21");
  EXPECT_EQ(o->get("kkk3").toInt32(), -1);
  EXPECT_EQ(o->get("k199").toInt32(), 199);
}

// Objects too small to be indexed: names that share a hash bucket stay apart, and a repeated name
// keeps its first place and takes its last value.
TEST(Json, SmallObjectsKeepOnePlaceEachAndTheLastDuplicateWins) {
  std::string json = "[{";
  for (int i = 0; i < 16; ++i)
    json += "\"n" + std::to_string(i * 7) + "\":" + std::to_string(i) + ",";
  // Turns the comma left by the loop into the closing brace, as the reader rejects a trailing
  // comma.
  json.back() = '}';
  json += R"(,{"a":1,"bb":2,"a":3,"long name 1":4,"bb":5,"long name 1":6,"c":null,"a":7}])";
  const Value decoded = decodeJson(json);
  auto* distinct = decoded.asPtr<Array>()->get(0).asPtr<PlainObject>();
  ASSERT_EQ(distinct->size(), 16u);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(distinct->members()[i].first, "n" + std::to_string(i * 7));
    EXPECT_EQ(distinct->members()[i].second.toInt32(), i);
  }
  auto* repeated = decoded.asPtr<Array>()->get(1).asPtr<PlainObject>();
  EXPECT_EQ(repeated->keys(), (std::vector<std::string>{"a", "bb", "long name 1", "c"}));
  // "a" occurs three times, as 1, 3 and 7, so replacing must work more than once for the same
  // name.
  EXPECT_EQ(repeated->get("a").toInt32(), 7);
  EXPECT_EQ(repeated->get("bb").toInt32(), 5);
  EXPECT_EQ(repeated->get("long name 1").toInt32(), 6);
}

TEST(Json, DecodesEveryShapeOfContainer) {
  std::string members;
  // Thirty members over twenty names: k0 to k9 come twice. k3 is first 3 and then 23, while k13
  // stays 13, which is the i + 20 or i checked below.
  for (int i = 0; i < 30; ++i)
    members += "\"k" + std::to_string(i % 20) + "\":" + std::to_string(i) + ",";
  Value v = decodeJson("[[], {}, [[{}]], \"a\\u0000b\", \"\", {" + members +
                       "\"last\":{\"\":[4294967295, -1]}}]");
  auto* a = v.asPtr<Array>();
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->length(), 6u);
  EXPECT_EQ(a->get(0).asPtr<Array>()->length(), 0u);
  EXPECT_EQ(a->get(1).asPtr<PlainObject>()->size(), 0u);
  EXPECT_EQ(a->get(2).asPtr<Array>()->get(0).asPtr<Array>()->get(0).asPtr<PlainObject>()->size(),
            0u);
  // The explicit length is needed, because a plain C string would end at the embedded NUL.
  EXPECT_EQ(a->get(3).asString(), std::string("a\0b", 3));
  EXPECT_EQ(a->get(4).asString(), "");
  auto* o = a->get(5).asPtr<PlainObject>();
  ASSERT_NE(o, nullptr);
  std::vector<std::string> keys;
  for (int i = 0; i < 20; ++i) keys.push_back("k" + std::to_string(i));
  keys.push_back("last");
  EXPECT_EQ(o->keys(), keys);
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(o->get("k" + std::to_string(i)), Value(i < 10 ? i + 20 : i)) << i;
  auto* inner = o->get("last").asPtr<PlainObject>()->get("").asPtr<Array>();
  ASSERT_NE(inner, nullptr);
  // 4294967295 does not fit a signed 32-bit integer, so it arrives as Number.
  EXPECT_EQ(inner->get(0).type(), Value::Type::Number);
  EXPECT_EQ(inner->get(0).toNumber(), 4294967295.0);
  EXPECT_EQ(inner->get(1), Value(-1));
}

TEST(Json, NumberForms) {
  // Whole numbers within the signed 32-bit range become Int, and one step beyond, 2147483648,
  // becomes Number. A fraction or exponent also makes a Number, even where the value is whole, as
  // in 1.0 and 1e2.
  struct Case {
    const char* text;
    Value::Type type;
    double value;
  } cases[] = {
      {"0", Value::Type::Int, 0},
      {"2147483647", Value::Type::Int, 2147483647},
      {"-2147483648", Value::Type::Int, -2147483648.0},
      {"2147483648", Value::Type::Number, 2147483648.0},
      {"18446744073709551615", Value::Type::Number, 18446744073709551615.0},
      {"-9223372036854775808", Value::Type::Number, -9223372036854775808.0},
      {"1.0", Value::Type::Number, 1},
      {"1e2", Value::Type::Number, 100},
      {"-0.000001", Value::Type::Number, -0.000001},
      {"1.7976931348623157e308", Value::Type::Number, 1.7976931348623157e308},
  };
  for (const auto& c : cases) {
    Value v = decodeJson(c.text);
    EXPECT_EQ(v.type(), c.type) << c.text;
    EXPECT_EQ(v.toNumber(), c.value) << c.text;
  }
}

TEST(Json, InvalidTextNamesThePositionOfTheFault) {
  // Lines and columns count from 1, bytes from 0, and a column is a character, not a byte. In the
  // case with 01, the three-byte character takes one column, so the stray 1 is at column 8 but
  // byte 9. A leading byte order mark likewise counts as one column and three bytes. Bad literals,
  // unterminated strings and numbers out of range are reported where they begin, and bad escapes
  // at their backslash.
  struct Case {
    std::string text;
    const char* message;
  } cases[] = {
      {"{\"a\":1,}", "expected a member name at line 1, column 8 (byte 7)"},
      {"[1,2", "unexpected end of input at line 1, column 5 (byte 4)"},
      {"{\n  \"a\": tru\n}", "unexpected character at line 2, column 8 (byte 9)"},
      {"[1] x", "unexpected text after the document at line 1, column 5 (byte 4)"},
      {"", "unexpected end of input at line 1, column 1 (byte 0)"},
      {"[\"\xE4\xB8\xAD\", 01]", "expected ',' or ']' at line 1, column 8 (byte 9)"},
      {"\"abc", "unterminated string at line 1, column 1 (byte 0)"},
      {"[\"a\x01\"]", "control character in a string at line 1, column 4 (byte 3)"},
      {"\"\\x\"", "invalid escape at line 1, column 2 (byte 1)"},
      {"\"\\ud800\"", "unpaired surrogate at line 1, column 2 (byte 1)"},
      {"[\"\xC3\x28\"]", "invalid UTF-8 at line 1, column 3 (byte 2)"},
      {"[1, 1e400]", "number out of range at line 1, column 5 (byte 4)"},
      {"123456789012345678901234567890", "number out of range at line 1, column 1 (byte 0)"},
      {"{\"a\" 1}", "expected ':' at line 1, column 6 (byte 5)"},
      {"[1 2]", "expected ',' or ']' at line 1, column 4 (byte 3)"},
      {"\xEF\xBB\xBF[,]", "unexpected character at line 1, column 3 (byte 4)"},
      {nested(JSON_MAX_DEPTH + 1), "nesting too deep at line 1, column 1025 (byte 1024)"},
  };
  for (const auto& c : cases) {
    // Caught by hand instead of with EXPECT_THROW, because the message and the error ID need
    // checking too.
    try {
      decodeJson(c.text);
      ADD_FAILURE() << "decoded: " << c.text;
    } catch (const SyntaxError& e) {
      EXPECT_EQ(e.message(), std::string("JSON parse error: ") + c.message) << c.text;
      EXPECT_EQ(e.errorID(), 1132);
    }
  }
  // An empty view may point nowhere.
  EXPECT_THROW(decodeJson(std::string_view()), SyntaxError);
  // The limit itself is still accepted; the table above covers one level more.
  EXPECT_NO_THROW(decodeJson(nested(JSON_MAX_DEPTH)));
}

// The reader may look past the end of the text it is given, but what lies there never changes
// the result: each text is decoded from a view whose next bytes would extend it, both in the
// middle of a page and ending just short of one (where the reader copies it first).
TEST(Json, ReadsOnlyTheTextItIsGiven) {
  struct Case {
    const char* whole;
    size_t length;
    const char* expected;  // the decoded value written back, or nullptr for a syntax error
  } cases[] = {
      {"12345", 2, "12"},         {"1.5e3", 3, "1.5"},
      {"nullx", 4, "null"},       {"true", 3, nullptr},
      {"[1]]", 3, "[1]"},         {"\"ab\"cd\"", 4, "\"ab\""},
      {"\"ab\"", 3, nullptr},     {"{\"a\":1}}", 7, "{\"a\":1}"},
      {"-0.25e-1x", 8, "-0.025"},
  };
  // Rounding up to a page boundary skips at most 4095 bytes, so three pages' worth always leaves
  // two whole aligned pages to place texts in.
  std::vector<char> pages(3 * 4096);
  const uintptr_t firstPage = (reinterpret_cast<uintptr_t>(pages.data()) + 4095) & ~uintptr_t{4095};
  for (const auto& c : cases) {
    // The second end lies 8 bytes before the page boundary. The extra characters of the cases,
    // three at most, still fit into that page.
    for (const uintptr_t end : {firstPage + 2048, firstPage + 4096 - 8}) {
      char* start = reinterpret_cast<char*>(end - c.length);
      // Copies the whole text although the view covers only its first part. With "12345" seen as 2
      // characters, the digits 345 follow directly and the result must still be 12.
      std::memcpy(start, c.whole, std::strlen(c.whole));
      const std::string_view text(start, c.length);
      if (c.expected) {
        EXPECT_EQ(encodeJson(decodeJson(text)), c.expected) << text;
      } else {
        // The letter that would complete "true", or the quote that would close "ab", is really
        // there in memory just past the end, and must not be used.
        EXPECT_THROW(decodeJson(text), SyntaxError) << text;
      }
    }
  }
}

TEST(Json, WriterIsCompactAndEscapesPerRfc8259) {
  // Quotes, backslashes and control characters are escaped, with the short form where JSON has
  // one. The slash, byte 0x7F and non-ASCII text are written as they are. Every case is also read
  // back, so the escapes must be ones the reader undoes.
  struct Case {
    std::string text;
    const char* json;
  } cases[] = {
      {"plain", R"("plain")"},
      {"q\"b\\s/", R"("q\"b\\s/")"},
      {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
      {std::string("\x00\x01\x1f\x7f", 4), R"("\u0000\u0001\u001f)"
                                           "\x7f\""},
      {"\xE4\xB8\xAD\xF0\x9F\x98\x80", "\"\xE4\xB8\xAD\xF0\x9F\x98\x80\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(encodeJson(Value(c.text)), c.json);
    EXPECT_EQ(decodeJson(c.json).asString(), c.text);
  }
}

TEST(Json, WriterNumberForms) {
  const double inf = std::numeric_limits<double>::infinity();
  // Doubles get as many digits as it takes to read the same value back. JSON has no form for NaN
  // or infinity, so both become null, and negative zero loses its sign.
  struct Case {
    Value value;
    const char* json;
  } cases[] = {
      {Value(0.1 + 0.2), "0.30000000000000004"},
      {Value(1e21), "1e+21"},
      {Value(-0.0), "0"},
      {Value(100.0), "100"},
      {Value(int32_t(-7)), "-7"},
      {Value(uint32_t(4294967295u)), "4294967295"},
      {Value(std::nan("")), "null"},
      {Value(inf), "null"},
      {Value(5e-324), "5e-324"},
  };
  for (const auto& c : cases) EXPECT_EQ(encodeJson(c.value), c.json) << c.json;
}

// The reader takes plain digits only within 64 bits, so larger whole numbers take an exponent.
TEST(Json, WrittenWholeNumbersReadBack) {
  // What counts is whether the rounded digits fit, not the value alone. -2^63 would be written as
  // -9223372036854776000, which is below the signed 64-bit minimum of -9223372036854775808, so it
  // takes an exponent; its neighbour 1024 nearer to zero stays plain. On the positive side
  // unsigned 64 bits are the bound: 2^64 - 2048 is written plainly, 2^64 is not.
  struct Case {
    double value;
    const char* json;
  } cases[] = {
      {-55244452444444444451.11, "-5.524445244444444e+19"},
      {0x1p64, "1.8446744073709552e+19"},
      {-0x1p63, "-9.223372036854776e+18"},
      {-0x1p63 + 1024, "-9223372036854775000"},
      {0x1p63, "9223372036854776000"},
      {0x1p64 - 2048, "18446744073709550000"},
      {1e20 + 0x1p17, "1.0000000000000013e+20"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(encodeJson(Value(c.value)), c.json) << c.json;
    EXPECT_EQ(decodeJson(c.json).toNumber(), c.value) << c.json;
  }
}

TEST(Json, WriterLeavesOutUndefinedAndFunctionsAndWritesEachKind) {
  // Undefined and functions vanish as object members but become null inside an array, where
  // leaving them out would shift the later elements. The null pointer is written as null as well.
  // The role shows the same rule for declared fields: its undefined "extra" is missing.
  auto o = PlainObject::of({{"a", 1},
                            {"gone", Value()},
                            {"f", functionValue([] {})},
                            {"list", Array::of({Value(), functionValue([] {}), "s", nullptr})},
                            {"role", make<JsonTestRole>()}});
  auto d = make<Dictionary>();
  // Member names must be strings in JSON, so the numeric key 3 is written as "3".
  d->set(3, true);
  d->set("k", "v");
  o->set("dict", d);
  // Written as the text of toString(). The expected value calls the same method, so the test does
  // not depend on how that text looks.
  o->set("when", make<Date>(0.0));
  // XML becomes a string of its markup with the quotes escaped, and the writer of the markup puts
  // a space before the closing slash.
  o->set("xml", XML::parse("<p name=\"n\"/>"));
  EXPECT_EQ(encodeJson(o), R"({"a":1,"list":[null,null,"s",null],"role":{"name":"hero","level":3},)"
                           R"("dict":{"3":true,"k":"v"},"when":")" +
                               Date(0.0).toString() + R"(","xml":"<p name=\"n\" />"})");
  EXPECT_EQ(encodeJson(Value()), "null");
  EXPECT_EQ(encodeJson(make<Array>()), "[]");
  EXPECT_EQ(encodeJson(make<PlainObject>()), "{}");
}

TEST(Json, RoundTripKeepsPlainData) {
  const std::string text =
      R"({"ver":1.5,"files":[{"src":"a/b.png","size":1024,"crypto":true,"name":"\u4e2d"}],"n":null,"e":[],"o":{}})";
  const std::string written = encodeJson(decodeJson(text));
  EXPECT_EQ(written, R"({"ver":1.5,"files":[{"src":"a/b.png","size":1024,"crypto":true,"name":")"
                     "\xE4\xB8\xAD"
                     R"("}],"n":null,"e":[],"o":{}})");
  EXPECT_EQ(encodeJson(decodeJson(written)), written);
}

TEST(Json, CyclesAndSharedObjects) {
  // The same array under two names is no cycle and is written twice. Cycle detection may therefore
  // only refuse objects that are still being written, not those already finished.
  auto shared = Array::of({1});
  auto o = PlainObject::of({{"x", shared}, {"y", shared}});
  EXPECT_EQ(encodeJson(o), R"({"x":[1],"y":[1]})");

  // holder contains loop and loop contains holder, so writing without a check would never end.
  auto loop = make<Array>();
  auto holder = PlainObject::of({{"loop", loop}});
  loop->push(holder);
  EXPECT_THROW(encodeJson(holder), TypeError);
  loop->items().clear();  // break the cycle so nothing leaks

  auto d = make<Dictionary>();
  // An array used as a dictionary key cannot serve as a member name, so the whole encoding is
  // refused.
  d->set(make<Array>(), 1);
  EXPECT_THROW(encodeJson(d), TypeError);

  // What the reader accepts, the writer writes; one level more is refused.
  Value deepest = decodeJson(nested(JSON_MAX_DEPTH));
  EXPECT_EQ(encodeJson(deepest), nested(JSON_MAX_DEPTH));
  // One more array around the deepest accepted value exceeds the limit, and the writer raises
  // RangeError where the reader would raise SyntaxError.
  EXPECT_THROW(encodeJson(Array::of({deepest})), RangeError);
}

}  // namespace
}  // namespace rt
