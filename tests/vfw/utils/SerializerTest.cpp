/*
 * Checks that object graphs turn into a tree of plain objects and back without losing types,
 * shared references or cycles. The tree marks its own data with names that start with "___": the
 * class, an identifier, a reference to an earlier identifier, the order of the members, and a
 * value for types without named members. Many tests first inspect this tree, since stored data
 * depends on it, and then rebuild it and compare. The rest cover the text forms, class lookups,
 * and the errors for trees that cannot be rebuilt and graphs that nest too deeply.
 */
#include "vfw/utils/Serializer.h"

#include <gtest/gtest.h>

#include "rt/codec/XML.h"
#include "rt/core/Array.h"
#include "rt/core/ClassBuilder.h"
#include "rt/core/Date.h"
#include "rt/core/Dictionary.h"
#include "rt/core/Error.h"
#include "rt/core/PlainObject.h"
#include "rt/core/Vector.h"

namespace serialtest {

class Base : public rt::Object {
 public:
  int32_t level = 0;
};

// Declared fields (one inherited), an object field and an accessor that is not written.
class Hero : public Base {
 public:
  std::string name;
  // Holds a plain value so that a test can point a hero at itself and form a cycle through a
  // declared field.
  rt::Value friendOf;
  double speed() const { return 1.5; }
  void setSpeed(double) {}
};

// Its state can be reached only through an accessor pair, so the serializer must write no members
// for it, even though "hp" can be both read and set.
class AccessorsOnly : public rt::Object {
 public:
  int32_t hp() const { return m_hp; }
  void setHp(int32_t hp) { m_hp = hp; }

