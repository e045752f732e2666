// Bitmap sprites: rotation shown through a cache of pre-rotated frames, and the pixel-accurate
// pointer classes.
#include "vfw/display/BitSprite.h"

#include <gtest/gtest.h>

#include "BitmapFixture.h"
#include "rt/core/Trace.h"
#include "rt/display/InputRouter.h"
#include "rt/display/Sprite.h"
#include "rt/display/Stage.h"
#include "vfw/VfwSetting.h"
#include "vfw/display/BitFactory.h"
#include "vfw/display/BitMouseMovieClip.h"
#include "vfw/display/BitMouseSprite.h"
#include "vfw/display/BitMovieClip.h"
#include "vfw/display/struct/BitFrame.h"

namespace bitmaptest {
namespace {

using vfw::display::BitFactory;
using vfw::display::BitMouseMovieClip;
using vfw::display::BitMouseSprite;
using vfw::display::BitMovieClip;
using vfw::display::BitSprite;

using BitSpriteTest = BitmapFixture;

// A sprite over a 40 x 4 bar, so that each rotation step has its own width.
rt::Ref<BitSprite> barSprite() {
  auto pixels = rt::make<rt::BitmapData>(40, 4, true, 0xFF2255AA);
  return rt::make<BitSprite>(rt::make<rt::Bitmap>(pixels));
}

// The count of steps is left to the default, 18, which gives 360 / 18 = 20 degrees a step. The
// rotation of 40 set beforehand therefore becomes step 40 / 20 = 2 as soon as the mode opens,
// without another call to setRotation.
TEST_F(BitSpriteTest, RotationInCacheModeShowsTheCachedStepAtOrBelowIt) {
  rt::Ref<BitSprite> sprite = barSprite();
  sprite->setRotation(40);
  sprite->openRotationCacheMode("bar");
  ASSERT_TRUE(BitFactory::hasBitFrameCollector("bar_rtc"));
  auto steps = BitFactory::collectorData["bar_rtc"];
  ASSERT_EQ(steps->length(), 18);
  EXPECT_DOUBLE_EQ(sprite->rotationStep, 20);
  // The qualified call reads the display object's own rotation. In this mode it has to stay 0,
  // since the cached pixels are already turned and a real rotation would turn them twice.
  EXPECT_EQ(sprite->rt::DisplayObject::rotation(), 0) << "the real rotation becomes 0";
  EXPECT_EQ(sprite->rotation(), 40) << "the logical rotation is the former real one";
  EXPECT_EQ(sprite->rotationFlag, 2);
  EXPECT_EQ(sprite->bitmap->bitmapData(), steps->get(2)->bitmapData().get());

  struct Case {
    double written;
    int shown;
    double reads;
  };
  // The step is the angle brought into 0 to 360, divided by 20 and cut down: 725 becomes 5 and
  // step 0, -30 becomes 330 and step 16 (16.5), 359.9 gives step 17 (17.995). The value read back
  // keeps its sign: -30 stays -30, while 725 reads 5 and -360 reads 0.
  for (const Case& c : {Case{725, 0, 5}, Case{-30, 16, -30}, Case{19, 0, 19}, Case{400, 2, 40},
                        Case{359.9, 17, 359.9}, Case{-360, 0, 0}}) {
    sprite->setRotation(c.written);
    EXPECT_EQ(sprite->rotationFlag, c.shown) << c.written;
    EXPECT_EQ(sprite->bitmap->bitmapData(), steps->get(c.shown)->bitmapData().get()) << c.written;
    EXPECT_EQ(sprite->bitmap->x(), steps->get(c.shown)->floatX()) << c.written;
    EXPECT_NEAR(sprite->rotation(), c.reads, 1e-9) << c.written;
    EXPECT_EQ(sprite->rt::DisplayObject::rotation(), 0);
  }
}

TEST_F(BitSpriteTest, SpritesOpenedWithOneNameShareTheStepsAndClosingReleasesThem) {
  rt::Ref<BitSprite> a = barSprite();
  rt::Ref<BitSprite> b = barSprite();
  // Eight steps make 45 degrees each. The 36 asked for by the second sprite would make 10, so its
  // rotationStep of 45 shows that the existing collection won.
  a->openRotationCacheMode("bar", 8);
  b->openRotationCacheMode("bar", 36);  // the cached steps are taken as they are
  EXPECT_EQ(a->rotationCollector, b->rotationCollector);
  EXPECT_DOUBLE_EQ(b->rotationStep, 45);
  b->setRotation(90);
  // Taking a reference of its own lets the test still ask the buffer for its state after the
  // collection is gone.
  rt::Ref<rt::BitmapData> shown = rt::ref(b->bitmap->bitmapData());

  a->closeRotationCacheMode();
  EXPECT_FALSE(BitFactory::hasBitFrameCollector("bar_rtc"));
  EXPECT_TRUE(shown->isDisposed()) << "released for every sprite sharing the steps";
  EXPECT_FALSE(a->rotationCacheMode);
  // 30 lies between two of the former 45-degree steps, so a rounded or cached angle would show
  // here.
  a->setRotation(30);
  EXPECT_EQ(a->rt::DisplayObject::rotation(), 30) << "out of the mode the rotation is real";

  rt::Ref<BitSprite> c = barSprite();
  c->openRotationCacheMode("kept");
  // With false the collection stays registered, and the fixture's destructor releases it.
  c->closeRotationCacheMode(false);
  EXPECT_TRUE(BitFactory::hasBitFrameCollector("kept_rtc"));
}

TEST_F(BitSpriteTest, OnlyOneFrameClipsOpenTheRotationCache) {
  BitFactory::mappingFrameCollector("two", numberedFrames(2));
  BitFactory::mappingFrameCollector("one", numberedFrames(1));
  rt::Ref<BitMovieClip> two = BitFactory::createBitMovieClip("two");
  rt::Ref<BitMovieClip> one = BitFactory::createBitMovieClip("one");
  // Capture starts after both clips exist, so the expected list holds just what the refused call
  // writes.
  rt::TraceCapture trace;
  two->openRotationCacheMode("two");
  EXPECT_EQ(trace.lines(), std::vector<std::string>{"不能在多帧的BitMovieClip中使用该方法"});
  EXPECT_FALSE(two->rotationCacheMode);
  // The refusal comes before anything is cached, so no collection is left under the name.
  EXPECT_FALSE(BitFactory::hasBitFrameCollector("two_rtc"));
  one->openRotationCacheMode("one", 4);
  EXPECT_TRUE(one->rotationCacheMode);
  EXPECT_TRUE(BitFactory::hasBitFrameCollector("one_rtc"));
  two->dispose();
  one->dispose();
}

// A pixel-hit object on a stage: a 20 x 20 picture whose left half is opaque, whose right half
// is transparent and whose bottom-left corner (y >= 10, x < 10) is half transparent (alpha 128).
class PixelHitTest : public BitmapFixture {
 protected:
  PixelHitTest() {
    picture->fillRect({0, 0, 10, 20}, 0xFF00AA00);
    // This fill must come second: it replaces the lower half of the opaque strip, leaving alpha
    // 0x80 = 128 there for the threshold cases.
    picture->fillRect({0, 10, 10, 10}, 0x8000AA00);
  }
  // The setting is static and one test changes it, so without this the tests that run later would
  // count moves differently.
  ~PixelHitTest() override { vfw::VfwSetting::bitMouseAccuracy = 3; }

