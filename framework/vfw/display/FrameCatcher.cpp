/*
 * Renders display objects off screen into cropped frames. catchFrame() does the drawing: it
 * measures the object under its rotation alone, pads the area for blur, draws into a transparent
 * buffer and trims that to the visible pixels. The other two entry points step a clip or turn an
 * object, call catchFrame() for each state and gather the results in a collector.
 */
#include "vfw/display/FrameCatcher.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "rt/core/Error.h"
#include "rt/core/Trace.h"
#include "rt/gfx/BlurFilter.h"
#include "rt/gfx/GlowFilter.h"
#include "rt/screen/Renderer.h"
#include "vfw/display/Searcher.h"

namespace vfw::display {

using struct_::BitFrame;
using struct_::FrameCollector;

namespace {

// The object's rotation without its scale: the transform a frame is drawn with. The rotation is
// the one the matrix holds, even where a subclass shows its rotation otherwise.
double realRotation(const rt::DisplayObject& object) {
  return object.rt::DisplayObject::rotation();
}

rt::Matrix rotationOnly(const rt::DisplayObject& object) {
  if (realRotation(object) == 0) return {};
  // Dividing each axis by its scale leaves the turn alone: (0, 2, -2, 0) at scale 2 becomes (0, 1,
  // -1, 0).
  const rt::Matrix& m = object.matrix();
  const double sx = object.scaleX(), sy = object.scaleY();
  // The matrix divided by the scale keeps the exact values of multiples of 90 degrees.
  if (sx != 0 && sy != 0) return {m.a / sx, m.b / sx, m.c / sy, m.d / sy, 0, 0};
  // A zero scale cannot be divided out, so the turn is rebuilt from the angle.
  return rt::Matrix::rotation(realRotation(object) * M_PI / 180);
}

// The largest blur on each axis among the object's own filters that blur.
rt::Point blurMargin(const rt::DisplayObject& object) {
  // Margins are maxima per axis, not sums: a 4 by 10 blur and a 6 by 2 glow give 6 by 10.
  rt::Point margin;
  for (const rt::Ref<rt::BitmapFilter>& filter : object.filters()) {
    if (auto* glow = dynamic_cast<const rt::GlowFilter*>(filter.get())) {
      margin.x = std::max(margin.x, glow->blurX);
      margin.y = std::max(margin.y, glow->blurY);
    } else if (auto* blur = dynamic_cast<const rt::BlurFilter*>(filter.get())) {
      margin.x = std::max(margin.x, blur->blurX);
      margin.y = std::max(margin.y, blur->blurY);
    }
  }
  return margin;
}

int cutTowardZero(double v) {
  return rt::Value(v).toInt32();
}

}  // namespace

rt::Ref<BitFrame> FrameCatcher::catchFrame(const rt::DisplayObject& object) {
  const rt::Matrix turn = rotationOnly(object);
  rt::Rectangle area = object.boundsUnder(turn, true);
  // An object without extent still gets a drawable buffer, 2 by 2 pixels when no blur is added.
  if (area.isEmpty()) area = {area.x, area.y, 1, 1};
  const rt::Point margin = blurMargin(object);
  area.inflate(margin.x, margin.y);

  // The added 1 makes up for the fraction cut off: a width of 10.4 gives 11 pixels.
  auto buffer = rt::make<rt::BitmapData>(cutTowardZero(area.width + 1),
                                         cutTowardZero(area.height + 1), true, 0);
  rt::drawInto(*buffer, object, turn.concat(rt::Matrix::translation(-area.x, -area.y)));

  rt::Rectangle kept = buffer->visibleBounds();
  rt::Point crop;
  // A fully transparent buffer has nothing to trim to and is kept whole.
  if (!kept.isEmpty() && (kept.width != buffer->width() || kept.height != buffer->height())) {
    auto cropped = rt::make<rt::BitmapData>(static_cast<int>(kept.width),
                                            static_cast<int>(kept.height), true, 0);
    cropped->copyPixels(*buffer, kept, {0, 0});
    buffer->dispose();
    buffer = cropped;
    crop = {kept.x, kept.y};
  }
  // Trimming moves the origin: an area starting at -12 that loses 3 empty columns on the left
  // gives -9.
  return rt::make<BitFrame>(buffer, area.x + crop.x, area.y + crop.y);
}

rt::Ref<FrameCollector> FrameCatcher::catchFrameCollector(rt::MovieClip* clip) {
  if (!clip) {
    rt::trace("不能由null的movieClip生成BitFrameCollector");
    return nullptr;
  }
  rt::Ref<rt::MovieClip> keep = rt::ref(clip);  // frame scripts may let go of the clip
  clip->gotoAndStop(1);
  const int count = clip->totalFrames();
  auto collector = rt::make<FrameCollector>(count);
  rt::Ref<BitFrame> previous;
  for (int i = 0; i < count; ++i) {
    rt::Ref<BitFrame> frame = catchFrame(*clip);
    // The previous frame may itself hold an earlier buffer, so a run of equal frames ends up
    // sharing the first one's.
    if (previous && frame->bitmapData()->pixelsEqual(*previous->bitmapData())) {
      frame->bitmapData()->dispose();
      frame->setBitmapData(previous->bitmapData());
    }
    collector->set(i, frame);
    previous = frame;
    // Listed before the clip steps, so that a child first appearing on the next frame is not
    // advanced at once; the references keep children that the step removes alive for the loop
    // below.
    std::vector<rt::Ref<rt::MovieClip>> nested = Searcher::searchChild<rt::MovieClip>(*clip);
    clip->nextFrame();
    for (const rt::Ref<rt::MovieClip>& child : nested) child->nextFrame();
  }
  // Labels in the clip's order, so that the later of two on one frame wins.
  for (const rt::FrameLabel& label : clip->currentLabels())
    if (label.frame >= 1 && label.frame <= count)
      collector->get(label.frame - 1)->setLabel(label.name);
  return collector;
}

rt::Ref<FrameCollector> FrameCatcher::catchRotationCache(rt::DisplayObject* object, int num) {
  if (!object) throw rt::ArgumentError("[catchRotationCache]目标不是可以绘制的对象");
  if (num < 1) throw rt::RangeError("[catchRotationCache] " + std::to_string(num) + " steps");
  const double remembered = realRotation(*object);
  const double step = 360.0 / num;
  auto collector = rt::make<FrameCollector>(num);
  for (int i = 0; i < num; ++i) {
    // The qualified call turns the matrix itself. Through the virtual one, a BitSprite in rotation
    // cache mode would only swap its cached frame.
    object->rt::DisplayObject::setRotation(i * step);
    collector->set(i, catchFrame(*object));
  }
  object->rt::DisplayObject::setRotation(remembered);
  return collector;
}

}  // namespace vfw::display
