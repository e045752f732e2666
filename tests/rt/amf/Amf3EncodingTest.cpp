// Values against byte sequences worked out by hand from the AMF 3 format's rules. Each case is
// checked both ways: the writer must produce exactly these bytes, and reading them back and
// writing again must give them once more.
#include <gtest/gtest.h>

#include <functional>

#include "rt/amf/Amf3.h"
#include "rt/amf/Amf3Bytes.h"
#include "rt/core/Array.h"
#include "rt/core/ClassBuilder.h"
#include "rt/core/Date.h"
#include "rt/core/Dictionary.h"
#include "rt/core/PlainObject.h"
#include "rt/core/Vector.h"

namespace amftest {

// A registered class whose two fields travel as sealed members.
class Point : public rt::Object {
 public:
  int32_t x = 0;
  int32_t y = 0;
};

namespace {
const rt::ClassRegistration registration =
    rt::describe<Point>().field("x", &Point::x).field("y", &Point::y);

struct Case {
  const char* name;
  std::function<rt::Value()> value;
  const char* bytes;
};

rt::Ref<Point> point(int x, int y) {
  auto p = rt::make<Point>();
  p->x = x;
  p->y = y;
  return p;
}

rt::Ref<rt::Vector> vectorOf(const char* type, std::initializer_list<rt::Value> items,
                             bool fixed = false) {
  auto v = rt::make<rt::Vector>(type);
  for (const auto& item : items) v->push(item);
  v->setFixed(fixed);
  return v;
}

const Case kCases[] = {
    {"undefined", [] { return rt::Value(); }, "00"},
    {"null", [] { return rt::Value::null(); }, "01"},
    {"false", [] { return rt::Value(false); }, "02"},
    {"true", [] { return rt::Value(true); }, "03"},
    // Integers: 7 bits per byte with the high bit set on every byte but the last; a fourth byte
    // carries a full 8 bits.
    {"int 0", [] { return rt::Value(0); }, "04 00"},
    {"int 127 (one byte)", [] { return rt::Value(127); }, "04 7F"},
    // 128 = 1·2^7 + 0 -> 0x80|0x01, 0x00
    {"int 128 (two bytes)", [] { return rt::Value(128); }, "04 81 00"},
    // 16383 = 127·2^7 + 127 -> 0xFF, 0x7F
    {"int 16383", [] { return rt::Value(16383); }, "04 FF 7F"},
    // 16384 = 1·2^14 -> 0x81, 0x80, 0x00
    {"int 16384 (three bytes)", [] { return rt::Value(16384); }, "04 81 80 00"},
    // 2^21 = 0x200000: bits 28-22 = 0, bits 21-15 = 0x40, bits 14-8 = 0, bits 7-0 = 0
    {"int 2^21 (four bytes)", [] { return rt::Value(2097152); }, "04 80 C0 80 00"},
    // 2^28-1 = 0x0FFFFFFF: 0x3F|0x80, 0x7F|0x80, 0x7F|0x80, 0xFF
    {"int 2^28-1 (largest)", [] { return rt::Value(268435455); }, "04 BF FF FF FF"},
    // -1 is 0x1FFFFFFF in 29-bit two's complement
    {"int -1", [] { return rt::Value(-1); }, "04 FF FF FF FF"},
    // -2^28 is 0x10000000: 0x40|0x80, 0x80, 0x80, 0x00
    {"int -2^28 (smallest)", [] { return rt::Value(-268435456); }, "04 C0 80 80 00"},
    // 2^28 does not fit 29 bits signed: a double, exponent 1023+28 = 0x41B
    {"int 2^28 falls back to double", [] { return rt::Value(268435456); },
     "05 41 B0 00 00 00 00 00 00"},
    {"uint above the range falls back to double", [] { return rt::Value(uint32_t{4294967295u}); },
     "05 41 EF FF FF FF E0 00 00"},
    {"double 1.5", [] { return rt::Value(1.5); }, "05 3F F8 00 00 00 00 00 00"},
    // Strings: length·2+1, then UTF-8
    {"string", [] { return rt::Value("hello"); }, "06 0B 68 65 6C 6C 6F"},
    {"empty string", [] { return rt::Value(""); }, "06 01"},
    // "中" is E4 B8 AD: three bytes, 3·2+1 = 7
    {"string of UTF-8", [] { return rt::Value("中"); }, "06 07 E4 B8 AD"},
    // Texts are length-prefixed, so an embedded NUL is kept
    {"string with NUL", [] { return rt::Value(std::string("a\0b", 3)); }, "06 07 61 00 62"},
    // Array: dense count 2 -> 05; empty associative part 01; the second "a" is string reference 0
    {"array with a string reference",
     [] {
       return rt::Value(rt::Array::of({"a", "a"}));
     },
     "09 05 01 06 03 61 06 00"},
    // Texts are shared by content: two equal texts of 8 bytes or more, each in its own block
    {"equal long texts share one reference",
     [] {
       const std::string text = "longtext";
       return rt::Value(rt::Array::of({text, text}));
     },
     "09 05 01 06 11 6C 6F 6E 67 74 65 78 74 06 00"},
    // Member names and values share one string table
    {"a value equal to its member name",
     [] {
       return rt::Value(rt::PlainObject::of({{"sameword", "sameword"}}));
     },
     "0A 0B 01 11 73 61 6D 65 77 6F 72 64 06 00 01"},
    // The empty string is never entered in the table, so it is written in full every time
    {"empty strings are never referenced",
     [] {
       return rt::Value(rt::Array::of({"", ""}));
     },
     "09 05 01 06 01 06 01"},
    // Anonymous object: traits 0B = inline traits (bits 0-1), not externalizable (bit 2),
    // dynamic (bit 3), no sealed members; class name ""; member "a" = int 1; 01 ends the members
    {"anonymous object",
     [] {
       return rt::Value(rt::PlainObject::of({{"a", 1}}));
     },
     "0A 0B 01 03 61 04 01 01"},
    // The second anonymous object refers to traits 0 (0·4+1 = 01) and to string 0 for "a"
    {"traits reference",
     [] {
       return rt::Value(
           rt::Array::of({rt::PlainObject::of({{"a", 1}}), rt::PlainObject::of({{"a", 2}})}));
     },
     "09 05 01 0A 0B 01 03 61 04 01 01 0A 01 00 04 02 01"},
    // The array is object 0, the plain object is object 1; its second occurrence is 1·2 = 02
    {"object reference",
     [] {
       auto o = rt::make<rt::PlainObject>();
       return rt::Value(rt::Array::of({o, o}));
     },
     "09 05 01 0A 0B 01 01 0A 02"},
    // An object holding itself: "self" (4·2+1 = 09) refers to object 0
    {"cycle",
     [] {
       auto o = rt::make<rt::PlainObject>();
       o->set("self", o);
       return rt::Value(o);
     },
     "0A 0B 01 09 73 65 6C 66 0A 00 01"},
    // Date: 01 (no reference), then milliseconds as a double; the same date again is object 1
    {"date and its reference",
     [] {
       auto d = rt::make<rt::Date>(1000.0);
       return rt::Value(rt::Array::of({d, d}));
     },
     "09 05 01 08 01 40 8F 40 00 00 00 00 00 08 02"},
    // Sealed members of a registered class: 2 members -> 2·16+3 = 23; the class name
    // "amftest.Point" has 13 bytes -> 1B; names x and y, then their values in order. The second
    // instance refers to traits 0.
    {"registered class with sealed members",
     [] {
       return rt::Value(rt::Array::of({point(1, 2), point(3, 4)}));
     },
     "09 05 01 0A 23 1B 61 6D 66 74 65 73 74 2E 50 6F 69 6E 74 03 78 03 79 04 01 04 02"
     " 0A 01 04 03 04 04"},
    {"byte array",
     [] {
       return rt::Value(rt::make<rt::ByteArray>(std::vector<uint8_t>{1, 2, 3}));
     },
     "0C 07 01 02 03"},
    // Vectors: count·2+1, the fixed flag, then 4-byte big-endian ints or 8-byte doubles
    {"vector of int",
     [] {
       return rt::Value(vectorOf("int", {1, -1}));
     },
     "0D 05 00 00 00 00 01 FF FF FF FF"},
    {"vector of uint", [] { return rt::Value(vectorOf("uint", {uint32_t{4294967295u}})); },
     "0E 03 00 FF FF FF FF"},
    {"fixed vector of Number", [] { return rt::Value(vectorOf("Number", {0.5}, true)); },
     "0F 03 01 3F E0 00 00 00 00 00 00"},
    // Object vector: the element type name "String" (6·2+1 = 0D) before the elements
    {"vector of String", [] { return rt::Value(vectorOf("String", {"x"})); },
     "10 03 00 0D 53 74 72 69 6E 67 06 03 78"},
    // Dictionary: count·2+1, the weak-keys flag, then key and value of each entry
    {"dictionary",
     [] {
       auto d = rt::make<rt::Dictionary>();
       d->set("k", 1);
       return rt::Value(d);
     },
     "11 03 00 06 03 6B 04 01"},
};

class Amf3Encoding : public testing::TestWithParam<Case> {};

TEST_P(Amf3Encoding, WritesTheWorkedBytesAndReadsThemBack) {
  const Case& c = GetParam();
  rt::Value value = c.value();
  EXPECT_EQ(hexOf(*rt::amf3Encode(value)), c.bytes);

  auto input = bytesOf(c.bytes);
  rt::Value read = rt::amf3Decode(*input);
  EXPECT_EQ(input->bytesAvailable(), 0u);
  EXPECT_EQ(hexOf(*rt::amf3Encode(read)), c.bytes);

  // Break the self-references of the cycle cases so the leak checker stays quiet.
  for (rt::Value v : {value, read})
    if (auto* o = v.asPtr<rt::PlainObject>()) o->remove("self");
}

INSTANTIATE_TEST_SUITE_P(Markers, Amf3Encoding, testing::ValuesIn(kCases),
                         [](const auto& info) { return caseName(info.param.name); });

}  // namespace
}  // namespace amftest
