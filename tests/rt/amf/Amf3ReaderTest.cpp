// Reading: what the structures read back as, and hostile input.
#include <gtest/gtest.h>

#include "rt/amf/Amf3.h"
#include "rt/amf/Amf3Bytes.h"
#include "rt/codec/XML.h"
#include "rt/core/Array.h"
#include "rt/core/CycleCollector.h"
#include "rt/core/Date.h"
#include "rt/core/Error.h"
#include "rt/core/PlainObject.h"
#include "rt/core/Vector.h"

namespace amftest {
namespace {

rt::Value decode(std::string_view bytes) {
  auto input = bytesOf(bytes);
  return rt::amf3Decode(*input);
}

TEST(Amf3Reader, SharedObjectsComeBackShared) {
  // [o, o] with o = {}: the second element is object reference 1
  rt::Value v = decode("09 05 01 0A 0B 01 01 0A 02");
  auto array = v.as<rt::Array>();
  ASSERT_TRUE(array);
  ASSERT_EQ(array->length(), 2u);
  EXPECT_TRUE(array->get(0).asPtr<rt::PlainObject>());
  EXPECT_EQ(array->get(0).asObject(), array->get(1).asObject());
}

TEST(Amf3Reader, CycleResolvesToTheObjectBeingRead) {
  // {self: <object 0>}
  auto o = decode("0A 0B 01 09 73 65 6C 66 0A 00 01").as<rt::PlainObject>();
  ASSERT_TRUE(o);
  EXPECT_EQ(o->get("self").asObject(), o.get());
  rt::Weak<rt::PlainObject> alive(o);
  o.reset();
  EXPECT_EQ(rt::CycleCollector::collect(), 1u);
  EXPECT_TRUE(alive.expired());
}

TEST(Amf3Reader, AMixedArrayKeepsEveryReferenceToItself) {
  // dense 0; "0" -> <itself>, "a" -> [<itself>], "b" -> 1: the named member turns it into a
  // plain object after two references to the array were read
  auto o = decode("09 01 03 30 09 00 03 61 09 03 01 09 00 03 62 04 01 01").as<rt::PlainObject>();
  ASSERT_TRUE(o);
  EXPECT_EQ(o->get("0").asObject(), o.get());
  auto inner = o->get("a").as<rt::Array>();
  ASSERT_TRUE(inner);
  EXPECT_EQ(inner->get(0).asObject(), o.get());
  EXPECT_EQ(o->get("b").toInt32(), 1);

  // "self" -> <itself> as the very member that makes it a plain object
  auto self = decode("09 01 09 73 65 6C 66 09 00 01").as<rt::PlainObject>();
  ASSERT_TRUE(self);
  EXPECT_EQ(self->get("self").asObject(), self.get());
  o.reset();
  inner.reset();
  self.reset();
  EXPECT_EQ(rt::CycleCollector::collect(), 3u);
}

TEST(Amf3Reader, AnObjectVectorNamingANumericTypeKeepsItsElements) {
  // Vector.<Object> of 2, not fixed, type name "int": "x" and {}
  rt::Value v = decode("10 05 00 07 69 6E 74 06 03 78 0A 0B 01 01");
  auto vector = v.as<rt::Vector>();
  ASSERT_TRUE(vector);
  EXPECT_EQ(vector->get(0).toString(), "x");
  EXPECT_TRUE(vector->get(1).asPtr<rt::PlainObject>());
  EXPECT_EQ(rt::amf3Encode(v)->bytes().front(), 0x10);  // written back as an object vector
}

TEST(Amf3Reader, EmptyXmlReadsAsTheEmptyValue) {
  for (const char* bytes : {"0B 01", "07 01"}) {
    auto xml = decode(bytes).as<rt::XML>();
    ASSERT_TRUE(xml) << bytes;
    EXPECT_EQ(xml->toString(), "");
    EXPECT_EQ(xml->toXMLString(), "");
    EXPECT_EQ(xml->nodeKind(), "text");
  }
}

TEST(Amf3Reader, XmlKeepsItsTextExactlyThroughASaveAndALoad) {
  auto xml = rt::XML::parse("<a k=\"&lt;&amp;\">x<b/>y <![CDATA[ z ]]><c>\n t\n</c></a>");
  std::vector<rt::Ref<rt::XML>> values{xml, xml->children().front(), rt::XML::fromMarkup("")};
  for (const auto& value : values) {
    auto again = rt::amf3Decode(*rt::amf3Encode(value)).as<rt::XML>();
    ASSERT_TRUE(again) << value->toMarkup();
    EXPECT_EQ(again->toMarkup(), value->toMarkup());
    EXPECT_EQ(again->text(), value->text());
    EXPECT_EQ(again->nodeKind(), value->nodeKind());
  }
  EXPECT_EQ(xml->children().front()->toMarkup(), "x");
}

TEST(Amf3Reader, SealedMembersOfAnUnknownClassReadAsPlainMembers) {
  // traits: 1 sealed member, dynamic (1·16 + 8 + 3 = 1B), class "x.Unknown" (9 bytes -> 13),
  // sealed "a" = 1, dynamic "b" = 2
  auto o = decode("0A 1B 13 78 2E 55 6E 6B 6E 6F 77 6E 03 61 04 01 03 62 04 02 01")
               .as<rt::PlainObject>();
  ASSERT_TRUE(o);
  EXPECT_EQ(o->keys(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(o->get("b").toInt32(), 2);
}

TEST(Amf3Reader, AssociativeArrayParts) {
  // dense 0, "2" -> 7: a sparse array [undefined, undefined, 7]
  auto sparse = decode("09 01 03 32 04 07 01").as<rt::Array>();
  ASSERT_TRUE(sparse);
  EXPECT_EQ(sparse->length(), 3u);
  EXPECT_EQ(sparse->get(2).toInt32(), 7);
  EXPECT_TRUE(sparse->get(0).isUndefined());

  // dense 1 [5] and "a" -> 1: named members make a plain object with the elements by index
  auto mixed = decode("09 03 03 61 04 01 01 04 05").as<rt::PlainObject>();
  ASSERT_TRUE(mixed);
  EXPECT_EQ(mixed->get("a").toInt32(), 1);
  EXPECT_EQ(mixed->get("0").toInt32(), 5);
}

TEST(Amf3Reader, IntegersAreSignExtendedFrom29Bits) {
  EXPECT_EQ(decode("04 FF FF FF FF").type(), rt::Value::Type::Int);
  EXPECT_EQ(decode("04 FF FF FF FF").toInt32(), -1);
  EXPECT_EQ(decode("04 C0 80 80 00").toInt32(), -268435456);
  EXPECT_EQ(decode("04 BF FF FF FF").toInt32(), 268435455);
}

TEST(Amf3Reader, XmlAndLegacyXmlDocument) {
  // "<a b=\"1\"/>" has 10 bytes -> 15
  for (const char* marker : {"0B", "07"}) {
    auto xml = decode(std::string(marker) + " 15 3C 61 20 62 3D 22 31 22 2F 3E").as<rt::XML>();
    ASSERT_TRUE(xml) << marker;
    EXPECT_EQ(xml->name(), "a");
    EXPECT_EQ(xml->attribute("b"), "1");
  }
  auto xml = rt::XML::parse("<r><c>t</c></r>");
  auto again = rt::amf3Decode(*rt::amf3Encode(xml)).as<rt::XML>();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->toXMLString(), xml->toXMLString());
}

TEST(Amf3Reader, ReadsConsecutiveValuesAtThePosition) {
  auto input = bytesOf("04 01 06 03 61");
  EXPECT_EQ(rt::amf3Decode(*input).toInt32(), 1);
  EXPECT_EQ(input->position(), 2u);
  EXPECT_EQ(rt::amf3Decode(*input).toString(), "a");
}

struct Hostile {
  const char* name;
  const char* bytes;
  enum Kind { Eof, Range, Type } kind;
};

const Hostile kHostile[] = {
    {"empty input", "", Hostile::Eof},
    {"string without its length", "06", Hostile::Eof},
    {"string longer than the data", "06 0B 68", Hostile::Eof},
    {"U29 cut short", "04 81 80", Hostile::Eof},
    {"string reference into an empty table", "06 00", Hostile::Range},
    {"object reference out of range", "0A 02", Hostile::Range},
    {"date reference out of range", "08 04", Hostile::Range},
    {"traits reference out of range", "0A 05", Hostile::Range},
    {"array count beyond the data", "09 FF FF FF FF", Hostile::Eof},
    {"byte array length beyond the data", "0C FF FF FF FF", Hostile::Eof},
    {"vector of int shorter than its count", "0D 05 00 00 00 00", Hostile::Eof},
    {"vector of Number count beyond the data", "0F FF FF FF FF 00", Hostile::Eof},
    {"dictionary count beyond the data", "11 FF FF FF 7F 00", Hostile::Eof},
    {"sealed member count beyond the data", "0A F3 FF FF FF 01", Hostile::Eof},
    {"object without the end of its members", "0A 0B 01 03 61 04 01", Hostile::Eof},
    {"unknown marker", "12", Hostile::Type},
    {"externalizable class", "0A 07 03 41", Hostile::Type},
    {"malformed XML", "0B 05 3C 61", Hostile::Type},
    // [itself, <unknown marker>]: the half-built cycle must still be freed
    {"self-referring array cut off by an error", "09 05 01 09 00 12", Hostile::Type},
};

class Amf3Hostile : public testing::TestWithParam<Hostile> {};

TEST_P(Amf3Hostile, RaisesAndKeepsThePosition) {
  const Hostile& h = GetParam();
  auto input = bytesOf(h.bytes);
  try {
    rt::amf3Decode(*input);
    ADD_FAILURE() << "no error";
  } catch (const rt::EOFError&) {
    EXPECT_EQ(h.kind, Hostile::Eof);
  } catch (const rt::RangeError&) {
    EXPECT_EQ(h.kind, Hostile::Range);
  } catch (const rt::TypeError&) {
    EXPECT_EQ(h.kind, Hostile::Type);
  }
  EXPECT_EQ(input->position(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Input, Amf3Hostile, testing::ValuesIn(kHostile),
                         [](const auto& info) { return caseName(info.param.name); });

TEST(Amf3Reader, DeepNestingIsRefusedOnBothSides) {
  // 600 arrays, each holding the next: 09 03 01 ...
  std::string deep;
  for (int i = 0; i < 600; ++i) deep += "09 03 01 ";
  deep += "01";
  EXPECT_THROW(decode(deep), rt::RangeError);

  auto root = rt::make<rt::Array>();
  auto at = root;
  for (int i = 0; i < 600; ++i) {
    auto next = rt::make<rt::Array>();
    at->push(next);
    at = next;
  }
  EXPECT_THROW(rt::amf3Encode(root), rt::RangeError);
}

TEST(Amf3Reader, ReplacedCyclicMemberIsFreed) {
  // {a: <array holding itself>, a: 1}: the second "a" (string reference 0) drops the array,
  // which the leak checker must not find.
  auto o = decode("0A 0B 01 03 61 09 03 01 09 02 00 04 01 01").as<rt::PlainObject>();
  ASSERT_TRUE(o);
  EXPECT_EQ(o->get("a").toInt32(), 1);
}

TEST(Amf3Reader, HugeSparseIndexDoesNotAllocate) {
  // "999999999" -> 1 with no dense part: too far beyond the data to be an element
  auto o = decode("09 01 13 39 39 39 39 39 39 39 39 39 04 01 01").as<rt::PlainObject>();
  ASSERT_TRUE(o);
  EXPECT_EQ(o->get("999999999").toInt32(), 1);
}

}  // namespace
}  // namespace amftest
