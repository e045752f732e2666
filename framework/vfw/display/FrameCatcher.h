// Turns display objects into tightly cropped bitmap frames: one object as it looks now, an
// animated clip frame by frame, or an object in a number of rotation steps.
//
// A frame is the object's content and children drawn without its own position, scale, colour
// transform or blend, turned by its rotation only, with room around the bounds for the blur of
// its own filters; the buffer is cropped to its visible pixels and the frame remembers the
// integer offset (cut toward zero) at which it belongs. The object keeps its parent and place.
#pragma once

#include "rt/display/DisplayObject.h"
#include "rt/display/MovieClip.h"
#include "vfw/display/struct/BitFrame.h"
#include "vfw/display/struct/FrameCollector.h"

namespace vfw::display {

class FrameCatcher {
 public:
  // A new frame with the object's current look.
  static rt::Ref<struct_::BitFrame> catchFrame(const rt::DisplayObject& object);
  // A new collection with one frame per frame of the clip, labels included; consecutive frames
  // with the same pixels share one buffer. Nested clips advance in step with the clip, which is
  // left stopped at its last frame. Null (with a trace line) for no clip.
  static rt::Ref<struct_::FrameCollector> catchFrameCollector(rt::MovieClip* clip);
  // A new collection of `num` frames of the object turned by 0, 360 / num, 2 * 360 / num, ...
  // degrees; the object's rotation is restored afterwards. Null object: an error.
  static rt::Ref<struct_::FrameCollector> catchRotationCache(rt::DisplayObject* object, int num);
};

}  // namespace vfw::display
