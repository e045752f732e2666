// The asset factory: vector clips by class name (with the application's own classes first) and
// the bitmap products that share the frame cache.
#include "common/view/FF.h"

#include <gtest/gtest.h>

#include "BitmapFixture.h"
#include "common/manager/RM.h"
#include "common/manager/SwfManager.h"
#include "common/net/resource/ResourceVo.h"
#include "common/pool/BMCPool.h"
#include "rt/core/ClassBuilder.h"
#include "rt/core/Trace.h"
#include "rt/display/Sprite.h"
#include "vfw/display/BitFactory.h"
#include "vfw/display/struct/BitFrame.h"

namespace viewtest {

// Checks what the factory returns for a name: clips built from registered classes, bitmap objects
// built on cached frames, and loaded modules found in the resource registry. The three empty
// classes exist to be told apart by dynamic_cast or refused for their type. The fixture maps the
// frame sequence "three" before a test and clears the application's class overrides after it,
// since both live in static state.
class ProgramArt : public rt::MovieClip {};
class ApplicationArt : public rt::MovieClip {};
class NotAClip : public rt::Sprite {};

namespace {
// The registered name differs from the C++ name, so a lookup of "viewtest::Art" gives a ProgramArt
// until an override is set.
const rt::ClassRegistration programArt =
    rt::describe<ProgramArt>("viewtest::Art").base<rt::MovieClip>();
const rt::ClassRegistration applicationArt =
    rt::describe<ApplicationArt>("viewtest::ApplicationArt").base<rt::MovieClip>();
// This name resolves to a class, but one derived from Sprite, which lets the test tell a wrong
// type from an unknown name.
const rt::ClassRegistration notAClip =
    rt::describe<NotAClip>("viewtest::NotAClip").base<rt::Sprite>();

using common::view::FF;
using vfw::display::BitFactory;

class FFTest : public bitmaptest::BitmapFixture {
 protected:
  FFTest() {
    auto frames = bitmaptest::numberedFrames(3);
    BitFactory::mappingFrameCollector("three", frames);
  }
  // An override left behind would make later lookups of "viewtest::Art" return the application's
  // class.
  ~FFTest() override { FF::hackMCApplication.clear(); }
};

TEST_F(FFTest, VectorClipsComeFromTheApplicationsClassesFirst) {
  rt::Ref<rt::MovieClip> plain = FF::getMC("viewtest::Art");
  EXPECT_TRUE(dynamic_cast<ProgramArt*>(plain.get()));
  EXPECT_FALSE(plain->cacheAsBitmap());
  // The override is keyed by the requested name, not by the name ApplicationArt was registered
  // under.
  FF::hackMCApplication["viewtest::Art"] = &rt::classOf<ApplicationArt>();
  rt::Ref<rt::MovieClip> hacked = FF::getMC("viewtest::Art", true);
  EXPECT_TRUE(dynamic_cast<ApplicationArt*>(hacked.get()));
  EXPECT_TRUE(hacked->cacheAsBitmap());

  // The capture starts after the successful lookups and so holds just the two failures, which
  // return null and trace a line instead of throwing.
  rt::TraceCapture trace;
  EXPECT_EQ(FF::getMC("viewtest::NotAClip"), nullptr);
  EXPECT_EQ(FF::getMC("viewtest::Missing"), nullptr);
  EXPECT_EQ(trace.lines(),
            (std::vector<std::string>{"没有找到名为[viewtest::NotAClip]的MovieClip",
                                      "没有找到名为[viewtest::Missing]的MovieClip"}));
}

TEST_F(FFTest, BitmapProductsShareTheCachedPixels) {
  rt::Ref<rt::BitmapData> first = FF::getBMD("three");
  ASSERT_TRUE(first);
  EXPECT_TRUE(FF::hasBitmapData("three"));
  EXPECT_EQ(FF::getFC("three"), BitFactory::collectorData["three"]);
  // Frame indices start at zero, so 2 is the last of the three frames.
  EXPECT_EQ(FF::getF("three", 2), FF::getFC("three")->get(2));
  // Comparing pointers proves that the pixels are shared; an equal copy would fail here.
  EXPECT_EQ(FF::getBM("three", rt::PixelSnapping::Always, true)->bitmapData(), first.get());

  auto sprite = FF::getS("three");
  ASSERT_EQ(sprite->numChildren(), 1);
  EXPECT_EQ(static_cast<rt::Bitmap&>(sprite->getChildAt(0)).bitmapData(), first.get());
  auto mouse = FF::getBMS("three");
  EXPECT_EQ(mouse->bitmap->bitmapData(), first.get());

  // The sprite shows the first frame at its offsets.
  auto shifted = rt::make<vfw::display::struct_::BitFrame>(first, -4.5, 6);
  // This replaces the first frame inside the cached sequence itself, so the getBS calls below see
  // it.
  FF::getFC("three")->set(0, shifted);
  auto bs = FF::getBS("three", false, false);
  EXPECT_EQ(bs->bitmap->bitmapData(), first.get());
  // The offset -4.5 becomes -4, so neither rounding down nor rounding halves away from zero would
  // pass, as both give -5.
  EXPECT_EQ(bs->bitmap->x(), -4);
  EXPECT_EQ(bs->bitmap->y(), 6);
  EXPECT_FALSE(bs->bitmap->smoothing());
  EXPECT_FALSE(bs->mouseEnabled());
  EXPECT_FALSE(bs->mouseChildren());
  EXPECT_TRUE(FF::getBS("three")->mouseEnabled());
  EXPECT_TRUE(FF::getBS("three")->bitmap->smoothing());
}

TEST_F(FFTest, BitmapClipsByName) {
  auto bmc = FF::getBMC("three", 20);
  EXPECT_EQ(bmc->fps(), 20u);
  EXPECT_TRUE(bmc->isPlaying());
  auto mouse = FF::getBMMC("three");
  EXPECT_TRUE(mouse);
  auto oncer = FF::getBMCO("three");
  EXPECT_EQ(oncer->classname, "three");
  // A one-shot clip made here belongs to no pool, unlike one obtained from BMCPool.
  EXPECT_FALSE(oncer->targetPool.get());
  bmc->dispose();
  mouse->dispose();
  oncer->dispose();
}

TEST_F(FFTest, LoadedModulesComeFromTheResourceRegistry) {
  // This lookup has to come before getInstance, which sets up the registry.
  EXPECT_EQ(FF::getSWF("panel"), nullptr) << "no registry yet";
  auto registry = common::manager::RM::getInstance();
  auto root = rt::make<rt::Sprite>();
  // The record is named with its extension but is found and removed as "panel".
  auto record = rt::make<common::net::resource::ResourceVo>("panel.swf");
  record->setData(rt::Value(root));
  common::manager::RM::SWF->push(record);
  EXPECT_EQ(FF::getSWF("panel").get(), root.get());
  EXPECT_EQ(FF::getSWF("other"), nullptr);
  // The registry is static, so the record is taken out again for the tests that follow.
  common::manager::RM::SWF->remove("panel");
}

TEST_F(FFTest, NamesWithoutFramesRaiseTheFactorysError) {
  const std::string message = "[BitFactory]没有找到名为nothing的帧序列";
  // Runs one factory call and compares the error text. A missing error is recorded without ending
  // the test, so the remaining calls are still tried.
  auto expectError = [&](const std::function<void()>& make, const char* what) {
    try {
      make();
      ADD_FAILURE() << what << ": no error";
    } catch (const rt::Error& e) {
      EXPECT_EQ(e.message(), message) << what;
    }
  };
  expectError([] { FF::getBMC("nothing"); }, "getBMC");
  expectError([] { FF::getBMCO("nothing"); }, "getBMCO");
  expectError([] { FF::getBMMC("nothing"); }, "getBMMC");
  expectError([] { FF::getBS("nothing"); }, "getBS");
  expectError([] { FF::getF("nothing"); }, "getF");
  // The sequence exists here but has indices 0 to 2, so 3 raises a range error instead of the
  // missing-name error.
  EXPECT_THROW(FF::getF("three", 3), rt::RangeError);
  // These three don't throw: the pixels and the sequence come back null, and getBM still returns a
  // bitmap, with no pixels in it.
  EXPECT_EQ(FF::getBMD("nothing"), nullptr);
  EXPECT_EQ(FF::getFC("nothing"), nullptr);
  EXPECT_EQ(FF::getBM("nothing")->bitmapData(), nullptr);
}

}  // namespace
}  // namespace viewtest
