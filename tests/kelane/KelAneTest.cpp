/*
 * Checks the two objects that can stand behind KelAne(): a base one that gives fixed neutral
 * answers and leaves callbacks uncalled, and a Meizu one that reaches a simulated channel SDK and
 * device extensions. The second test installs the simulators, places its object in the static
 * BaseKelAne::ane and then calls through KelAne(). That slot and the extension registry outlive a
 * test, so both are cleared at its end.
 */
#include "kelane/KelAne.h"

#include <gtest/gtest.h>

#include "MeizuKelAne.h"
#include "ane/meizusdk/MeizuSdk.h"
#include "rt/core/Error.h"
#include "rt/ext/ChannelSdkSimulator.h"
#include "rt/ext/DeviceExtensions.h"
#include "rt/loop/Runtime.h"

namespace kelane {
namespace {

TEST(BaseKelAne, AnswersNeutrallyAndNeverCallsBack) {
  auto base = rt::make<BaseKelAne>();
  bool called = false;
  rt::Fn callback([&] { called = true; });
  base->initMeizu("a", "b", "c", callback);
  base->login(callback);
  base->logout(callback);
  base->meizuExitGame(callback);
  base->initDyd(1, "k", "n", callback);
  base->setUserUpgrade(callback);
  EXPECT_FALSE(called);
  EXPECT_EQ(base->getDeviceId(), "unknow");
  EXPECT_FALSE(base->iosCheckVisitor());
  EXPECT_TRUE(base->getPhoneBrand().isNull());
  EXPECT_TRUE(base->getMain().isNull());
  EXPECT_EQ(base->eventer(), nullptr);
  EXPECT_EQ(base->ver, 3);
  // Each call makes a new empty object, so what one caller stores in it cannot show up in
  // another's.
  auto a = base->sp(), b = base->sp();
  EXPECT_NE(a.get(), b.get());
  EXPECT_EQ(a->size(), 0u);
}

TEST(MeizuKelAne, ForwardsToTheBridgeAndTheDeviceExtensions) {
  rt::Runtime runtime;
  auto sdk = rt::ChannelSdkSimulator::install(ane::meizusdk::MeizuSdk::EXTENSION_ID);
  rt::DeviceInfo{"Meizu", "M6", "WIFI", "CMCC"}.install();
  BaseKelAne::ane = rt::make<MeizuKelAne>();
  auto ane = KelAne();
  bool initDone = false;
  ane->initMeizu("id", "key", "secret", rt::Fn([&] { initDone = true; }));
  // The simulator answers inside the initMeizu call, so the runtime needs no turn of its loop
  // first.
  EXPECT_TRUE(initDone);
  EXPECT_EQ(ane->eventer().get(), ane::meizusdk::MeizuSdk::getIns().get());
  EXPECT_EQ(ane->getPhoneBrand().toString(), "Meizu");
  EXPECT_EQ(ane->getPhoneModel().toString(), "M6");
  EXPECT_EQ(ane->getNetwork().toString(), "WIFI");
  EXPECT_EQ(ane->getIsp().toString(), "CMCC");
  EXPECT_THROW(ane->getDeviceId(), rt::ArgumentError);  // no identifier extension on this device
  EXPECT_FALSE(ane->iosCheckVisitor());
  BaseKelAne::ane.reset();
  rt::ExtensionRegistry::uninstall(ane::meizusdk::MeizuSdk::EXTENSION_ID);
  rt::ExtensionRegistry::uninstall(rt::DeviceInfo::EXTENSION_ID);
}

}  // namespace
}  // namespace kelane
