// What the bitmap cache made from an artwork module's classes outlives the module.
#include <gtest/gtest.h>

#include <typeinfo>

#include "rt/core/ClassSpace.h"
#include "rt/loop/Runtime.h"
#include "rt/module/Module.h"
#include "rt/module/ModuleLoader.h"
#include "vfw/display/BitFactory.h"
#include "vfw/display/struct/FrameCollector.h"

namespace {

using vfw::display::BitFactory;

TEST(ModuleArtwork, CachedFramesAndPicturesOutliveTheModule) {
  rt::Runtime runtime;
  rt::Ref<rt::Module> module = rt::ModuleLoader().load(KEL_BITMAP_ARTWORK);
  auto frames = BitFactory::createBitFrameCollector("bitmapartwork::Blink");
  ASSERT_TRUE(frames);
  ASSERT_TRUE(BitFactory::createBitmapData("bitmapartwork::Picture"));
  {
    // The application's own instance of the module's picture class, registered by name.
    rt::Ref<rt::BitmapData> own =
        rt::cast<rt::BitmapData>(rt::ClassSpace::global().create("bitmapartwork::Picture"));
    BitFactory::mappingBitmapData("mapped", own);
  }
  module->unload();
  ASSERT_FALSE(module->loaded());
  EXPECT_EQ(rt::ClassSpace::global().find("bitmapartwork::Blink"), nullptr);

  // Reading, drawing and releasing what the cache holds runs no code of the module.
  EXPECT_EQ(frames->get(1)->bitmapData()->getPixel32(1, 1), 0xFF0000FFu);
  for (const char* name : {"bitmapartwork::Picture", "mapped"}) {
    rt::Ref<rt::BitmapData> picture = BitFactory::createBitmapData(name);
    ASSERT_TRUE(picture) << name;
    const rt::BitmapData& pixels = *picture;
    EXPECT_EQ(typeid(pixels), typeid(rt::BitmapData)) << name;
    EXPECT_EQ(picture->getPixel32(4, 2), 0xFF445566u) << name;
  }
  BitFactory::removeFrameCollector("bitmapartwork::Blink");
  BitFactory::removeFrameCollector("bitmapartwork::Picture");
  BitFactory::removeBitmapDataMapping("mapped");
  EXPECT_TRUE(BitFactory::collectorData.empty());
  EXPECT_TRUE(BitFactory::bitmapdataData.empty());
}

}  // namespace
