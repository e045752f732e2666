/*
 * Holds frames in a vector sized once by the constructor, with index checks made before a slot is
 * touched.
 */
#include "vfw/display/struct/FrameCollector.h"

#include <string>

#include "rt/core/ClassBuilder.h"
#include "rt/core/Error.h"

namespace vfw::display::struct_ {

FrameCollector::FrameCollector(int length) {
  // Checked before the cast, which would turn -1 into a huge size. A length of 0 passes, and then
  // every index is out of range.
  if (length < 0) throw rt::RangeError("FrameCollector length " + std::to_string(length));
  m_frames.resize(static_cast<size_t>(length));
}

void FrameCollector::outOfRange(int i) const {
  throw rt::RangeError("frame index " + std::to_string(i) + " outside 0.." +
                       std::to_string(length() - 1));
}

void FrameCollector::set(int i, rt::Ref<IFrame> frame) {
  // The frame replaced here is only let go, not disposed.
  m_frames[slot(i)] = std::move(frame);
}

void FrameCollector::dispose() {
  // BitmapData::dispose does nothing the second time, so a shared buffer is released once.
  for (const rt::Ref<IFrame>& frame : m_frames)
    if (auto* disposable = dynamic_cast<interfaces::IDispose*>(frame.get())) disposable->dispose();
}

namespace {
const rt::ClassRegistration registration =
    rt::describe<FrameCollector>("vfw.display.struct::FrameCollector");
}

}  // namespace vfw::display::struct_
