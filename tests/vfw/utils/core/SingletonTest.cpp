/*
 * Exercises a static registry that maps a class to its one instance. Constructing a Singleton
 * registers it under its own class, getInstanceOrCreate reads the entry or fills it, and
 * removeIns, destory and removeAll free entries again. mappingIns writes an entry directly, past
 * the checks made on construction. The last test stands apart and pins default settings and the
 * global() table.
 */
#include "vfw/utils/core/Singleton.h"

#include <gtest/gtest.h>

#include "common/utils/SysSetting.h"
#include "rt/core/ClassBuilder.h"
#include "rt/core/Error.h"
#include "rt/core/PlainObject.h"
#include "vfw/VfwSetting.h"
#include "vfw/utils/core/global.h"

namespace registry_fixture {

// The namespace name is part of the error text checked further down, so renaming it or ServiceA
// breaks that test.
class ServiceA : public vfw::utils::core::Singleton {};
class ServiceB : public ServiceA {};
class Plain : public rt::Object {};

// These objects register the classes during static initialization, so that rt::classOf finds them
// when the fixture is built.
const rt::ClassRegistration a = rt::describe<ServiceA>().base<vfw::utils::core::Singleton>();
const rt::ClassRegistration b = rt::describe<ServiceB>().base<ServiceA>();
const rt::ClassRegistration plain = rt::describe<Plain>();

}  // namespace registry_fixture

namespace vfw::utils::core {
namespace {

using registry_fixture::Plain;
using registry_fixture::ServiceA;
using registry_fixture::ServiceB;

// Empties the registry after each test. Otherwise a ServiceA left by one test would make the next
// rt::make<ServiceA> throw.
class SingletonTest : public ::testing::Test {
 protected:
  void TearDown() override { Singleton::removeAll(); }
  const rt::Class& A = rt::classOf<ServiceA>();
  const rt::Class& B = rt::classOf<ServiceB>();
  const rt::Class& P = rt::classOf<Plain>();
};

TEST_F(SingletonTest, GetInstanceOrCreateKeepsOneInstanceUntilRemoved) {
  rt::Value first = Singleton::getInstanceOrCreate(A);
  EXPECT_TRUE(first.isObject());
  EXPECT_EQ(Singleton::getInstanceOrCreate(A).asObject(), first.asObject());
  EXPECT_EQ(Singleton::getInstanceOrCreate<ServiceA>().get(), first.asObject());
  Singleton::removeIns(A);
  EXPECT_FALSE(Singleton::hasIns(A));
  // first still owns the old object, so its address cannot be reused and the comparison proves a
  // new instance.
  EXPECT_NE(Singleton::getInstanceOrCreate(A).asObject(), first.asObject());
}

TEST_F(SingletonTest, SecondConstructionFailsWithTheQualifiedName) {
  auto first = Singleton::getInstanceOrCreate<ServiceA>();
  try {
    rt::make<ServiceA>();
    FAIL() << "a second construction must fail";
  } catch (const rt::IllegalOperationError& e) {
    EXPECT_EQ(e.message(), "registry_fixture::ServiceA 只允许实例化一次！");
  }
  EXPECT_THROW(Singleton::create(A), rt::IllegalOperationError);
  // The two failed attempts leave the registered instance in place.
  EXPECT_EQ(Singleton::getInstanceOrCreate(A).asObject(), first.get());
}

TEST_F(SingletonTest, ASubclassRegistersUnderItsOwnClass) {
  // The key is the class of the object being built, not that of its base, so ServiceA stays
  // unregistered.
  auto b = rt::make<ServiceB>();
  EXPECT_TRUE(Singleton::hasIns(B));
  EXPECT_FALSE(Singleton::hasIns(A));
  auto a = rt::make<ServiceA>();  // A is still free
  EXPECT_NE(a.get(), b.get());
}

TEST_F(SingletonTest, DestoryFreesTheClassForANewInstance) {
  auto a = Singleton::getInstanceOrCreate<ServiceA>();
  // The local reference still holds the object; destory frees the registry entry without waiting
  // for the object to die.
  a->destory();
  EXPECT_FALSE(Singleton::hasIns(A));
  EXPECT_NO_THROW(rt::make<ServiceA>());
}

TEST_F(SingletonTest, MappingAnswersForAClassWithoutChecks) {
  auto x = rt::make<Plain>();
  Singleton::mappingIns(A, rt::Value(x));
  EXPECT_TRUE(Singleton::hasIns(A));
  EXPECT_EQ(Singleton::getInstanceOrCreate(A).asObject(), x.get());
  // The class overload hands out whatever is mapped, while the typed one gives null when the
  // object is of another type.
  EXPECT_EQ(Singleton::getInstanceOrCreate<ServiceA>(), nullptr);  // not an A
  Singleton::mappingIns(A, rt::Value(nullptr));
  EXPECT_FALSE(Singleton::hasIns(A));
  EXPECT_TRUE(Singleton::getInstanceOrCreate(A).as<ServiceA>());  // a null entry is refilled
}

TEST_F(SingletonTest, CreateOfAPlainClassReplacesTheEntryEveryTime) {
  // Plain has no registering constructor, so create stores the entry itself and overwrites the
  // last one. For a Singleton class the second create throws instead.
  rt::Value first = Singleton::create(P);
  rt::Value second = Singleton::create(P);
  EXPECT_NE(first.asObject(), second.asObject());
  EXPECT_EQ(Singleton::getInstanceOrCreate(P).asObject(), second.asObject());
}

TEST(Settings, StartWithTheirDefaults) {
  EXPECT_EQ(common::utils::SysSetting::platform, "web");
  EXPECT_EQ(common::utils::SysSetting::maxSoundChannel, 50000);
  EXPECT_EQ(common::utils::SysSetting::baseYesNoPanel, "skin.YesNoPanelUI");
  EXPECT_DOUBLE_EQ(common::utils::SysSetting::popMaskAlpha, 0.4);
  EXPECT_EQ(vfw::VfwSetting::minCheatTime, 3000);
  EXPECT_EQ(vfw::VfwSetting::bitMouseAccuracy, 3);
  global().set("setting", rt::PlainObject::of({{"autoSaveName", "save1"}}));
  EXPECT_EQ(global().get("setting").as<rt::PlainObject>()->get("autoSaveName").toString(), "save1");
  // global() is shared by the whole process, so the entry is taken out again.
  global().remove("setting");
}

}  // namespace
}  // namespace vfw::utils::core
