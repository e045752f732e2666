// Frames, frame collections and the capture of objects, clips and rotation steps.
#include <gtest/gtest.h>

#include <cmath>

#include "BitmapFixture.h"
#include "rt/core/Error.h"
#include "rt/core/Trace.h"
#include "rt/display/Sprite.h"
#include "rt/gfx/GlowFilter.h"
#include "vfw/display/FrameCatcher.h"
#include "vfw/display/Searcher.h"
#include "vfw/display/struct/BitFrame.h"
#include "vfw/display/struct/FrameCollector.h"

namespace bitmaptest {
namespace {

using vfw::display::FrameCatcher;
using vfw::display::Searcher;
using vfw::display::struct_::BitFrame;
using vfw::display::struct_::FrameCollector;

using FrameCaptureTest = BitmapFixture;

// Offset and buffer size of a frame as one value, so that a single EXPECT_EQ checks all four
// numbers and a failure prints them together.
struct Placed {
  int x, y, width, height;
  bool operator==(const Placed&) const = default;
};
// The frame must still have its buffer: the size is read through the pointer, so a frame made with
// nullptr or already released can't be passed.
Placed placed(const vfw::display::struct_::IFrame& frame) {
  return {frame.floatX(), frame.floatY(), frame.bitmapData()->width(),
          frame.bitmapData()->height()};
}
// GoogleTest finds this operator through the namespace of Placed, so it has to stay beside the
// type; otherwise failures print raw bytes.
std::ostream& operator<<(std::ostream& os, const Placed& p) {
  return os << "(" << p.x << ", " << p.y << ") " << p.width << "x" << p.height;
}

// Cutting differs from rounding down below zero: -0.9 is stored as 0, not -1, and -10.5 as -10.
// Each value is also given negated for y, so both signs go through both coordinates.
TEST_F(FrameCaptureTest, OffsetsAreCutTowardZero) {
  const double given[] = {-10.5, -0.9, 10.9, 3};
  const int stored[] = {-10, 0, 10, 3};
  for (int i = 0; i < 4; ++i) {
    auto frame = rt::make<BitFrame>(nullptr, given[i], -given[i]);
    EXPECT_EQ(frame->floatX(), stored[i]);
    EXPECT_EQ(frame->floatY(), -stored[i]);
    frame->setFloatX(given[i]);
    EXPECT_EQ(frame->floatX(), stored[i]);
  }
}

// Slots 0 and 1 hold different frames over one buffer. Disposal has to cope with meeting that
// buffer twice; afterwards the frames are still in their slots, but their buffers read as null.
TEST_F(FrameCaptureTest, CollectionsHaveAFixedLengthAndReleaseSharedBuffersOnce) {
  auto shared = rt::make<rt::BitmapData>(4, 4);
  auto own = rt::make<rt::BitmapData>(2, 2);
  auto collector = rt::make<FrameCollector>(3);
  EXPECT_EQ(collector->length(), 3);
  EXPECT_EQ(collector->get(2), nullptr) << "slots start empty";
  collector->set(0, rt::make<BitFrame>(shared));
  collector->set(1, rt::make<BitFrame>(shared, 5, 5));
  collector->set(2, rt::make<BitFrame>(own));
  // The valid indexes are 0 to 2, and writing outside them is refused just as reading is, so a
  // collection can't grow.
  EXPECT_THROW(collector->get(3), rt::RangeError);
  EXPECT_THROW(collector->set(-1, nullptr), rt::RangeError);
  collector->dispose();
  EXPECT_TRUE(shared->isDisposed());
  EXPECT_TRUE(own->isDisposed());
  EXPECT_EQ(collector->get(1)->bitmapData(), nullptr);
}

TEST_F(FrameCaptureTest, FramesAreCroppedToTheirVisiblePixelsAtIntegerOffsets) {
  struct Case {
    const char* what;
    rt::Ref<rt::DisplayObject> object;
    Placed expected;
  };
  // Alpha 0 leaves no visible pixel, yet the shape still has bounds of 30 x 40.
  auto transparent = box(10, 20, 30, 40, 0xFF0000, 0);
  auto positioned = box(10, 20, 30, 40);
  positioned->setX(500);  // the object's own position and scale are not drawn
  positioned->setScaleY(3);
  // The drawing area has one column and one row more than the bounds. For the filled box, 31 x 41
  // is drawn and cropping brings it back to 30 x 40; with nothing visible there is nothing to crop
  // to, and the larger size remains.
  const Case cases[] = {
      {"a filled box", box(10, 20, 30, 40), {10, 20, 30, 40}},
      {"own transform left out", positioned, {10, 20, 30, 40}},
      // Nothing visible: the uncropped (w + 1) x (h + 1) buffer at the area's corner.
      {"fully transparent drawing", transparent, {10, 20, 31, 41}},
      {"no content: 1 x 1 bounds", rt::make<rt::Shape>(), {0, 0, 2, 2}},
      // The corner -10.5 is cut to -10 once the crop (which starts at pixel 0) is added.
      {"half-pixel corner", box(-10.5, -10.5, 20, 20), {-10, -10, 20, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rt::Ref<BitFrame> frame = FrameCatcher::catchFrame(*c.object);
    EXPECT_EQ(placed(*frame), c.expected);
  }
}

// A blur of 8 adds 8 pixels on each side, and the drawing area has its one extra pixel, hence 8 +
// 8 + 1 = 17. The corner moves to -8, and 20 x 10 becomes 37 x 27.
TEST_F(FrameCaptureTest, TheBlurOfTheObjectsOwnFiltersGetsRoomOnEverySide) {
  auto glowing = box(0, 0, 20, 10);
  glowing->setFilters({rt::make<rt::GlowFilter>(0xFFFF00, 1, 8, 8, 255, 3)});
  EXPECT_EQ(placed(*FrameCatcher::catchFrame(*glowing)), (Placed{-8, -8, 20 + 17, 10 + 17}));

  // Turned, the object is still the one whose filters set the margin.
  glowing->setRotation(90);
  // Turned by 90 degrees, the box covers x from -10 to 0 and y from 0 to 20, so the margin starts
  // from the corner (-10, 0).
  EXPECT_EQ(placed(*FrameCatcher::catchFrame(*glowing)), (Placed{-10 - 8, -8, 10 + 17, 20 + 17}));

  // A filter of a child is drawn, but only the captured object's own filters widen the area.
  auto parent = rt::make<rt::Sprite>();
  // The rotation is undone so that the parent's bounds are again 20 x 10. The result is 21 x 11,
  // not 20 x 10, because the child's glow colours the extra column and row, which cropping would
  // otherwise remove.
  glowing->setRotation(0);
  parent->addChild(glowing);
  EXPECT_EQ(placed(*FrameCatcher::catchFrame(*parent)), (Placed{0, 0, 21, 11}));
}

TEST_F(FrameCaptureTest, ARotatedObjectIsDrawnWithItsRotationOnlyAndStaysInItsPlace) {
  auto parent = rt::make<rt::Sprite>();
  auto bar = box(0, 0, 20, 10);
  // An empty sibling above the bar makes its place in the list observable: if the capture took the
  // bar out and appended it again, its index would be 1 instead of 0.
  auto above = rt::make<rt::Shape>();
  parent->addChild(bar);
  parent->addChild(above);
  bar->setX(100);
  bar->setScaleX(2);
  bar->setRotation(90);
  rt::Ref<BitFrame> frame = FrameCatcher::catchFrame(*bar);
  // With its horizontal scale of 2 the turned bar would be 10 x 40; 10 x 20 shows that the scale
  // was left out.
  EXPECT_EQ(placed(*frame), (Placed{-10, 0, 10, 20})) << "turned by 90 degrees, not scaled";
  EXPECT_EQ(bar->parent(), parent.get());
  EXPECT_EQ(parent->getChildIndex(*bar), 0);
  EXPECT_EQ(bar->x(), 100);
  EXPECT_EQ(bar->scaleX(), 2);
}

TEST_F(FrameCaptureTest, ClipsAreCapturedFrameByFrameWithSharedBuffersAndLabels) {
  // Frames 3 and 4 show the same box at different places; the others differ in size.
  auto clip = clipOf(
      10, [](int n) { return n == 3 || n == 4 ? box(10.0 * n, 0, 8, 8) : box(0, 0, 8 + n, 8); });
  clip->addFrameLabel(5, "hit");
  clip->addFrameLabel(7, "first");
  clip->addFrameLabel(7, "second");
  // The clip is left playing in its middle, so the capture has to go back to frame 1 by itself. It
  // ends stopped on the last frame and does not return to frame 6.
  clip->gotoAndPlay(6);

  rt::Ref<FrameCollector> frames = FrameCatcher::catchFrameCollector(clip.get());
  ASSERT_EQ(frames->length(), 10);
  EXPECT_EQ(frames->get(2)->bitmapData(), frames->get(3)->bitmapData());
  EXPECT_EQ(placed(*frames->get(2)), (Placed{30, 0, 8, 8}));
  EXPECT_EQ(placed(*frames->get(3)), (Placed{40, 0, 8, 8}));
  // Index 2 is left out because it shares its buffer with 3. The other check makes sure that
  // dropping a repeated picture did not release one that is still in use.
  for (int i : {0, 1, 4, 5, 6, 7, 8}) {
    EXPECT_NE(frames->get(i)->bitmapData(), frames->get(i + 1)->bitmapData()) << i;
    EXPECT_FALSE(frames->get(i)->bitmapData()->isDisposed()) << i;
  }
  EXPECT_EQ(placed(*frames->get(9)), (Placed{0, 0, 18, 8}));
  for (int i = 0; i < 10; ++i) {
    std::optional<std::string> expected;
    if (i == 4) expected = "hit";
    if (i == 6) expected = "second";  // the later of two labels on one frame
    EXPECT_EQ(frames->get(i)->label(), expected) << i;
  }
  EXPECT_EQ(clip->currentFrame(), 10);
  EXPECT_FALSE(clip->isPlaying());
}

TEST_F(FrameCaptureTest, NestedClipsAdvanceInStepAndStayAtTheirLastFrame) {
  const uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF};
  auto nested = clipOf(3, [&](int n) { return box(0, 0, 4, 4, colours[n - 1]); });
  auto holder = rt::make<rt::Sprite>();
  holder->addChild(nested);
  // The outer clip's own art is invisible, so the colour in each captured frame comes from the
  // nested clip.
  auto outer = clipOf(5, [&](int) { return box(0, 0, 4, 4, 0x000000, 0); });
  outer->addChild(holder);  // found inside a plain sprite

  rt::Ref<FrameCollector> frames = FrameCatcher::catchFrameCollector(outer.get());
  // Outer frame n shows nested frame n up to 3; from then on the nested clip holds its last frame,
  // blue, instead of starting over.
  const uint32_t seen[] = {0xFF0000, 0x00FF00, 0x0000FF, 0x0000FF, 0x0000FF};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(frames->get(i)->bitmapData()->getPixel32(1, 1), 0xFF000000 | seen[i]) << i;
  EXPECT_EQ(frames->get(3)->bitmapData(), frames->get(2)->bitmapData());
}

TEST_F(FrameCaptureTest, NoClipGivesATraceLineAndNothing) {
  rt::TraceCapture trace;
  EXPECT_EQ(FrameCatcher::catchFrameCollector(nullptr), nullptr);
  EXPECT_EQ(trace.lines(), std::vector<std::string>{"不能由null的movieClip生成BitFrameCollector"});
}

TEST_F(FrameCaptureTest, RotationCachesTurnTheObjectInEqualStepsAndRestoreItsRotation) {
  auto bar = box(0, 0, 40, 4);
  // Step 0 must show the bar at 0 degrees, so this rotation may not add to the steps, and it has
  // to be back afterwards.
  bar->setRotation(30);
  rt::Ref<FrameCollector> frames = FrameCatcher::catchRotationCache(bar.get(), 18);
  ASSERT_EQ(frames->length(), 18);
  EXPECT_EQ(bar->rotation(), 30);
  EXPECT_EQ(placed(*frames->get(0)), (Placed{0, 0, 40, 4}));
  // Half a turn moves the bar from 0..40 by 0..4 to -40..0 by -4..0, which gives the corner (-40,
  // -4) at an unchanged size.
  EXPECT_EQ(placed(*frames->get(9)), (Placed{-40, -4, 40, 4})) << "180 degrees";
  for (int i = 0; i < 18; ++i) {
    const double a = i * 20 * M_PI / 180;
    // Width of the turned rectangle's bounds: at step 3, 60 degrees, 40 x 0.5 + 4 x 0.866 is about
    // 23.5. The tolerance of 2 allows for partly covered pixels at both edges.
    const double width = std::abs(40 * std::cos(a)) + std::abs(4 * std::sin(a));
    EXPECT_NEAR(frames->get(i)->bitmapData()->width(), width, 2) << i * 20 << " degrees";
  }
  // Caught by hand because the message is checked as well as the type.
  try {
    FrameCatcher::catchRotationCache(nullptr, 18);
    ADD_FAILURE() << "no error";
  } catch (const rt::Error& e) {
    EXPECT_EQ(e.message(), "[catchRotationCache]目标不是可以绘制的对象");
  }
}

TEST_F(FrameCaptureTest, SearchFindsMatchesDepthFirstWithoutLookingInsideThem) {
  auto root = rt::make<rt::Sprite>();
  auto a = rt::make<rt::MovieClip>();
  auto insideA = rt::make<rt::MovieClip>();
  // This clip would match too, but it lies inside a match and must be missing from the result.
  a->addChild(insideA);
  auto plain = rt::make<rt::Sprite>();
  auto deep = rt::make<rt::MovieClip>();
  plain->addChild(rt::make<rt::Shape>());
  plain->addChild(deep);
  auto b = rt::make<rt::MovieClip>();
  root->addChild(a);
  root->addChild(plain);
  root->addChild(b);
  auto found = Searcher::searchChild<rt::MovieClip>(*root);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0], a);
  EXPECT_EQ(found[1], deep);
  EXPECT_EQ(found[2], b);
}

}  // namespace
}  // namespace bitmaptest
