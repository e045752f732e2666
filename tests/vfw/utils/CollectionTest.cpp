/*
 * Checks the array, number and object helpers on dynamic values: plain objects, arrays,
 * dictionaries and two registered classes. The object tests set apart several kinds of copy:
 * through JSON, which loses the class, through encoding, which keeps class and shared references,
 * and the shallow clone. Many array helpers work on the array passed in, so the tests check the
 * input as well as the result. Random helpers are driven by a replaced global source.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "rt/codec/XML.h"
#include "rt/core/ArraySort.h"
#include "rt/core/ByteArray.h"
#include "rt/core/ClassBuilder.h"
#include "rt/core/Date.h"
#include "rt/core/Dictionary.h"
#include "rt/core/FunctionObject.h"
#include "rt/core/Property.h"
#include "rt/core/Random.h"
#include "rt/core/Vector.h"
#include "vfw/utils/ArrayUtil.h"
#include "vfw/utils/Counter.h"
#include "vfw/utils/ObjectUtil.h"

namespace vfw::utils {
namespace {

// Has plain fields, a read-write property and a read-only one, so that the copying tests can tell
// how each kind is treated.
struct Hero : rt::Object {
  int32_t level = 0;
  std::string name;
  int32_t power() const { return m_power; }
  void setPower(int32_t p) { m_power = p; }
  int32_t rank() const { return 7; }

 private:
  int32_t m_power = 0;
};
struct Monster : rt::Object {
  int32_t level = 0;
};
// Registered during static initialisation, before a test runs. The null setter is what makes rank
// read-only.
const rt::ClassRegistration heroRegistration = rt::describe<Hero>()
                                                   .field("level", &Hero::level)
                                                   .field("name", &Hero::name)
                                                   .property("power", &Hero::power, &Hero::setPower)
                                                   .property("rank", &Hero::rank, nullptr);
const rt::ClassRegistration monsterRegistration =
    rt::describe<Monster>().field("level", &Monster::level);

// A class as a value, as code that names classes holds them.
rt::Value classValue(const rt::Class& c) {
  // The value takes a non-const pointer, hence the cast; the class is not modified through it
  // here.
  return rt::Value(const_cast<rt::Class*>(&c));
}

rt::Ref<Hero> hero(const char* name, int level) {
  auto h = rt::make<Hero>();
  h->name = name;
  h->level = level;
  return h;
}

// Without a second argument the row still has the key v, holding undefined.
rt::Ref<rt::PlainObject> row(rt::Value id, rt::Value v = rt::Value()) {
  return rt::PlainObject::of({{"id", id}, {"v", v}});
}

std::string ids(const rt::Array& a, const char* name = "id") {
  std::string out;
  for (const rt::Value& e : a)
    out += (out.empty() ? "" : ",") + rt::getProperty(e, name).toString();
  return out;
}

class RandomFixture : public ::testing::Test {
 protected:
  // The random source is global, so a test that ends early must not leave its fixed sequence to
  // the next one.
  void TearDown() override { rt::setRandomSource(nullptr); }
  static void randomSequence(std::vector<double> values) {
    // The lambda owns the values and its position, and starts again at the end of the list. The
    // list must not be empty, since the position is taken modulo its size.
    rt::setRandomSource([values, i = size_t{0}]() mutable { return values[i++ % values.size()]; });
  }
};

// Text "2" and number 2 match each other here, and the first match wins: asking for 2 finds the
// row with "2" and v "b". A search without a match gives null.
TEST(ArrayUtil, FindsRemovesAndReplacesByLooselyEqualProperties) {
  auto a = rt::Array::of({row(1, "a"), row("2", "b"), row(2, "c"), row(3, "d")});
  EXPECT_EQ(ids(*rt::Array::of({ArrayUtil::getElementByValue(*a, "id", "2")})), "2");
  EXPECT_EQ(rt::getProperty(ArrayUtil::getElementByValue(*a, "id", 2), "v").toString(), "b");
  EXPECT_TRUE(ArrayUtil::getElementByValue(*a, "id", 9).isNull());
  EXPECT_TRUE(ArrayUtil::check(*a, "v", rt::Value()) == false);
  // An empty array passes the check whatever the value.
  EXPECT_TRUE(ArrayUtil::check(rt::Array(), "v", 1));

  // Returns the index of the replaced row, or -1 when nothing matches, in which case the new row
  // is not added: row 5 is missing from the list below.
  EXPECT_EQ(ArrayUtil::replaceByValue(*a, "id", "3", row(4)), 3);
  EXPECT_EQ(ArrayUtil::replaceByValue(*a, "id", 9, row(5)), -1);
  auto removed = ArrayUtil::removeByValue(*a, "id", 2);
  EXPECT_EQ(ids(*removed), "2,2");
  EXPECT_EQ(ids(*a), "1,4");
  EXPECT_TRUE(ArrayUtil::check(*a, "v", rt::Value()) == false);
}

// The two rows have equal contents but are separate objects, and the one passed in is the one
// removed. The containment check is loose where removal is strict: "1" is found as 1 but cannot
// remove it.
TEST(ArrayUtil, RemoveTakesTheIdenticalElementOnly) {
  auto first = row(1), twin = row(1);
  auto a = rt::Array::of({first, twin, 1});
  EXPECT_EQ(ArrayUtil::remove(*a, twin).asObject(), twin.get());
  EXPECT_TRUE(ArrayUtil::remove(*a, "1").isNull());  // strict equality
  EXPECT_EQ(a->length(), 2u);
  EXPECT_TRUE(ArrayUtil::contain(*a, "1"));
  EXPECT_FALSE(ArrayUtil::contain(*a, 2));
}

TEST(ArrayUtil, NumbersPiecesAndInsertions) {
  EXPECT_EQ(ArrayUtil::countAllNum(*rt::Array::of({1, 2.5, "3"})), 6.5);
  EXPECT_EQ(ArrayUtil::countAllNum(rt::Array()), 0);
  // Conversion happens in place and cuts towards zero: -1.9 becomes -1. Text that is no number
  // becomes 0, and 4294967297, which is 2 to the 32nd plus 1, wraps to 1.
  auto ints = rt::Array::of({1.9, -1.9, "7", "x", 4294967297.0});
  ArrayUtil::allToInt(*ints);
  EXPECT_EQ(ints->join(","), "1,-1,7,0,1");
  // Empty pieces are dropped, also at the end of the text, so "1,,2" gives two. With true the
  // pieces become numbers.
  auto pieces = ArrayUtil::split("1,,2", ",", true);
  EXPECT_EQ(pieces->length(), 2u);
  EXPECT_TRUE(pieces->get(1).isNumber());
  EXPECT_EQ(pieces->get(1).toNumber(), 2);
  EXPECT_EQ(ArrayUtil::split("a;;b;", ";")->join("|"), "a|b");
  EXPECT_EQ(ArrayUtil::split("")->length(), 0u);

  auto a = rt::Array::of({1, 2, 5});
  // The elements go in one by one before index 2, not as a nested array.
  ArrayUtil::pushByIndex(*a, 2, *rt::Array::of({3, 4}));
  EXPECT_EQ(a->join(","), "1,2,3,4,5");
}

// Matches are taken in order and each goes to the very front: 1, then 3,1, then 5,3,1. The others
// keep their order behind them. The same array is changed and returned.
TEST(ArrayUtil, TopArrMovesMatchesToTheFrontInReverseOrder) {
  auto a = rt::Array::of({row(1, "x"), row(2, "y"), row(3, "x"), row(4, "z"), row(5, "x")});
  auto same = ArrayUtil::topArr("v", "x", *a);
  EXPECT_EQ(same.get(), a.get());
  EXPECT_EQ(ids(*a), "5,3,1,2,4");
}

TEST(ArrayUtil, GetArrListsPropertyValues) {
  EXPECT_EQ(ArrayUtil::getArr(rt::PlainObject::of({{"a", 1}, {"b", 2}}))->join(","), "1,2");
  auto d = rt::make<rt::Dictionary>();
  d->set(row(1), "x");
  EXPECT_EQ(ArrayUtil::getArr(d)->join(","), "x");
  // A value without properties to list gives an empty array, not null.
  EXPECT_EQ(ArrayUtil::getArr(5)->length(), 0u);
}

TEST(ArrayUtil, SortByClassGroupsInClassOrderAndLeavesOthersOut) {
  auto m1 = rt::make<Monster>();
  m1->level = 3;
  auto m2 = rt::make<Monster>();
  m2->level = 1;
  auto arr = rt::Array::of({m1, hero("b", 2), row(9), m2, hero("a", 10)});
  auto classes =
      rt::Array::of({classValue(rt::classOf<Hero>()), classValue(rt::classOf<Monster>())});
  // Each class has its sort property at the same index: heroes by name, a before b, so levels
  // 10,2, then monsters by level, 1,3. The plain row belongs to neither class and is left out.
  auto sorted = ArrayUtil::sortByClass(*arr, *classes, *rt::Array::of({"name", "level"}));
  EXPECT_EQ(ids(*sorted, "level"), "10,2,1,3");
  // A null property leaves that group in its original order, 2,10, even with the descending
  // option, which still turns the monsters to 3,1.
  auto unsortedHeroes = ArrayUtil::sortByClass(
      *arr, *classes, *rt::Array::of({rt::Value::null(), "level"}), rt::SortOptions::DESCENDING);
  EXPECT_EQ(ids(*unsortedHeroes, "level"), "2,10,3,1");
}

using ArrayUtilRandom = RandomFixture;

TEST_F(ArrayUtilRandom, RandomArrTakesARandomOneOfTheFirstNToTheEnd) {
  auto a = rt::Array::of({"a", "b", "c", "d"});
  // Each number is scaled by how many elements remain: 0.99 of 4 is index 3, 0 of 3 is index 0,
  // 0.5 of 2 is index 1 and 0 of 1 is index 0.
  randomSequence({0.99, 0.0, 0.5, 0.0});
  // abcd: d of 4 to the end (abcd), a of 3 (bcda), c of 2 (bdac), b of 1 (dacb).
  auto shuffled = ArrayUtil::randomArr(*a);
  EXPECT_EQ(a->join(""), "abcd");
  EXPECT_EQ(shuffled->join(""), "dacb");

  // Back to the default source for the statistical part. Three elements have 6 orders, so 2400
  // runs give about 400 each with a deviation near 18; a count below 250 will hardly occur by
  // chance.
  rt::setRandomSource(nullptr);
  std::map<std::string, int> seen;
  for (int i = 0; i < 2400; ++i) ++seen[ArrayUtil::randomArr(*rt::Array::of({1, 2, 3}))->join("")];
  EXPECT_EQ(seen.size(), 6u);
  for (const auto& [order, count] : seen) EXPECT_GT(count, 250) << order;  // about 400 each
}

// Exactly 0.5 already belongs to the negative side.
TEST_F(ArrayUtilRandom, RandomOneFlipsAtOneHalf) {
  randomSequence({0.49, 0.5});
  EXPECT_EQ(Counter::randomOne(), 1);
  EXPECT_EQ(Counter::randomOne(), -1);
}

TEST(Counter, MapsBetweenRanges) {
  EXPECT_EQ(Counter::getScaleArea(0.25, 10, 20), 12.5);
  EXPECT_EQ(Counter::getAreaScale(15, 10, 20), 0.5);
  // 15 in the range 0 to 10 lies at 1.5 and maps to 150, outside the target range. The last
  // argument holds the result within it, at 100 above and at 0 below.
  EXPECT_EQ(Counter::getAreaByArea(0, 100, 0, 10, 15), 150);
  EXPECT_EQ(Counter::getAreaByArea(0, 100, 0, 10, 15, true), 100);
  EXPECT_EQ(Counter::getAreaByArea(0, 100, 0, 10, -5, true), 0);
  // The amount is added away from zero: -3 with 2 gives -5. Zero counts as positive, and a
  // negative amount brings a positive value nearer to zero.
  EXPECT_EQ(Counter::addValue(-3, 2), -5);
  EXPECT_EQ(Counter::addValue(0, 2), 2);
  EXPECT_EQ(Counter::addValue(3, -1), 2);
  auto d = rt::make<rt::Dictionary>();
  d->set(1, 1);
  d->set(row(1), 2);
  EXPECT_EQ(Counter::countDictionary(*d), 2);
}

TEST(ObjectUtil, TablesFromAndToArrays) {
  // Rows are keyed by id unless another property is named. For a repeated id the later row wins,
  // but its key keeps the first one's place.
  auto table = ObjectUtil::tableToObject(*rt::Array::of({row(1, "a"), row(2, "b"), row(1, "c")}));
  EXPECT_EQ(table->keys(), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(rt::getProperty(table->get("1"), "v").toString(), "c");
  auto byV = ObjectUtil::tableToObject(*rt::Array::of({row(1, "a"), row(2, "b")}), "v");
  EXPECT_EQ(byV->keys(), (std::vector<std::string>{"a", "b"}));

  // The key is written into the rows only on request. Sorting is numeric, so 9 comes before 10,
  // which text order would reverse.
  auto t = rt::PlainObject::of({{"k2", row(10)}, {"k1", row(9)}});
  auto plain = ObjectUtil::tableToArray(t);
  EXPECT_EQ(plain->length(), 2u);
  EXPECT_TRUE(rt::getProperty(plain->get(0), "mainKey").isUndefined());
  auto kept = ObjectUtil::tableToArray(t, "id", rt::SortOptions::NUMERIC, true);
  EXPECT_EQ(ids(*kept), "9,10");
  EXPECT_EQ(ids(*kept, "mainKey"), "k1,k2");
  // The rows in the array are the table's own, so the key shows up in the original table as well.
  ObjectUtil::tableToArray(t, "", 0, true, "key");
  EXPECT_EQ(rt::getProperty(t->get("k2"), "key").toString(), "k2");
}

TEST(ObjectUtil, CombineObjectLetsLaterObjectsWin) {
  auto c = ObjectUtil::combineObject(*rt::Array::of(
      {rt::PlainObject::of({{"a", 1}, {"b", 1}}), rt::PlainObject::of({{"b", 2}, {"c", 3}})}));
  EXPECT_EQ(c->keys(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(c->get("b").toInt32(), 2);
}

// The copy is a plain object and no longer a Hero, though it has the value of the power property.
// Nested arrays are new objects too.
TEST(ObjectUtil, DeepCloneThroughJsonKeepsOnlyPlainData) {
  auto h = hero("ann", 5);
  h->setPower(8);
  rt::Value copy = ObjectUtil::deepClone(h);
  auto* plain = copy.asPtr<rt::PlainObject>();
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->get("name").toString(), "ann");
  EXPECT_EQ(plain->get("power").toInt32(), 8);
  auto nested = rt::PlainObject::of({{"list", rt::Array::of({1, "x"})}});
  rt::Value nestedCopy = ObjectUtil::deepClone(nested);
  EXPECT_NE(rt::getProperty(nestedCopy, "list").asObject(), nested->get("list").asObject());
  EXPECT_EQ(rt::getProperty(nestedCopy, "list").toString(), "1,x");
}

// The same hero hangs on two keys, and the copy must hold one new hero on both, not two. The class
// comes back as Hero.
TEST(ObjectUtil, DeepCloneObjectKeepsClassesAndSharedReferences) {
  auto h = hero("bo", 3);
  auto graph = rt::PlainObject::of({{"a", h}, {"b", h}});
  rt::Value copy = ObjectUtil::deepCloneObject(graph);
  auto* a = rt::getProperty(copy, "a").asPtr<Hero>();
  ASSERT_TRUE(a);
  EXPECT_NE(a, h.get());
  EXPECT_EQ(a, rt::getProperty(copy, "b").asPtr<Hero>());
  EXPECT_EQ(a->name, "bo");
  EXPECT_TRUE(ObjectUtil::equals(graph, copy));
}

// Since bytes are compared, the order of properties counts, and so does the type: 1 and "1"
// differ. Separate heroes with the same contents are equal.
TEST(ObjectUtil, EqualsComparesEncodedBytes) {
  EXPECT_TRUE(ObjectUtil::equals(rt::PlainObject::of({{"a", 1}}), rt::PlainObject::of({{"a", 1}})));
  EXPECT_FALSE(
      ObjectUtil::equals(rt::PlainObject::of({{"a", 1}}), rt::PlainObject::of({{"a", 2}})));
  EXPECT_FALSE(ObjectUtil::equals(rt::PlainObject::of({{"a", 1}, {"b", 2}}),
                                  rt::PlainObject::of({{"b", 2}, {"a", 1}})));
  EXPECT_TRUE(ObjectUtil::equals(hero("x", 1), hero("x", 1)));
  EXPECT_FALSE(ObjectUtil::equals(1, "1"));
}

// A null is filled and a missing property added, while the 30 already there stays. The value put
// in is the source's own object, shared with it afterwards.
TEST(ObjectUtil, CleanNullFillsOnlyNullOrMissingProperties) {
  auto data = rt::PlainObject::of({{"a", 1}, {"b", row(2)}, {"c", 3}});
  auto target = rt::PlainObject::of({{"a", rt::Value::null()}, {"c", 30}});
  ObjectUtil::cleanNull(data, target);
  EXPECT_EQ(target->get("a").toInt32(), 1);
  EXPECT_EQ(target->get("b").asObject(),
            data->get("b").asObject());  // the value itself, not the copy
  EXPECT_EQ(target->get("c").toInt32(), 30);

  auto source = hero("src", 4);
  source->setPower(9);
  auto into = hero("", 0);
  auto plainInto = rt::make<rt::PlainObject>();
  ObjectUtil::cleanNull(source, plainInto);
  EXPECT_EQ(plainInto->get("power").toInt32(), 9);
  EXPECT_FALSE(plainInto->has("rank"));  // read-only properties are not encoded
  // The target's empty name and level 0 are values, not nulls, so nothing of the source gets in.
  ObjectUtil::cleanNull(source, into);
  EXPECT_EQ(into->name, "");  // an empty text is not null
  EXPECT_EQ(into->level, 0);
}

// The instance is new and of the same class, but the copy goes one level deep: inner objects are
// shared between original and copy, in plain objects and arrays alike.
TEST(ObjectUtil, CloneCopiesFieldsPropertiesAndMembersByReference) {
  auto h = hero("c", 2);
  h->setPower(5);
  rt::Value copy = ObjectUtil::clone(h);
  auto* c = copy.asPtr<Hero>();
  ASSERT_TRUE(c);
  EXPECT_NE(c, h.get());
  EXPECT_EQ(c->name, "c");
  EXPECT_EQ(c->level, 2);
  EXPECT_EQ(c->power(), 5);

  auto inner = row(1);
  auto plain = rt::PlainObject::of({{"inner", inner}, {"n", 1}});
  rt::Value plainCopy = ObjectUtil::clone(plain);
  EXPECT_NE(plainCopy.asObject(), plain.get());
  EXPECT_EQ(rt::getProperty(plainCopy, "inner").asObject(), inner.get());
  EXPECT_EQ(ObjectUtil::clone(rt::Array::of({inner})).asPtr<rt::Array>()->get(0).asObject(),
            inner.get());

  // Null, primitives, classes and functions have no copy of their own and come back as the
  // identical value.
  for (const rt::Value& same : {rt::Value::null(), rt::Value(3), rt::Value("t"), rt::Value(true),
                                classValue(rt::classOf<Hero>()), rt::functionValue(rt::Fn([] {}))})
    EXPECT_TRUE(ObjectUtil::clone(same).strictEquals(same)) << same.toString();
}

TEST(ObjectUtil, CloneCopiesTheContentsOfTheRuntimesValueClasses) {
  auto date = rt::make<rt::Date>(86400000.0);
  auto dateCopy = ObjectUtil::clone(date).as<rt::Date>();
  ASSERT_TRUE(dateCopy);
  EXPECT_NE(dateCopy.get(), date.get());
  EXPECT_EQ(dateCopy->time(), 86400000.0);

  auto vector = rt::make<rt::Vector>("int");
  vector->push(4);
  vector->push(-2);
  // Fixed after the pushes, since a fixed vector cannot grow. The clone has to take over the
  // element type, the items and this flag.
  vector->setFixed(true);
  auto vectorCopy = ObjectUtil::clone(vector).as<rt::Vector>();
  ASSERT_TRUE(vectorCopy);
  EXPECT_NE(vectorCopy.get(), vector.get());
  EXPECT_EQ(vectorCopy->typeName(), "Vector.<int>");
  EXPECT_EQ(vectorCopy->items(), vector->items());
  EXPECT_TRUE(vectorCopy->fixed());

  auto bytes = rt::make<rt::ByteArray>(std::vector<uint8_t>{1, 2, 3});
  auto bytesCopy = ObjectUtil::clone(bytes).as<rt::ByteArray>();
  ASSERT_TRUE(bytesCopy);
  EXPECT_NE(bytesCopy.get(), bytes.get());
  EXPECT_EQ(bytesCopy->bytes(), bytes->bytes());

  auto xml = rt::XML::parse("<a k=\"v\">t<b/></a>");
  auto xmlCopy = ObjectUtil::clone(xml).as<rt::XML>();
  ASSERT_TRUE(xmlCopy);
  EXPECT_NE(xmlCopy.get(), xml.get());
  EXPECT_EQ(xmlCopy->toXMLString(), xml->toXMLString());
}

// Undefined and null do not count as primitive, but an empty text does.
TEST(ObjectUtil, PrimitiveTypes) {
  for (const rt::Value& v : {rt::Value(true), rt::Value(1), rt::Value(1.5), rt::Value("")})
    EXPECT_TRUE(ObjectUtil::isPrimitiveType(v));
  for (const rt::Value& v : {rt::Value(), rt::Value::null(), rt::Value(row(1))})
    EXPECT_FALSE(ObjectUtil::isPrimitiveType(v));
}

}  // namespace
}  // namespace vfw::utils