 private:
  int32_t m_hp = 7;
};

// Has no constructor without arguments, so its class is known by name but cannot be created during
// a rebuild.
class NeedsArgument : public rt::Object {
 public:
  explicit NeedsArgument(int) {}
};

namespace {
// The registrations in this file are initialized from top to bottom, so Base is described before
// Hero refers to it. Without them the classes could not be found by name.
const rt::ClassRegistration baseRegistration = rt::describe<Base>().field("level", &Base::level);
const rt::ClassRegistration heroRegistration =
    rt::describe<Hero>()
        .base<Base>()
        .field("name", &Hero::name)
        .field("friendOf", &Hero::friendOf)
        .property("speed", &Hero::speed, &Hero::setSpeed);
const rt::ClassRegistration accessorsRegistration =
    rt::describe<AccessorsOnly>().property("hp", &AccessorsOnly::hp, &AccessorsOnly::setHp);
const rt::ClassRegistration needsArgumentRegistration = rt::describe<NeedsArgument>();

using vfw::utils::Serializer;

// Used where the result must be a plain object; it gives the tests direct access to the keys of
// the tree.
rt::Ref<rt::PlainObject> tree(const rt::Value& v) {
  return Serializer::toSerializableObject(v).as<rt::PlainObject>();
}

std::vector<std::string> texts(const rt::Value& list) {
  std::vector<std::string> out;
  for (const rt::Value& v : *list.as<rt::Array>()) out.push_back(v.toString());
  return out;
}

TEST(Serializer, SharedObjectGetsIdThenIdRefAndComesBackShared) {
  auto shared = rt::PlainObject::of({{"hp", 30}});
  // The same object is listed twice. The array is visited first and takes identifier 1, the object
  // takes 2, and its second place holds only a reference to 2.
  auto t = tree(rt::Array::of({shared, shared}));
  ASSERT_TRUE(t);
  EXPECT_EQ(t->keys(), (std::vector<std::string>{"___className", "___id", "___value"}));
  EXPECT_EQ(t->get("___className").toString(), "Array");
  EXPECT_EQ(t->get("___id").toString(), "1");
  auto items = t->get("___value").as<rt::Array>();
  auto first = items->get(0).as<rt::PlainObject>();
  auto second = items->get(1).as<rt::PlainObject>();
  // The keys are compared in order, so this also fixes the layout of the tree: the marks come
  // before the members.
  EXPECT_EQ(first->keys(),
            (std::vector<std::string>{"___className", "___id", "___propertiesOrder", "hp"}));
  EXPECT_EQ(first->get("___id").toString(), "2");
  EXPECT_EQ(texts(first->get("___propertiesOrder")), std::vector<std::string>{"hp"});
  EXPECT_EQ(second->keys(),
            (std::vector<std::string>{"___className", "___propertiesOrder", "___idRef"}));
  EXPECT_EQ(second->get("___idRef").toString(), "2");
  // A reference lists no members, as they were already written where the identifier was given.
  EXPECT_TRUE(texts(second->get("___propertiesOrder")).empty());

  auto back = Serializer::toOriginalObject(t).as<rt::Array>();
  ASSERT_TRUE(back);
  auto a = back->get(0).as<rt::PlainObject>();
  ASSERT_TRUE(a);
  // Compares addresses: equal content in two separate objects would not be enough. The check
  // against the original shows that the rebuild made a new object.
  EXPECT_EQ(a.get(), back->get(1).asPtr<rt::PlainObject>());
  EXPECT_EQ(a->get("hp").toInt32(), 30);
  EXPECT_NE(a.get(), shared.get());
}

TEST(Serializer, SelfReferenceRoundTripsWithoutEndlessRecursion) {
  auto self = rt::make<rt::PlainObject>();
  // The object must receive its identifier before its members are visited; otherwise "me" would be
  // followed again without end. The rebuild has the same need: the new object has to be known
  // under its identifier before "me" is resolved.
  self->set("me", self);
  auto t = tree(self);
  EXPECT_EQ(t->get("me").as<rt::PlainObject>()->get("___idRef").toString(), "1");
  auto back = Serializer::toOriginalObject(t).as<rt::PlainObject>();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->get("me").asObject(), back.get());
  // Breaks both cycles by hand, since objects that hold references to themselves would otherwise
  // never be freed.
  back->remove("me");
  self->remove("me");
}

TEST(Serializer, IdentifiersStartAgainEveryCall) {
  auto o = rt::make<rt::PlainObject>();
  EXPECT_EQ(tree(o)->get("___id").toString(), "1");
  // Identifiers belong to one call. If the count ran on, the same object would yield a different
  // tree the second time.
  EXPECT_EQ(tree(o)->get("___id").toString(), "1");
}

TEST(Serializer, DatesAreWrittenInFullEachTimeAndRebuiltSeparately) {
  auto d = rt::make<rt::Date>(86400000.0);
  auto t = tree(rt::Array::of({d, d}));
  auto items = t->get("___value").as<rt::Array>();
  for (const rt::Value& item : *items) {
    auto date = item.as<rt::PlainObject>();
    // A date carries no identifier, so sharing is lost by design: two places that held one date
    // get two equal ones.
    EXPECT_EQ(date->keys(), (std::vector<std::string>{"___className", "___value"}));
    EXPECT_EQ(date->get("___className").toString(), "Date");
    EXPECT_EQ(date->get("___value").toNumber(), 86400000.0);
  }
  auto back = Serializer::toOriginalObject(t).as<rt::Array>();
  auto d0 = back->get(0).as<rt::Date>();
  auto d1 = back->get(1).as<rt::Date>();
  ASSERT_TRUE(d0 && d1);
  EXPECT_NE(d0.get(), d1.get());
  EXPECT_EQ(d1->time(), 86400000.0);
}

TEST(Serializer, RegisteredClassGoesByItsDeclaredFieldsOnly) {
  auto hero = rt::make<Hero>();
  hero->level = 3;
  hero->name = "阿飞";
  // The cycle runs through a declared field here, so a registered class must be recorded before
  // its fields are read, just like a plain object.
  hero->friendOf = hero;
  auto t = tree(hero);
  EXPECT_EQ(t->get("___className").toString(), "serialtest.Hero");
  // The inherited field first; the accessor "speed" is not written.
  EXPECT_EQ(texts(t->get("___propertiesOrder")),
            (std::vector<std::string>{"level", "name", "friendOf"}));
  EXPECT_FALSE(t->has("speed"));

  // The class name in the tree selects the type to create, so the result is a real Hero and not a
  // plain object with the same members.
  auto back = Serializer::toOriginalObject(t).as<Hero>();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->level, 3);
  EXPECT_EQ(back->name, "阿飞");
  EXPECT_EQ(back->friendOf.asObject(), back.get());
  back->friendOf = nullptr;
  hero->friendOf = nullptr;

