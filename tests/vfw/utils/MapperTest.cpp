// Declared variables of a class, and copying values between objects and "text_" text fields.
#include "vfw/utils/Mapper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "rt/core/ClassBuilder.h"
#include "rt/display/Sprite.h"
#include "rt/display/TextField.h"

namespace mappertest {

using vfw::utils::Mapper;

// A record with variables of several types and one accessor property.
class Hero : public rt::Object {
 public:
  double hp = 10;
  int level = 3;
  std::string name = "a";
  rt::Ref<rt::TextField> text_name;
  double power() const { return hp * 2; }
};
// Adds one variable of its own, so a lookup on a Boss has to gather names from two levels of the
// class chain.
class Boss : public Hero {
 public:
  double rage = 0;
};

// The mapper can find only what is registered here. The entries are built in order, so Hero is
// described before Boss names it as its base. The null setter makes "power" read-only, and as a
// property it must stay out of the variable map.
const rt::ClassRegistration registrations[] = {
    rt::describe<Hero>()
        .field("hp", &Hero::hp)
        .field("level", &Hero::level)
        .field("name", &Hero::name)
        .field("text_name", &Hero::text_name)
        .property("power", &Hero::power, nullptr),
    rt::describe<Boss>().base<Hero>().field("rage", &Boss::rage),
};

TEST(Mapper, VariablesOfTheClassAndItsBasesWithTheirTypesButNoAccessors) {
  auto boss = rt::make<Boss>();
  std::map<std::string, std::string> expected{{"hp", "Number"},
                                              {"level", "int"},
                                              {"name", "String"},
                                              {"rage", "Number"},
                                              {"text_name", "rt::TextField"}};
  EXPECT_EQ(Mapper::getVariablesMapObj(*boss), expected);
}

TEST(Mapper, MapsHandedBackLendTheirNodesToTheNextOnes) {
  auto boss = rt::make<Boss>();
  auto hero = rt::make<Hero>();
  // This map is held for the whole test and never recycled, so it serves as the reference that
  // reused nodes must not disturb.
  const auto heroVariables = Mapper::getVariablesMapObj(*hero);
  for (int round = 0; round < 3; ++round) {
    auto variables = Mapper::getVariablesMapObj(*boss);
    // Changes the map before handing it back: one long name is added and one name erased, so it
    // still holds five entries, but with different keys. A Hero map needs only four, so stale text
    // or a left-over node would show up in the comparison below.
    variables["a_name_added_by_a_hook"] = "a.long.package.name::WithALongClassName";
    variables.erase("hp");
    Mapper::recycleVariablesMap(variables);
    EXPECT_TRUE(variables.empty());
    EXPECT_EQ(Mapper::getVariablesMapObj(*hero), heroVariables) << round;
  }
  EXPECT_EQ(heroVariables.size(), 4u);
}

TEST(Mapper, FillVariablesCopiesOwnMembersThatAreSetOptionallyOnlyKnownOnes) {
  // The three members cover the separate outcomes: a set value, a null that must leave the
  // target's default alone, and a name that Hero does not declare.
  auto data = rt::PlainObject::of({{"hp", 5}, {"name", rt::Value::null()}, {"extra", 1}});
  auto hero = rt::make<Hero>();
  Mapper::fillVariables(rt::Value(hero), *data);
  EXPECT_EQ(hero->hp, 5);
  EXPECT_EQ(hero->name, "a") << "null is not copied";

  auto known = rt::PlainObject::of({{"hp", 0}});
  // By default a member the target lacks is skipped, also when the target is a dynamic object that
  // could take it. Passing false lifts that limit and "extra" is added.
  Mapper::fillVariables(rt::Value(known), *data);
  EXPECT_FALSE(known->has("extra"));
  Mapper::fillVariables(rt::Value(known), *data, false);
  EXPECT_EQ(known->get("extra").toNumber(), 1);
  EXPECT_EQ(known->get("hp").toNumber(), 5);
}

TEST(Mapper, FillParamentsCopiesNumbersOnlyWhenTheyAreNumbersAndNotZeroUnlessAsked) {
  struct Case {
    rt::Value value;
    bool fillZero;
    double expected;
  };
  // The target starts with hp 1, so an expected 1 means that nothing was copied. Zero is held back
  // unless fillZero is set, whereas NaN is held back even then.
  for (const Case& c : {Case{7, false, 7}, Case{0, false, 1}, Case{0, true, 0}, Case{"x", true, 1},
                        Case{"4", false, 4}}) {
    auto source = rt::make<Hero>();
    auto target = rt::PlainObject::of({{"hp", 1}, {"name", rt::Value::null()}});
    // The field is a double, so the conversion happens here: "4" arrives at the mapper as the
    // number 4 and "x" as NaN.
    source->hp = c.value.toNumber();
    Mapper::fillParaments(rt::Value(target), rt::Value(source), c.fillZero);
    double hp = target->get("hp").toNumber();
    if (std::isnan(c.value.toNumber()))
      EXPECT_EQ(hp, 1) << "NaN is not copied";
    else
      EXPECT_EQ(hp, c.expected) << c.value.toString();
    EXPECT_EQ(target->get("name").toString(), "a") << "a non-number copies when set";
    EXPECT_FALSE(target->has("level")) << "only variables the target has";
  }
}

TEST(Mapper, TextFieldsTakeAndGiveValuesByTheTextPrefix) {
  auto face = rt::make<rt::Sprite>();
  auto hpText = rt::make<rt::TextField>();
  // The field is found by its child name: the key "hp" is looked up as "text_hp".
  hpText->setName("text_hp");
  face->addChild(hpText);
  auto record = rt::PlainObject::of({{"hp", 12.5}});

  Mapper::mapObjectToTextField(*face, rt::Value(record), {"hp"});
  EXPECT_EQ(hpText->text(), "12.5");
  // The type picks the form of the value read back: 0 keeps the text, 1 gives a number and 2 an
  // integer, which cuts 12.5 to 12. The strict comparison is needed to tell the text "12.5" from
  // the number.
  for (auto [type, expected] : {std::pair{0, rt::Value("12.5")}, std::pair{1, rt::Value(12.5)},
                                std::pair{2, rt::Value(12)}}) {
    auto out = rt::make<rt::PlainObject>();
    Mapper::mapTextFieldToObject(rt::Value(out), *face, {"hp"}, type);
    EXPECT_TRUE(out->get("hp").strictEquals(expected)) << type;
  }
  // The sprite has no child "text_mp" and the record no "mp"; the call raises an error instead of
  // skipping the key.
  EXPECT_THROW(Mapper::mapObjectToTextField(*face, rt::Value(record), {"mp"}), rt::ArgumentError);
}

}  // namespace mappertest
