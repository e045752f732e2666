// The package folder the build assembles: its version file, its background picture and its two
// modules, signed with the build's key.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "PackageSupport.h"
#include "rt/codec/ImageCodec.h"
#include "rt/codec/Json.h"
#include "rt/core/ClassSpace.h"
#include "rt/core/PlainObject.h"
#include "rt/module/ModuleLoader.h"
#include "rt/module/ModuleSignature.h"

namespace rt {
namespace {

using modulestest::packagePath;
using modulestest::readBytes;

TEST(Package, VersionFileHoldsVersionOne) {
  std::vector<uint8_t> bytes = readBytes(packagePath("version.json"));
  Value version = decodeJson(std::string(bytes.begin(), bytes.end()));
  ASSERT_NE(version.asPtr<PlainObject>(), nullptr);
  EXPECT_TRUE(version.asPtr<PlainObject>()->get("version").strictEquals(Value(1)));
}

TEST(Package, BackgroundIsAJpegOfTheLaunchersSize) {
  std::vector<uint8_t> bytes = readBytes(packagePath("data/gc.jpg"));
  ASSERT_TRUE(isJpeg(bytes));
  Image image = decodeImage(bytes);
  EXPECT_EQ(image.width, 800);
  EXPECT_EQ(image.height, 1456);
  // A picture, not a flat fill: the top of the sky and the horizon differ.
  EXPECT_NE(image.pixel(400, 10) & 0xF0F0F0, image.pixel(400, 940) & 0xF0F0F0);
}

TEST(Package, ModulesAreSignedWithTheBuildsKey) {
  for (const char* file : {"ui/kelLoader", "ui/skin", "KELMain.app"}) {
    SCOPED_TRACE(file);
    std::vector<uint8_t> bytes = readBytes(packagePath(file));
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(ModuleSignature::check(bytes, ModuleLoader::buildKeys()).status,
              ModuleSignature::Status::Valid);
  }
}

// The launcher unloads a failed main module and loads the same bytes again: every load must be a
// fresh library that registers its classes anew.
TEST(Package, ModulesRegisterTheirClassesAgainWhenLoadedAfterAnUnload) {
  for (auto [file, className] :
       {std::pair{"ui/kelLoader", "ui.KELLoaderUI"}, std::pair{"ui/skin", "skin.YesNoPanelUI"},
        std::pair{"KELMain.app", "KELMain"}}) {
    SCOPED_TRACE(file);
    std::vector<uint8_t> bytes = readBytes(packagePath(file));
    for (int round = 1; round <= 3; ++round) {
      Ref<Module> module = ModuleLoader().loadBytes(bytes, file);
      EXPECT_NE(ClassSpace::global().find(className), nullptr) << "load " << round;
      module->unload();
      EXPECT_EQ(ClassSpace::global().find(className), nullptr) << "after unload " << round;
    }
  }
}

}  // namespace
}  // namespace rt