  EXPECT_TRUE(texts(tree(rt::make<AccessorsOnly>())->get("___propertiesOrder")).empty());
}

TEST(Serializer, DictionaryVectorAndXml) {
  auto key = rt::make<rt::PlainObject>();
  auto dict = rt::make<rt::Dictionary>();
  dict->set(key, "object key");
  dict->set("k", 2);
  auto ints = rt::make<rt::Vector>("int");
  ints->push(4);
  ints->push(-5);
  auto xml = rt::XML::parse("<r a=\"1\"><c>x</c></r>");
  // The key comes last, after the dictionary that already uses it, so the array's fourth element
  // is written as a reference to an object first met as a dictionary key.
  auto source = rt::Array::of({dict, ints, xml, key});

  auto t = tree(source);
  auto items = t->get("___value").as<rt::Array>();
  auto d = items->get(0).as<rt::PlainObject>();
  EXPECT_EQ(d->get("___className").toString(), "rt.Dictionary");
  // The entries are kept as a list, one item per pair, because an object key could not serve as a
  // member name.
  EXPECT_EQ(d->get("___value").as<rt::Array>()->length(), 2u);
  EXPECT_EQ(items->get(1).as<rt::PlainObject>()->get("___className").toString(), "Vector.<int>");
  EXPECT_EQ(items->get(2).as<rt::PlainObject>()->get("___className").toString(), "XML");

  auto back = Serializer::clone(source).as<rt::Array>();
  ASSERT_TRUE(back);
  auto d2 = back->get(0).as<rt::Dictionary>();
  ASSERT_TRUE(d2);
  // The key object is the same object as the array's fourth element.
  EXPECT_EQ(d2->get(back->get(3)).toString(), "object key");
  EXPECT_EQ(d2->get("k").toInt32(), 2);
  auto v2 = back->get(1).as<rt::Vector>();
  ASSERT_TRUE(v2);
  // The element type survives because it is part of the written class name, "Vector.<int>".
  EXPECT_EQ(v2->elementType(), "int");
  EXPECT_EQ(v2->toString(), "4,-5");
  auto x2 = back->get(2).as<rt::XML>();
  ASSERT_TRUE(x2);
  EXPECT_EQ(x2->attribute("a"), "1");
  EXPECT_EQ(x2->toXMLString(), xml->toXMLString());
}

TEST(Serializer, RebuildErrorsReachTheCaller) {
  auto unknown = rt::PlainObject::of({{"___className", "no.such.Thing"}, {"___id", "1"}});
  EXPECT_THROW(Serializer::toOriginalObject(unknown), rt::ArgumentError);
  auto noFactory = rt::PlainObject::of({{"___className", "serialtest.NeedsArgument"}});
  // The class exists but cannot be created without an argument; this gives the same kind of error
  // as an unknown name.
  EXPECT_THROW(Serializer::toOriginalObject(noFactory), rt::ArgumentError);
  auto badField = rt::PlainObject::of({{"___className", "serialtest.Hero"},
                                       {"___propertiesOrder", rt::Array::of({"speedy"})},
                                       {"speedy", 1}});
  // Hero declares no "speedy", and a registered class does not accept new members, so the wrong
  // name is an error instead of being ignored.
  EXPECT_THROW(Serializer::toOriginalObject(badField), rt::TypeError);
  // A cycle rebuilt before the failure is freed (the leak checker watches this).
  auto cycleThenUnknown =
      rt::PlainObject::of({{"___className", "Object"},
                           {"___id", "1"},
                           {"___propertiesOrder", rt::Array::of({"me", "bad"})},
                           {"me", rt::PlainObject::of({{"___idRef", "1"}})},
                           {"bad", rt::PlainObject::of({{"___className", "no.such.Thing"}})}});
  EXPECT_THROW(Serializer::toOriginalObject(cycleThenUnknown), rt::ArgumentError);
  auto danglingRef = rt::PlainObject::of({{"___className", "Object"}, {"___idRef", "9"}});
  // Identifier 9 is not defined anywhere in the tree, so there is no object to return and the
  // rebuild must not substitute an empty one.
  EXPECT_THROW(Serializer::toOriginalObject(danglingRef), rt::ArgumentError);
}

