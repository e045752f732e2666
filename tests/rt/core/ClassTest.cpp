#include <gtest/gtest.h>

#include "rt/core/Array.h"
#include "rt/core/ClassBuilder.h"
#include "rt/core/Error.h"

namespace game::units {

class Unit : public rt::Object {
 public:
  int hp = 10;
  std::string name;
  double speed() const { return m_speed; }
  void setSpeed(double s) { m_speed = s; }

 private:
  double m_speed = 1.5;
};

class Hero : public Unit {
 public:
  rt::Ref<rt::Array> items;
};

class NoDefault : public rt::Object {
 public:
  explicit NoDefault(int) {}
};

namespace {
const rt::ClassRegistration unit = rt::describe<Unit>()
                                       .field("hp", &Unit::hp)
                                       .field("name", &Unit::name)
                                       .property("speed", &Unit::speed, &Unit::setSpeed);
const rt::ClassRegistration hero = rt::describe<Hero>().base<Unit>().field("items", &Hero::items);
const rt::ClassRegistration noDefault = rt::describe<NoDefault>("game.other::Renamed");
}  // namespace

}  // namespace game::units

namespace rt {
namespace {

using game::units::Hero;
using game::units::Unit;

TEST(ClassSpace, FindsClassesByQualifiedAndDottedName) {
  const Class* c = ClassSpace::global().find("game.units::Hero");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(ClassSpace::global().find("game.units.Hero"), c);
  EXPECT_EQ(c->name(), "Hero");
  EXPECT_EQ(c->packageName(), "game.units");
  EXPECT_EQ(c->dottedName(), "game.units.Hero");
  EXPECT_EQ(c->base(), &classOf<Unit>());
  EXPECT_EQ(ClassSpace::global().find("game.units.Nobody"), nullptr);
  EXPECT_NE(ClassSpace::global().find("game.other.Renamed"), nullptr);
}

TEST(ClassSpace, CreatesByNameWhenTheClassHasAFactory) {
  Ref<Object> o = ClassSpace::global().create("game.units.Hero");
  ASSERT_TRUE(cast<Hero>(o));
  EXPECT_EQ(&o->rtClass(), &classOf<Hero>());
  EXPECT_THROW(ClassSpace::global().create("game.other.Renamed"), ArgumentError);
  EXPECT_THROW(ClassSpace::global().create("no.such.Class"), ArgumentError);
}

TEST(Class, ListsFieldsBaseFirstWithDeclaredTypes) {
  const Class& c = classOf<Hero>();
  std::vector<std::string> names, types;
  for (const Field* f : c.fields()) {
    names.push_back(f->name);
    types.push_back(f->typeName());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"hp", "name", "speed", "items"}));
  EXPECT_EQ(types, (std::vector<std::string>{"int", "String", "Number", "rt::Array"}));
}

TEST(Class, ReadsAndWritesFieldsByName) {
  auto h = make<Hero>();
  const Class& c = h->rtClass();
  EXPECT_TRUE(c.setField(*h, "hp", "42"));
  EXPECT_TRUE(c.setField(*h, "speed", 3));
  EXPECT_TRUE(c.setField(*h, "items", Array::of({1})));
  EXPECT_FALSE(c.setField(*h, "missing", 1));
  EXPECT_EQ(h->hp, 42);
  EXPECT_EQ(h->speed(), 3);
  EXPECT_EQ(h->items->length(), 1u);
  EXPECT_EQ(c.getField(*h, "hp").toInt32(), 42);
  EXPECT_TRUE(c.getField(*h, "missing").isUndefined());
  EXPECT_TRUE(c.setField(*h, "items", "not an array"));
  EXPECT_EQ(h->items, nullptr);
}

TEST(Class, InstanceTestsFollowTheHierarchy) {
  auto h = make<Hero>();
  auto u = make<Unit>();
  EXPECT_TRUE(isInstanceOf(h.get(), classOf<Unit>()));
  EXPECT_FALSE(isInstanceOf(u.get(), classOf<Hero>()));
  EXPECT_TRUE(classOf<Hero>().isSubclassOf(classOf<Unit>()));
  EXPECT_FALSE(isInstanceOf(nullptr, classOf<Unit>()));
  EXPECT_EQ(Value(h).toString(), "[object Hero]");
}

TEST(Class, AnUnregisteredTypeIsDescribedFromItsCppName) {
  struct Local : Object {};
  auto l = make<Local>();
  const Class& c = l->rtClass();
  EXPECT_FALSE(c.isRegistered());
  EXPECT_TRUE(c.isInstance(*l));
  EXPECT_TRUE(c.fields().empty());
}

// A subclass whose registration runs before its base's (registrations run in link order).
class LateBase : public Object {
 public:
  int level = 1;
};
class EarlySub : public LateBase {};
class EarlySubSub : public EarlySub {};

TEST(ClassSpace, ASubclassRegisteredBeforeItsBaseGetsTheBaseFieldsAndKind) {
  const Class& sub = ClassRegistration(describe<EarlySub>().base<LateBase>()).get();
  const Class& subSub = ClassRegistration(describe<EarlySubSub>().base<EarlySub>()).get();
  EXPECT_EQ(sub.field("level"), nullptr);
  const Class& base =
      ClassRegistration(
          describe<LateBase>().kind(ClassKind::Sound).field("level", &LateBase::level))
          .get();
  EXPECT_EQ(sub.base(), &base);
  ASSERT_NE(subSub.field("level"), nullptr);
  EXPECT_TRUE(subSub.is(ClassKind::Sound));
  auto o = make<EarlySubSub>();
  EXPECT_TRUE(o->rtClass().setField(*o, "level", Value(7)));
  EXPECT_EQ(o->level, 7);
}

class LateRegistered : public Object {};

TEST(ClassSpace, ATypeDescribedFirstIsAnsweredByItsRegisteredClassUntilItsOwnerLeaves) {
  ClassSpace& space = ClassSpace::global();
  auto o = make<LateRegistered>();
  const Class& described = o->rtClass();
  EXPECT_FALSE(described.isRegistered());
  static const int owner = 0;
  const void* previous = space.setRegistrationOwner(&owner);
  const Class& registered = ClassRegistration(describe<LateRegistered>("late::Registered")).get();
  space.setRegistrationOwner(previous);
  EXPECT_EQ(&o->rtClass(), &registered);
  space.removeOwnedBy(&owner);
  EXPECT_FALSE(o->rtClass().isRegistered());
}

}  // namespace
}  // namespace rt
