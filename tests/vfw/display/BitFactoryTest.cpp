// The frame and bitmap-data cache: capture on first request by class name, the kinds of class it
// accepts, registration and release by name.
#include "vfw/display/BitFactory.h"

#include <gtest/gtest.h>

#include "BitmapFixture.h"
#include "rt/core/ClassBuilder.h"
#include "rt/display/Sprite.h"
#include "vfw/display/struct/BitFrame.h"

namespace bitmaptest {

// Artwork classes as an artwork module would register them.
class TwoBoxes : public rt::MovieClip {
 public:
  // The two frames differ in place and width, so a test can tell them apart: the first is 10 wide
  // and starts at 5, the second is 30 wide and starts at 0.
  TwoBoxes() {
    setTotalFrames(2);
    addTimelineChild(box(5, 5, 10, 10, 0xFF0000), 1, 1);
    addTimelineChild(box(0, 0, 30, 10, 0x00FF00), 2, 2);
  }
};

class Picture : public rt::BitmapData {
 public:
  Picture() : rt::BitmapData(6, 4, true, 0xFF112233) {}
};

// Registered like the others but neither a clip nor bitmap data, so the factory must refuse it
// although the class can be found by name.
class NotArtwork : public rt::Sprite {};

namespace {
// These constants register the classes while the program starts, before any test runs. The factory
// then finds them by the strings given here.
const rt::ClassRegistration clipClass =
    rt::describe<TwoBoxes>("bitmaptest::TwoBoxes").base<rt::MovieClip>();
const rt::ClassRegistration pictureClass =
    rt::describe<Picture>("bitmaptest::Picture").base<rt::BitmapData>();
const rt::ClassRegistration otherClass =
    rt::describe<NotArtwork>("bitmaptest::NotArtwork").base<rt::Sprite>();

using vfw::display::BitFactory;
using BitFactoryTest = BitmapFixture;

TEST_F(BitFactoryTest, ClipClassesAreCapturedOnceOnFirstRequest) {
  EXPECT_FALSE(BitFactory::hasBitFrameCollector("bitmaptest::TwoBoxes"));
  rt::Ref<rt::BitmapData> first = BitFactory::createBitmapData("bitmaptest::TwoBoxes");
  ASSERT_TRUE(first);
  // The bitmap data of a clip class is that of its first frame, 10 wide, not the 30 of the second.
  EXPECT_EQ(first->width(), 10);
  EXPECT_TRUE(BitFactory::hasBitFrameCollector("bitmaptest::TwoBoxes"));
  EXPECT_FALSE(BitFactory::bitmapdataData.contains("bitmaptest::TwoBoxes"))
      << "the collection is cached, not the bitmap data";
  // The same object and not an equal one: a second capture would fail here.
  EXPECT_EQ(BitFactory::createBitmapData("bitmaptest::TwoBoxes"), first);
  auto frames = BitFactory::createBitFrameCollector("bitmaptest::TwoBoxes");
  ASSERT_TRUE(frames);
  EXPECT_EQ(frames->length(), 2);
  // The frame keeps the offset of its artwork: the box was drawn at 5, so the cropped bitmap must
  // be placed there.
  EXPECT_EQ(frames->get(0)->floatX(), 5);
  EXPECT_EQ(BitFactory::createBitFrameCollector("bitmaptest::TwoBoxes"), frames);
  EXPECT_TRUE(BitFactory::createBitFrameCollector("bitmaptest.TwoBoxes")) << "the dotted name";
}

TEST_F(BitFactoryTest, OnlyClipAndBitmapDataClassesGiveFrames) {
  rt::Ref<rt::BitmapData> picture = BitFactory::createBitmapData("bitmaptest::Picture");
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->getPixel32(0, 0), 0xFF112233u);
  // A bitmap-data class has no timeline, so it becomes a collection of one frame at offset 0, 0.
  auto frames = BitFactory::createBitFrameCollector("bitmaptest::Picture");
  ASSERT_EQ(frames->length(), 1);
  EXPECT_EQ(frames->get(0)->floatX(), 0);
  EXPECT_EQ(frames->get(0)->floatY(), 0);