TEST(Serializer, EmptyClassNameReadsAsObject) {
  // A tree without a class mark is treated as a plain object, so simple hand-made data can be
  // read.
  auto t = rt::PlainObject::of({{"___propertiesOrder", rt::Array::of({"a"})}, {"a", 1}});
  auto back = Serializer::toOriginalObject(t).as<rt::PlainObject>();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->get("a").toInt32(), 1);
}

TEST(Serializer, TextForms) {
  const std::string text = "中文 text";
  EXPECT_EQ(Serializer::base64EncodeString(text), "5Lit5paHIHRleHQ=");
  EXPECT_EQ(Serializer::base64DecodeString("5Lit5paHIHRleHQ="), text);
  EXPECT_EQ(Serializer::decompress(Serializer::compress(text)), text);
  // Empty text must survive too: its compressed form is not empty, and it must not be taken for
  // missing data.
  EXPECT_EQ(Serializer::decompress(Serializer::compress("")), "");
  // Unlike the Paster helper, which passes such input through, this one raises an error when the
  // bytes cannot be uncompressed.
  EXPECT_THROW(Serializer::decompress("bm90IHpsaWI="), rt::IOError);
}

TEST(Serializer, Base64ObjectForm) {
  // The binary encoding of {a: 1} is 0A 0B 01 03 61 04 01 01.
  EXPECT_EQ(Serializer::base64EncodeObject(rt::PlainObject::of({{"a", 1}})), "CgsBA2EEAQE=");
  auto back = Serializer::base64DecodeObject("CgsBA2EEAQE=").as<rt::PlainObject>();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->get("a").toInt32(), 1);
  // Caught by hand because the message is compared as well; the failure line is reached only if
  // nothing was thrown.
  try {
    Serializer::base64EncodeObject(rt::Value::null());
    ADD_FAILURE();
  } catch (const rt::Error& e) {
    EXPECT_EQ(e.message(), "null isn't a legal utils.serialization candidate");
  }
}

TEST(Serializer, ClassLookups) {
  EXPECT_EQ(Serializer::getNameClass(rt::make<Hero>()), "serialtest.Hero");
  // Both separators between package and class are accepted, and they must lead to the same class.
  EXPECT_EQ(Serializer::getClassByName("serialtest::Hero"), &rt::classOf<Hero>());
  EXPECT_EQ(Serializer::getClassByName("serialtest.Hero"), &rt::classOf<Hero>());
  EXPECT_EQ(Serializer::getClassByObject(rt::make<Hero>()), &rt::classOf<Hero>());
  // An empty name means the plain object class, in line with trees that have no class mark.
  EXPECT_EQ(Serializer::getClassByName(""), &rt::classOf<rt::PlainObject>());
  // Vectors of different element types share one class, so the element type is found only in the
  // name and is lost in this lookup.
  EXPECT_EQ(Serializer::getClassByName("Vector.<String>"), &rt::classOf<rt::Vector>());
  // A plain lookup answers null for an unknown name; the error arises only when a tree is rebuilt
  // from it.
  EXPECT_EQ(Serializer::getClassByName("no.such.Thing"), nullptr);
  EXPECT_EQ(Serializer::getNameClass(rt::make<rt::PlainObject>()), "Object");
  EXPECT_EQ(Serializer::getNameClass(rt::make<rt::Vector>("String")), "Vector.<String>");
  // Whole numbers and fractions are named differently, although both are plain values.
  EXPECT_EQ(Serializer::getNameClass(3), "int");
  EXPECT_EQ(Serializer::getNameClass(1.5), "Number");
  EXPECT_EQ(Serializer::getNameClass("s"), "String");
}

TEST(Serializer, DeepGraphIsRefused) {
  auto root = rt::make<rt::Array>();
  // A second reference that moves down while root keeps the outermost array; each round nests one
  // more level.
  auto at = root;
  for (int i = 0; i < 2000; ++i) {
    auto next = rt::make<rt::Array>();
    at->push(next);
    at = next;
  }
  // The walk is recursive, so it must stop at a depth limit with an error that can be caught,
  // before the call stack runs out.
  EXPECT_THROW(Serializer::toSerializableObject(root), rt::RangeError);
}

}  // namespace
}  // namespace serialtest