  template <typename T>
  rt::Ref<T> placed(rt::Ref<T> object) {
    // With the object at (100, 50), the stage point (105, 55) is picture pixel (5, 5), opaque;
    // (115, 55) is (15, 5), transparent; (105, 65) is (5, 15), half transparent; and (125, 55)
    // lies outside the 20-pixel width.
    object->setX(100);
    object->setY(50);
    stage->addChild(object);
    return object;
  }
  void move(double x, double y) { stage->input().pointerMove(x, y); }

  rt::Ref<rt::Stage> stage = rt::make<rt::Stage>(400, 300);
  rt::Ref<rt::BitmapData> picture = rt::make<rt::BitmapData>(20, 20, true, 0);
};

// With an accuracy of 3, one move is tested and the next three are only counted in moveBuff, which
// is back at 0 after the third. Between tests the object keeps its last answer, even when the
// pointer has reached an opaque pixel.
TEST_F(PixelHitTest, OneMoveInFourIsTestedAndDecidesWhetherTheObjectTakesInput) {
  auto sprite = placed(rt::make<BitMouseSprite>(rt::make<rt::Bitmap>(picture)));
  EXPECT_TRUE(sprite->mouseEnabled()) << "input as usual before the first tested move";
  move(115, 55);  // tested: transparent
  EXPECT_FALSE(sprite->mouseEnabled());
  EXPECT_FALSE(sprite->mouseChildren());
  for (int i = 0; i < 3; ++i) {
    move(105, 55);  // opaque, but not tested
    EXPECT_FALSE(sprite->mouseEnabled()) << i;
  }
  EXPECT_EQ(sprite->moveBuff, 0);
  move(105, 55);  // the fifth move is tested again
  EXPECT_TRUE(sprite->mouseEnabled());
  EXPECT_TRUE(sprite->mouseChildren());

  vfw::VfwSetting::bitMouseAccuracy = 0;  // read as 1: every other move
  // The fifth move was a tested one, so the count is under way again; 0 makes the next move a
  // tested one.
  sprite->moveBuff = 0;
  const bool expected[] = {true, false, true, false};
  for (bool tested : expected) {
    const bool before = sprite->mouseEnabled();
    // The pointer goes where a test would reverse the current state: to a transparent pixel when
    // enabled, to an opaque one when disabled. A change thus happens exactly when the move is
    // tested.
    move(before ? 115 : 105, 55);
    EXPECT_EQ(sprite->mouseEnabled() != before, tested);
  }
}

TEST_F(PixelHitTest, AHitNeedsAnAlphaAboveTheMinimum) {
  rt::Ref<BitMouseSprite> sprite = rt::make<BitMouseSprite>(rt::make<rt::Bitmap>(picture));
  placed(sprite);
  struct Case {
    double x, y;
    unsigned minAlpha;
    bool hit;
  };
  // The comparison is strict: alpha 128 is a hit above a minimum of 127 but not above 128, and a
  // transparent pixel misses even with a minimum of 0.
  for (const Case& c : {Case{105, 55, 0, true}, Case{115, 55, 0, false}, Case{105, 65, 0, true},
                        Case{105, 65, 127, true}, Case{105, 65, 128, false},
                        Case{105, 55, 254, true}, Case{125, 55, 0, false}}) {
    sprite->minAlphaValue = c.minAlpha;
    EXPECT_EQ(sprite->hitTestPoint(c.x, c.y, true), c.hit)
        << c.x << "," << c.y << " " << c.minAlpha;
  }
  EXPECT_TRUE(sprite->hitTestPoint(115, 55)) << "without shapeFlag the bounds decide";
  EXPECT_FALSE(sprite->hitTestPoint(125, 55));
  picture->dispose();
  EXPECT_FALSE(sprite->hitTestPoint(105, 55, true)) << "released pixels are never hit";
  // This is the first move of the test, so it is a tested one, and it must turn input off at a
  // point that was opaque before the release.
  move(105, 55);
  EXPECT_FALSE(sprite->mouseEnabled());
}

TEST_F(PixelHitTest, ClipsFollowThePointerOnlyWhileOnTheStage) {
  auto frames = rt::make<vfw::display::struct_::FrameCollector>(1);
  frames->set(0, rt::make<vfw::display::struct_::BitFrame>(picture));
  auto clip = placed(rt::make<BitMouseMovieClip>(frames));
  move(115, 55);
  EXPECT_FALSE(clip->mouseEnabled());
  stage->removeChild(*clip);
  // Starting from 0 makes a counted move visible as a changed moveBuff, and leaves the first move
  // after the return to the stage a tested one.
  clip->moveBuff = 0;
  move(105, 55);
  EXPECT_EQ(clip->moveBuff, 0) << "off the stage no move is counted";
  EXPECT_FALSE(clip->mouseEnabled());
  stage->addChild(clip);
  move(105, 55);
  EXPECT_TRUE(clip->mouseEnabled());
  // The clip is not taken off the stage first, so the unchanged count below is due to the disposal
  // alone.
  clip->dispose();
  clip->moveBuff = 0;
  move(115, 55);
  EXPECT_EQ(clip->moveBuff, 0) << "disposal stops following";
}

}  // namespace
}  // namespace bitmaptest