  // Three different refusals: a registered class of the wrong kind, a name that was never
  // registered, and the runtime's own bitmap-data class. None may leave an entry in either cache.
  for (const char* name : {"bitmaptest::NotArtwork", "bitmaptest::Missing", "rt::BitmapData"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(BitFactory::createBitFrameCollector(name), nullptr);
    EXPECT_EQ(BitFactory::createBitmapData(name), nullptr);
    EXPECT_FALSE(BitFactory::hasBitmapData(name));
    EXPECT_FALSE(BitFactory::hasBitFrameCollector(name));
    // createBitmap still returns a bitmap for a refused name, only without data, so callers get an
    // object in each case.
    EXPECT_EQ(BitFactory::createBitmap(name)->bitmapData(), nullptr);
  }
}

TEST_F(BitFactoryTest, RegisteredBitmapDataComesFirstAndRemovalReleasesItForEveryHolder) {
  auto pixels = rt::make<rt::BitmapData>(3, 3);
  // Registered under the name of a real clip class on purpose: had the factory looked at the class
  // first, it would have captured the clip.
  BitFactory::mappingBitmapData("bitmaptest::TwoBoxes", pixels);
  EXPECT_EQ(BitFactory::createBitmapData("bitmaptest::TwoBoxes"), pixels);
  EXPECT_FALSE(BitFactory::hasBitFrameCollector("bitmaptest::TwoBoxes")) << "nothing captured";
  rt::Ref<rt::Bitmap> a =
      BitFactory::createBitmap("bitmaptest::TwoBoxes", rt::PixelSnapping::Never, true);
  EXPECT_EQ(a->bitmapData(), pixels.get());
  EXPECT_EQ(a->pixelSnapping(), rt::PixelSnapping::Never);
  EXPECT_TRUE(a->smoothing());

  BitFactory::removeBitmapDataMapping("bitmaptest::TwoBoxes");
  // Removal disposes the data itself, not just the cache's reference, although the test and the
  // bitmap above still hold it.
  EXPECT_TRUE(pixels->isDisposed());
  EXPECT_FALSE(BitFactory::bitmapdataData.contains("bitmaptest::TwoBoxes"));
  BitFactory::removeBitmapDataMapping("bitmaptest::TwoBoxes");  // nothing left: nothing happens
}

TEST_F(BitFactoryTest, RemovingACollectionReleasesItsBuffersForEveryHolder) {
  auto frames = BitFactory::createBitFrameCollector("bitmaptest::TwoBoxes");
  rt::Ref<rt::Bitmap> shown = BitFactory::createBitmap("bitmaptest::TwoBoxes");
  BitFactory::removeFrameCollector("bitmaptest::TwoBoxes");
  EXPECT_FALSE(BitFactory::hasBitFrameCollector("bitmaptest::TwoBoxes"));
  // The bitmap on show keeps its reference to data that is now disposed, while the frames of the
  // held collection have let go of theirs. Remove a collection only when nothing displays it any
  // more.
  EXPECT_TRUE(shown->bitmapData()->isDisposed());
  EXPECT_EQ(frames->get(1)->bitmapData(), nullptr);

  // Four slots without frames: the collection itself is found, but its first slot has no bitmap
  // data to give.
  auto replacement = rt::make<vfw::display::struct_::FrameCollector>(4);
  BitFactory::mappingFrameCollector("bitmaptest::TwoBoxes", replacement);
  EXPECT_EQ(BitFactory::createBitFrameCollector("bitmaptest::TwoBoxes"), replacement);
  EXPECT_EQ(BitFactory::createBitmapData("bitmaptest::TwoBoxes"), nullptr) << "an empty first slot";
}

TEST_F(BitFactoryTest, BitmapDataOfAnotherClassIsCachedAsARuntimeCopy) {
  auto own = rt::make<Picture>();
  BitFactory::mappingBitmapData("copy", own);
  rt::Ref<rt::BitmapData> cached = BitFactory::createBitmapData("copy");
  // Picture derives from BitmapData, so the cache stores a plain copy with equal pixels. Later
  // changes to the registered object therefore do not reach the cached one.
  EXPECT_NE(cached.get(), own.get());
  const rt::BitmapData& pixels = *cached;
  // typeid on a reference gives the type of the object behind it, so a cached Picture would be
  // noticed.
  EXPECT_EQ(typeid(pixels), typeid(rt::BitmapData));
  EXPECT_TRUE(cached->pixelsEqual(*own));
}

}  // namespace
}  // namespace bitmaptest
